#include "views/ZelvaneMapsView/scene/CsvPolygonRings.h"

#include "views/ZelvaneMapsView/scene/FinitePoint.h"
#include "views/ZelvaneMapsView/scene/PolygonFileLines.h"
#include "views/ZelvaneMapsView/scene/PolygonFileNumbers.h"

#include <cmath>
#include <string_view>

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
  std::string_view line;
  while (lines.next(line)) {
    constexpr std::size_t none = std::string_view::npos;
    const std::size_t firstTab = line.find('\t');
    const std::size_t secondTab = firstTab == none ? none : line.find('\t', firstTab + 1);
    if (secondTab == none || line.find('\t', secondTab + 1) != none) {
      finishRing();
      continue;
    }
    // Text that does not convert reads as 0; the numbers' surrounding white space (a "\r\n" line
    // end included) is ignored.
    const int index = textToInt(line.substr(0, firstTab));
    if (index != lastIndex) {
      finishRing();
      lastIndex = index;
    }
    const Coord vertex =
        vertexOf(textToDouble(line.substr(firstTab + 1, secondTab - firstTab - 1)).value,
                 textToDouble(line.substr(secondTab + 1)).value);
    if (isFinitePoint(vertex)) {
      ring.push_back(vertex);
    }
  }
  finishRing();
  return rings;
}

} // namespace dov
