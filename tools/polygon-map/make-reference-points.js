#!/usr/bin/env node
// Writes the table of reference points that the default world map is tested against,
// tests/views/ZelvaneMapsView/scene/data/default-map-reference-points.tsv: points all over the
// Earth (a jittered grid from a fixed seed, a denser one along the antimeridian, and named places)
// with the country each lies in, or none.
//
// The answer comes from the source outlines alone (world-atlas countries-110m.json), through
// d3-geo's spherical point-in-polygon test, and owes nothing to make-default-map.js or to the map
// it writes. 110m outlines only give vertices: between two of them an edge may run along the great
// circle or straight on the Mercator map, as the default map draws it. A point is kept only when
// both readings give the same country, and when it lies farther than BORDER_MARGIN from every
// outline; the others are counted as skipped.
// Usage: node tools/polygon-map/make-reference-points.js   (from anywhere)
'use strict';
const fs = require('fs');
const path = require('path');
const topojson = require('topojson-client');

const top = path.resolve(__dirname, '..', '..');
const source = path.join(top, 'node_modules', 'world-atlas', 'countries-110m.json');
const output = path.join(top, 'tests', 'views', 'ZelvaneMapsView', 'scene', 'data', 'default-map-reference-points.tsv');

const BORDER_MARGIN = 0.1; // degrees of arc
const STEP = 0.02; // degrees between the points that stand for an outline near a sample
const EDGE_STEP = 0.1; // degrees between the vertices of an edge made straight on the Mercator map
const SEED = 9;
// Beyond 84° of latitude the map ends soon (the Mercator limit, 85.05°): no samples there.
const SAMPLE_LIMIT = 84;

// Places near the antimeridian, where outlines are cut; at the latitudes of the outlines that cross
// it (Fiji, Chukotka), where a ring wrapped round the world would cover them; and on Antarctica.
const PLACES = [
  [-18.14, 178.44], [-16.43, 179.36], [-17.8, 177.42], [64.73, 177.51], [64.42, -173.23],
  [66.16, -169.81], [69.7, 170.31], [71.2, -179.6], [-16.5, -68.15], [-17.8, -63.18],
  [-15.6, -56.1], [-16.68, -49.26], [-17.83, 31.05], [-19.26, 146.8], [64.84, -147.72],
  [64.5, -165.41], [60.72, -135.06], [62.45, -114.37], [63.75, -68.52], [64.18, -51.69],
  [72.0, -40.0], [59.91, 10.75], [59.33, 18.07], [60.17, 24.94], [67.86, 20.23],
  [64.54, 40.54], [62.03, 129.73], [-78.46, 106.84], [-75.1, 123.35], [-80.0, 0.0],
  [-16.5, -150.0], [0.0, 179.5], [-21.14, -175.2], [52.0, 178.0], [65.0, -178.0],
];

// A small seeded generator (mulberry32): the same samples on every run.
function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const wrapped = (longitude) => ((((longitude + 180) % 360) + 360) % 360) - 180;
const rounded = (value) => Math.round(value * 1e4) / 1e4;

// One point at a random place in every cell of a grid.
function jitteredGrid(next, cellLongitude, cellLatitude, west, east) {
  const points = [];
  for (let latitude = -SAMPLE_LIMIT; latitude < SAMPLE_LIMIT; latitude += cellLatitude) {
    for (let longitude = west; longitude < east; longitude += cellLongitude) {
      points.push([latitude + next() * cellLatitude, wrapped(longitude + next() * cellLongitude)]);
    }
  }
  return points;
}

function samplePoints() {
  const next = random(SEED);
  return [
    ...jitteredGrid(next, 4, 4, -180, 180),
    ...jitteredGrid(next, 2, 1, 170, 190),
    ...PLACES,
  ].map(([latitude, longitude]) => [rounded(latitude), rounded(longitude)]);
}

const mercator = (latitude) => Math.log(Math.tan(Math.PI / 4 + (latitude * Math.PI) / 360));
const fromMercator = (y) => (Math.atan(Math.sinh(y)) * 180) / Math.PI;

// The points of an edge taken straight on the Mercator map (the short way round in longitude).
function mercatorEdge(a, b, step) {
  const dLongitude = wrapped(b[0] - a[0]);
  const ya = mercator(a[1]);
  const yb = mercator(b[1]);
  const count = Math.max(1, Math.ceil(Math.max(Math.abs(dLongitude), Math.abs(b[1] - a[1])) / step));
  const points = [];
  for (let i = 0; i < count; i++) {
    const t = i / count;
    points.push([wrapped(a[0] + t * dLongitude), fromMercator(ya + t * (yb - ya))]);
  }
  return points;
}

function mercatorLine(line, step) {
  return [...line.slice(1).flatMap((point, i) => mercatorEdge(line[i], point, step)), line[line.length - 1]];
}

function mercatorFeature(feature) {
  const rings = (polygon) => polygon.map((ring) => mercatorLine(ring, EDGE_STEP));
  const { geometry } = feature;
  const coordinates =
    geometry.type === 'Polygon' ? rings(geometry.coordinates) : geometry.coordinates.map(rings);
  return { ...feature, geometry: { type: geometry.type, coordinates } };
}

// Whether the point lies in a box of d3.geoBounds (whose west may lie east of its east, across the
// antimeridian); the spherical test is slow and most countries are far.
function inBounds([[west, south], [east, north]], [longitude, latitude]) {
  if (latitude < south || latitude > north) return false;
  return west <= east ? longitude >= west && longitude <= east : longitude >= west || longitude <= east;
}

// The countries holding the point, through d3's spherical test.
function countriesAt(d3, countries, point) {
  return countries
    .filter(({ bounds, feature }) => inBounds(bounds, point) && d3.geoContains(feature, point))
    .map(({ feature }) => feature.properties.name);
}

const withBounds = (d3, features) => features.map((feature) => ({ feature, bounds: d3.geoBounds(feature) }));

// Every outline (coastlines and borders, each once) as points at most STEP apart, in both
// readings of the edges, indexed by 1° cells.
function outlineIndex(d3, topology) {
  const cells = new Map();
  const add = (point) => {
    const key = `${Math.floor(point[1])},${Math.floor(wrapped(point[0]))}`;
    if (!cells.has(key)) cells.set(key, []);
    cells.get(key).push(point);
  };
  const outlines = topojson.mesh(topology, topology.objects.countries).coordinates;
  for (const line of outlines) {
    mercatorLine(line, STEP).forEach(add);
    for (let i = 1; i < line.length; i++) {
      const along = d3.geoInterpolate(line[i - 1], line[i]);
      const count = Math.max(1, Math.ceil((d3.geoDistance(line[i - 1], line[i]) * 180) / Math.PI / STEP));
      for (let k = 0; k < count; k++) add(along(k / count));
    }
  }
  return cells;
}

function nearOutline(d3, cells, point) {
  const [longitude, latitude] = point;
  const margin = (BORDER_MARGIN * Math.PI) / 180;
  // Cells narrow towards the poles: look far enough east and west for the margin.
  const reach = Math.ceil(BORDER_MARGIN / Math.cos(((Math.abs(latitude) + 1) * Math.PI) / 180)) + 1;
  for (let dLatitude = -1; dLatitude <= 1; dLatitude++) {
    for (let dLongitude = -reach; dLongitude <= reach; dLongitude++) {
      const row = Math.floor(latitude) + dLatitude;
      const column = wrapped(Math.floor(longitude) + dLongitude);
      for (const other of cells.get(`${row},${column}`) || []) {
        if (d3.geoDistance(point, other) <= margin) return true;
      }
    }
  }
  return false;
}

async function main() {
  const d3 = await import('d3-geo');
  const topology = JSON.parse(fs.readFileSync(source, 'utf8'));
  const features = topojson.feature(topology, topology.objects.countries).features;
  const sphericalCountries = withBounds(d3, features);
  const mercatorCountries = withBounds(d3, features.map(mercatorFeature));
  const cells = outlineIndex(d3, topology);
  const kept = [];
  let skipped = 0;
  for (const [latitude, longitude] of samplePoints()) {
    const point = [longitude, latitude];
    const spherical = countriesAt(d3, sphericalCountries, point);
    const flat = countriesAt(d3, mercatorCountries, point);
    const agreed = spherical.length <= 1 && spherical.join() === flat.join();
    if (!agreed || nearOutline(d3, cells, point)) {
      ++skipped;
      continue;
    }
    kept.push(`${latitude}\t${longitude}\t${spherical.join()}`);
  }
  const land = kept.filter((line) => !line.endsWith('\t')).length;
  const header = [
    '# Reference countries of sample points for the default polygon map, made by',
    '# tools/polygon-map/make-reference-points.js from world-atlas countries-110m.json (d3-geo).',
    `# ${kept.length} points (${land} in a country), ${skipped} skipped within ${BORDER_MARGIN}° of an outline`,
    '# or where great-circle and Mercator edges disagree.',
    '# latitude<TAB>longitude<TAB>country (empty: none), degrees',
  ];
  fs.mkdirSync(path.dirname(output), { recursive: true });
  fs.writeFileSync(output, [...header, ...kept].map((line) => line + '\n').join(''));
  console.log(`${path.relative(top, output)}: ${kept.length} points (${land} in a country), ${skipped} skipped`);
}

main();
