#include "views/ZelvaneMapsView/scene/PolyFileSections.h"

#include "views/ZelvaneMapsView/scene/FinitePoint.h"
#include "views/ZelvaneMapsView/scene/PolygonFileLines.h"

#include <QByteArray>
#include <QList>

namespace dov {

namespace {

bool isSectionNumber(const QByteArray &line) {
  bool ok = false;
  line.trimmed().toUInt(&ok, 10);
  return ok;
}

// Reads a vertex line into `vertex`; false when the line holds fewer than two numbers.
bool readVertex(const QByteArray &line, Coord &vertex) {
  int numbers = 0;
  for (const QByteArray &piece : line.split(' ')) {
    // Trimmed first: the conversion takes white space alone (a blank before the line end) for 0.
    bool ok = false;
    const float value = static_cast<float>(piece.trimmed().toDouble(&ok));
    if (!ok) {
      continue;
    }
    if (numbers == 0) {
      vertex.x = value;
    } else {
      vertex.y = value;
    }
    ++numbers;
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
  QByteArray line;
  while (lines.next(line)) {
    const int nul = line.indexOf('\0');
    if (nul >= 0) {
      line.truncate(nul);
    }
    if (line.isEmpty() || line == "\n" || line == "END\n") {
      continue;
    }
    if (isSectionNumber(line)) {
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
    pendingName = line.toStdString();
  }
  if (!pendingName.empty()) {
    finishRing();
    polygons.push_back({pendingName, std::move(pendingRings)});
  }
  return polygons;
}

} // namespace dov
