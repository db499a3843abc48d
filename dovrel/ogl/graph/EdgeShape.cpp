/*
 * Turns an edge's points into the polyline to draw, according to its shape code. Both curved
 * shapes first add up how far the line turns, convert that angle into a number of samples, then
 * evaluate the curve between the ends. The end points are copied, not computed, so rounding does
 * not move them.
 */
#include "dovrel/ogl/graph/EdgeShape.h"

#include <algorithm>
#include <cmath>

namespace dov {

namespace EdgeShape {

namespace {

// Turning this much between two samples still looks smooth.
constexpr float kRadiansPerSample = 3.14159265f / 30;
constexpr int kMaxSamplesPerSpan = 24;
constexpr int kMaxBezierSamples = 96;

// A zero-length vector has no direction and counts as no turn. The clamp stops rounding from
// pushing the cosine past 1, where acos gives NaN.
float angleBetween(const Coord &a, const Coord &b) {
  const float na = a.norm(), nb = b.norm();
  if (na <= 0 || nb <= 0)
    return 0;
  return std::acos(std::clamp(a.dot(b) / (na * nb), -1.f, 1.f));
}

// One sample covers 6 degrees: a turn of 45 gives 7.5, rounded up to 8. A straight span gives 1,
// meaning no inner points.
int samplesFor(float turn, int maximum) {
  return std::clamp(static_cast<int>(std::ceil(turn / kRadiansPerSample)), 1, maximum);
}

// Centripetal Catmull-Rom (Barry and Goldman's pyramid) between p1 and p2, at t in [0, 1].
Coord catmullRom(const Coord &p0, const Coord &p1, const Coord &p2, const Coord &p3, float t) {
  auto knot = [](const Coord &a, const Coord &b) {
    return std::max(std::sqrt(a.dist(b)), 1e-6f);
  };
  const float t0 = 0, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
  const float u = t1 + (t2 - t1) * t;
  auto mix = [](const Coord &a, const Coord &b, float ta, float tb, float x) {
    return a * ((tb - x) / (tb - ta)) + b * ((x - ta) / (tb - ta));
  };
  // The first and third mixes extrapolate, since u lies between t1 and t2. The later levels blend
  // them so that t = 0 gives p1 and t = 1 gives p2.
  const Coord a1 = mix(p0, p1, t0, t1, u), a2 = mix(p1, p2, t1, t2, u), a3 = mix(p2, p3, t2, t3, u);
  const Coord b1 = mix(a1, a2, t0, t2, u), b2 = mix(a2, a3, t1, t3, u);
  return mix(b1, b2, t1, t2, u);
}

std::vector<Coord> throughBends(const std::vector<Coord> &p) {
  const std::size_t n = p.size();
  std::vector<Coord> out{p.front()};
  for (std::size_t i = 0; i + 1 < n; ++i) {
    // Phantom points beyond the ends make the curve leave and reach them along the chord.
    const Coord before = i > 0 ? p[i - 1] : p[0] * 2 - p[1];
    // The neighbour is mirrored through the end: points at 6 and 10 on an axis give 14.
    const Coord after = i + 2 < n ? p[i + 2] : p[n - 1] * 2 - p[n - 2];
    const Coord chord = p[i + 1] - p[i];
    const float turn = angleBetween(p[i + 1] - before, chord) + angleBetween(chord, after - p[i]);
    const int samples = samplesFor(turn, kMaxSamplesPerSpan);
    for (int s = 1; s < samples; ++s)
      out.push_back(catmullRom(before, p[i], p[i + 1], after, static_cast<float>(s) / samples));
    out.push_back(p[i + 1]);
  }
  return out;
}

std::vector<Coord> bezier(const std::vector<Coord> &p) {
  float turn = 0;
  // A Bezier curve turns no more than its control polygon, so this sum is an upper bound.
  for (std::size_t i = 0; i + 2 < p.size(); ++i)
    turn += angleBetween(p[i + 1] - p[i], p[i + 2] - p[i + 1]);
  const int samples = samplesFor(turn, kMaxBezierSamples);
  std::vector<Coord> out{p.front()};
  std::vector<Coord> work;
  for (int s = 1; s < samples; ++s) {
    const float t = static_cast<float>(s) / samples;
    work = p;
    // De Casteljau's scheme in place: going upwards, work[i + 1] still holds the previous level's
    // value when it is read.
    for (std::size_t level = work.size() - 1; level > 0; --level)
      for (std::size_t i = 0; i < level; ++i)
        work[i] = work[i] * (1 - t) + work[i + 1] * t;
    out.push_back(work.front());
  }
  out.push_back(p.back());
  return out;
}

} // namespace

std::vector<Coord> curvePoints(int code, const std::vector<Coord> &points) {
  // Two points give a straight line under any code, and the helpers need at least two.
  if (points.size() < 3)
    return points;
  switch (code) {
  case BezierCurve:
    return bezier(points);
  case CurveThroughBends:
    return throughBends(points);
  default:
    return points;
  }
}

} // namespace EdgeShape

} // namespace dov
