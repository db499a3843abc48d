#!/usr/bin/env node
// Writes the polygon view's default world map, data/polygons/MAPAGR4.txt, from the Natural Earth
// country outlines of the npm package world-atlas (countries-110m.json, TopoJSON).
//
// Format: one line per vertex, "id<TAB>latitude<TAB>longitude" in radians, "\r\n" line ends. Each
// country has its own id (1, 2, ... in the order of its name); a line holding only the id
// separates two rings of the same country. Rings are closed (the last vertex repeats the first).
// Antarctica is left out: its outline runs along the South Pole, which has no place on the
// Mercator plane the map is drawn on.
// Usage: node tools/polygon-map/make-default-map.js   (from the repository root)
'use strict';
const fs = require('fs');
const path = require('path');

const top = path.resolve(__dirname, '..', '..');
const source = path.join(top, 'node_modules', 'world-atlas', 'countries-110m.json');
const output = path.join(top, 'data', 'polygons', 'MAPAGR4.txt');

const topology = JSON.parse(fs.readFileSync(source, 'utf8'));
const [scaleX, scaleY] = topology.transform.scale;
const [translateX, translateY] = topology.transform.translate;

// Quantised, delta-encoded arcs to longitude/latitude in degrees.
const arcs = topology.arcs.map((arc) => {
  let x = 0;
  let y = 0;
  return arc.map(([dx, dy]) => {
    x += dx;
    y += dy;
    return [x * scaleX + translateX, y * scaleY + translateY];
  });
});

function ringPoints(arcIndices) {
  const points = [];
  for (const index of arcIndices) {
    const arc = index >= 0 ? arcs[index] : arcs[~index].slice().reverse();
    // Consecutive arcs share their joining point.
    points.push(...(points.length ? arc.slice(1) : arc));
  }
  return points;
}

function polygonsOf(geometry) {
  if (geometry.type === 'Polygon') return [geometry.arcs];
  if (geometry.type === 'MultiPolygon') return geometry.arcs;
  return [];
}

const countries = topology.objects.countries.geometries
  .filter((geometry) => geometry.properties.name !== 'Antarctica')
  .sort((a, b) => (a.properties.name < b.properties.name ? -1 : a.properties.name > b.properties.name ? 1 : 0));

const radians = (degrees) => ((degrees * Math.PI) / 180).toFixed(6);
const lines = [];
countries.forEach((country, position) => {
  const id = position + 1;
  const rings = polygonsOf(country).flat().map(ringPoints).filter((ring) => ring.length >= 4);
  rings.forEach((ring, ringIndex) => {
    if (ringIndex > 0) lines.push(String(id));
    for (const [longitude, latitude] of ring) {
      lines.push(`${id}\t${radians(latitude)}\t${radians(longitude)}`);
    }
  });
});

fs.mkdirSync(path.dirname(output), { recursive: true });
fs.writeFileSync(output, lines.map((line) => line + '\r\n').join(''));
console.log(`${path.relative(top, output)}: ${countries.length} countries, ${lines.length} lines`);
