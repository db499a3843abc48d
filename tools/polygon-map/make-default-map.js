#!/usr/bin/env node
// Writes the polygon view's default world map, data/polygons/MAPAGR4.txt, and the table of its
// country ids, data/polygons/MAPAGR4-countries.tsv, from the Natural Earth country outlines of the
// npm package world-atlas (countries-110m.json, TopoJSON).
//
// Format: one line per vertex, "id<TAB>latitude<TAB>longitude" in radians (6 decimals), "\r\n"
// line ends. Each country has its own id: 1, 2, ... in the order of the names, then Antarctica,
// added last so that the other ids stay what they were before it was drawn. A line holding only
// the id separates two rings of the same country. Rings are closed (the last vertex repeats the
// first), simple, without repeated vertices, and lie on the Mercator map: outlines crossing the
// antimeridian are cut there and Antarctica ends at the Mercator limit (map-plane-pieces.js).
// Usage: node tools/polygon-map/make-default-map.js   (from anywhere)
'use strict';
const fs = require('fs');
const path = require('path');
const topojson = require('topojson-client');
const { mapPlanePieces } = require('./map-plane-pieces');
const { ringProblems } = require('./ring-checks');

const top = path.resolve(__dirname, '..', '..');
const source = path.join(top, 'node_modules', 'world-atlas', 'countries-110m.json');
const output = path.join(top, 'data', 'polygons', 'MAPAGR4.txt');
const idTable = path.join(top, 'data', 'polygons', 'MAPAGR4-countries.tsv');
const LATE_ADDITIONS = ['Antarctica'];

const topology = JSON.parse(fs.readFileSync(source, 'utf8'));
const features = topojson.feature(topology, topology.objects.countries).features;

function byName(a, b) {
  const rank = (feature) => LATE_ADDITIONS.indexOf(feature.properties.name);
  if (rank(a) !== rank(b)) return rank(a) - rank(b);
  return a.properties.name < b.properties.name ? -1 : a.properties.name > b.properties.name ? 1 : 0;
}

function polygonsOf(geometry) {
  if (!geometry) return [];
  if (geometry.type === 'Polygon') return [geometry.coordinates];
  if (geometry.type === 'MultiPolygon') return geometry.coordinates;
  return [];
}

// A ring in micro-radians, [latitude, longitude] as the file writes them; rounding may merge
// neighbouring vertices, so repeats go again afterwards.
function writtenRing(ring) {
  const microRadians = (degrees) => Math.round((degrees * Math.PI * 1e6) / 180);
  const points = [];
  for (const [longitude, latitude] of ring) {
    const point = [microRadians(latitude), microRadians(longitude)];
    const last = points[points.length - 1];
    if (!last || last[0] !== point[0] || last[1] !== point[1]) points.push(point);
  }
  return points;
}

const text = (microRadians) => (microRadians / 1e6).toFixed(6);
const lines = [];
const ids = [];
let ringCount = 0;
[...features].sort(byName).forEach((feature, position) => {
  const id = position + 1;
  const name = feature.properties.name;
  ids.push(`${id}\t${name}`);
  const rings = mapPlanePieces(polygonsOf(feature.geometry)).flat().map(writtenRing);
  rings.forEach((ring, ringIndex) => {
    const problems = ringProblems(ring);
    if (problems.length) {
      throw new Error(`${name}, ring ${ringIndex}: ${problems.slice(0, 5).join('; ')}`);
    }
    if (ringIndex > 0) lines.push(String(id));
    for (const [latitude, longitude] of ring) lines.push(`${id}\t${text(latitude)}\t${text(longitude)}`);
  });
  ringCount += rings.length;
});

fs.mkdirSync(path.dirname(output), { recursive: true });
fs.writeFileSync(output, lines.map((line) => line + '\r\n').join(''));
fs.writeFileSync(idTable, ids.map((line) => line + '\n').join(''));
console.log(`${path.relative(top, output)}: ${ids.length} countries, ${ringCount} rings, ${lines.length} lines`);
