#include "views/ZelvaneMapsView/scene/PolyFileSections.h"

#include "views/ZelvaneMapsView/scene/FinitePoint.h"
#include "views/ZelvaneMapsView/scene/PolygonFileLines.h"
#include "views/ZelvaneMapsView/scene/PolygonFileNumbers.h"

#include <string_view>

namespace dov {

namespace {

// Reads a vertex line into `vertex`; false when the line holds fewer than two numbers.
bool readVertex(std::string_view line, Coord &vertex) {
  int numbers = 0;
  for (std::size_t start = 0; start <= line.size();) {
    std::size_t blank = start;
    while (blank < line.size() && line[blank] != ' ') {
      ++blank;
    }
    // Trimmed first: the conversion takes white space alone (a blank before the line end) for 0.
    const TextNumber number = textToDouble(trimmedText(line.substr(start, blank - start)));
    if (number.ok) {
      const float value = static_cast<float>(number.value);
      if (numbers == 0) {
        vertex.x = value;
      } else {
        vertex.y = value;
      }
      ++numbers;
    }
    start = blank + 1;
  }
  vertex.z = 0;
  return numbers >= 2;
}

} // namespace

std::vector<PolyFilePolygon> readPolyFileSections(PolygonFileLines &lines) {
  std::vector<PolyFilePolygon> polygons;
  std::string pendingName;
  std::vector<std::vector<Coord>> pendingRings;
  std::vector<Coord> ring;
  const auto finishRing = [&pendingRings, &ring] {
    if (!ring.empty()) {
      pendingRings.push_back(std::move(ring));
    }
    ring.clear();
  };
  std::string_view line;
  while (lines.next(line)) {
    line = line.substr(0, line.find('\0'));
    if (line.empty() || line == "\n" || line == "END\n") {
      continue;
    }
    if (isUnsignedText(line)) {
      finishRing();
      continue;
    }
    Coord vertex;
    if (readVertex(line, vertex)) {
      if (isFinitePoint(vertex)) {
        ring.push_back(vertex);
      }
      continue;
    }
    // A name line. While no name is pending, what was read so far goes to the coming polygon.
    if (!pendingName.empty()) {
      finishRing();
      if (!pendingRings.empty()) {
        polygons.push_back({pendingName, std::move(pendingRings)});
        pendingRings.clear();
      }
    }
    pendingName.assign(line);
  }
  if (!pendingName.empty()) {
    finishRing();
    polygons.push_back({pendingName, std::move(pendingRings)});
  }
  return polygons;
}

} // namespace dov
