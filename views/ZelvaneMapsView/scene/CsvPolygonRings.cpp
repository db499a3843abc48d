#include "views/ZelvaneMapsView/scene/CsvPolygonRings.h"

#include "views/ZelvaneMapsView/scene/FinitePoint.h"
#include "views/ZelvaneMapsView/scene/PolygonFileLines.h"

#include <QByteArray>
#include <QList>

#include <cmath>

namespace dov {

namespace {

constexpr double kPi = 3.141592653589793;

// The map-plane point of a latitude and longitude in radians; no clamping, so a pole gives an
// infinite ordinate (and no vertex).
Coord vertexOf(double latitude, double longitude) {
  const double s = std::sin(std::fabs(latitude));
  const double mercator = 0.5 * std::log((1 + s) / (1 - s)) * 360 / kPi;
  return Coord(static_cast<float>(longitude * 360 / kPi),
               static_cast<float>(latitude < 0 ? -mercator : mercator), 0);
}

} // namespace

std::vector<std::vector<Coord>> readCsvPolygonRings(PolygonFileLines &lines) {
  std::vector<std::vector<Coord>> rings;
  std::vector<Coord> ring;
  int lastIndex = 0;
  const auto finishRing = [&rings, &ring] {
    if (!ring.empty()) {
      rings.push_back(std::move(ring));
    }
    ring.clear();
  };
  QByteArray line;
  while (lines.next(line)) {
    const QList<QByteArray> fields = line.split('\t');
    if (fields.size() != 3) {
      finishRing();
      continue;
    }
    // Text that does not convert reads as 0; the numbers' surrounding white space (a "\r\n" line
    // end included) is ignored.
    const int index = fields[0].trimmed().toInt();
    if (index != lastIndex) {
      finishRing();
      lastIndex = index;
    }
    const Coord vertex = vertexOf(fields[1].toDouble(), fields[2].toDouble());
    if (isFinitePoint(vertex)) {
      ring.push_back(vertex);
    }
  }
  finishRing();
  return rings;
}

} // namespace dov
