// Turns a country's outlines on the sphere into pieces that lie flat on the Mercator map: every
// piece inside longitudes -180..180 and latitudes within the Mercator limit. An outline that
// crosses the antimeridian is cut there into a piece on each side, each closed along the meridian;
// an outline around a pole (Antarctica) is closed along the map's edge at the Mercator limit. The
// clipping also repairs what the source gets wrong: a self-crossing ring is resolved by the
// non-zero rule, repeated points and collapsed rings go.
'use strict';
const polygonClipping = require('polygon-clipping');

// The latitude at which the Mercator plane ends: y = ±180° of longitude, a square world.
const MERCATOR_LIMIT = (Math.atan(Math.sinh(Math.PI)) * 180) / Math.PI;

// Longitudes made continuous: each vertex moved by whole turns to within 180° of the previous one,
// so that an edge crossing the antimeridian becomes a short edge past ±180.
function unwrapped(ring) {
  const out = [ring[0].slice()];
  for (let i = 1; i < ring.length; i++) {
    const [longitude, latitude] = ring[i];
    const previous = out[i - 1][0];
    out.push([longitude + 360 * Math.round((previous - longitude) / 360), latitude]);
  }
  return out;
}

// A closed ring that winds once around a pole ends one turn away from where it started; going down
// to that pole's latitude and back along it makes it an ordinary polygon of the plane (which the
// clip at the Mercator limit then trims). The pole is the one on the ring's side of the equator.
function closedAroundPole(ring) {
  const first = ring[0];
  const last = ring[ring.length - 1];
  if (Math.abs(last[0] - first[0]) < 180) {
    return ring;
  }
  const meanLatitude = ring.reduce((sum, [, latitude]) => sum + latitude, 0) / ring.length;
  const pole = meanLatitude < 0 ? -90 : 90;
  return [...ring, [last[0], pole], [first[0], pole], first.slice()];
}

function worldCopy(shift) {
  const west = -180 + shift;
  const east = 180 + shift;
  return [[[west, -MERCATOR_LIMIT], [east, -MERCATOR_LIMIT], [east, MERCATOR_LIMIT], [west, MERCATOR_LIMIT], [west, -MERCATOR_LIMIT]]];
}

// `polygons`: GeoJSON polygon coordinates (rings of [longitude, latitude] in degrees, closed,
// first ring outer) of one country. Returns the country's pieces as GeoJSON polygons of the map,
// non-overlapping, each ring closed, simple and free of repeated points.
function mapPlanePieces(polygons) {
  const plane = polygons.map((rings) => rings.map((ring) => closedAroundPole(unwrapped(ring))));
  const pieces = [];
  // After unwrapping, an outline reaches at most one world width past either side.
  for (const shift of [0, -360, 360]) {
    for (const piece of polygonClipping.intersection(plane, worldCopy(shift))) {
      pieces.push(piece.map((ring) => ring.map(([x, y]) => [x - shift, y])));
    }
  }
  return pieces;
}

module.exports = { mapPlanePieces, MERCATOR_LIMIT };
