// Checks of a closed ring of integer points (the map's vertices as written), in exact arithmetic:
// what makes a ring unfit for an even-odd fill and a crossing test.
'use strict';

function orientation(a, b, c) {
  return Math.sign((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]));
}

function withinBox(a, b, p) {
  return (
    Math.min(a[0], b[0]) <= p[0] && p[0] <= Math.max(a[0], b[0]) &&
    Math.min(a[1], b[1]) <= p[1] && p[1] <= Math.max(a[1], b[1])
  );
}

// Whether the closed segments ab and cd have a point in common.
function segmentsMeet(a, b, c, d) {
  const abc = orientation(a, b, c);
  const abd = orientation(a, b, d);
  const cda = orientation(c, d, a);
  const cdb = orientation(c, d, b);
  if (abc * abd < 0 && cda * cdb < 0) return true;
  return (
    (abc === 0 && withinBox(a, b, c)) || (abd === 0 && withinBox(a, b, d)) ||
    (cda === 0 && withinBox(c, d, a)) || (cdb === 0 && withinBox(c, d, b))
  );
}

const same = (a, b) => a[0] === b[0] && a[1] === b[1];

// What is wrong with `ring` (closed: its last point repeats its first), as readable sentences;
// empty when the ring is simple, has three distinct corners or more and no repeated point.
function ringProblems(ring) {
  const problems = [];
  const n = ring.length - 1;
  if (n < 3 || !same(ring[0], ring[n])) return [`not a closed ring of three points (${ring.length})`];
  for (let i = 0; i < n; i++) {
    if (same(ring[i], ring[i + 1])) problems.push(`point ${i} repeated`);
  }
  for (let i = 0; i < n; i++) {
    for (let j = i + 1; j < n; j++) {
      const neighbours = j === i + 1 || (i === 0 && j === n - 1);
      if (neighbours) {
        // Neighbouring edges share a corner; they must not fold back onto each other.
        const [a, b, c] = j === i + 1 ? [ring[i], ring[i + 1], ring[j + 1]] : [ring[j], ring[0], ring[1]];
        if (orientation(a, b, c) === 0 && !withinBox(a, c, b)) problems.push(`edges ${i} and ${j} fold back`);
      } else if (segmentsMeet(ring[i], ring[i + 1], ring[j], ring[j + 1])) {
        problems.push(`edges ${i} and ${j} meet`);
      }
    }
  }
  return problems;
}

module.exports = { ringProblems };
