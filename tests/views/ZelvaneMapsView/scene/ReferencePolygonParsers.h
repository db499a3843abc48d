/*
 * Reads two kinds of polygon text into rings of points, one line at a time. QByteArrayLines
 * supplies whole lines, the two parsers sort each line into a vertex, a separator or a name, and
 * both gather vertices in a current ring that a finishRing step moves into the result when it
 * isn't empty. Points that fail isFinitePoint are dropped without ending their ring.
 */
#ifndef TESTS_ZMV_SCENE_REFERENCEPOLYGONPARSERS_H
#define TESTS_ZMV_SCENE_REFERENCEPOLYGONPARSERS_H

// The polygon files' parsers as they were first written: line by line into QByteArrays, split into
// lists and converted with the framework's own toDouble, toInt and toUInt. They are the reference
// the byte-scanning parsers must match ring for ring and bit for bit (tst_PolygonParsersAgree),
// and the speed those are measured against (bench_polygon_files).

#include "dovrel/core/Coord.h"
#include "views/ZelvaneMapsView/scene/FinitePoint.h"
#include "views/ZelvaneMapsView/scene/PolyFileSections.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace reference {

// The lines of a device, each with its terminator, read in pieces of 64 KiB.
class QByteArrayLines {
public:
  explicit QByteArrayLines(QIODevice &input) : input(input) {}

  // Appends pieces until a newline turns up, so a line that straddles two reads comes out whole. A
  // last line with no terminator is still returned; the call after it leaves `line` empty and
  // gives false.
  bool next(QByteArray &line) {
    line.clear();
    for (;;) {
      const int newline = pending.indexOf('\n', pendingStart);
      const int end = newline >= 0 ? newline + 1 : pending.size();
      line.append(pending.constData() + pendingStart, end - pendingStart);
      pendingStart = end;
      if (newline >= 0 || !readPiece()) {
        break;
      }
    }
    return !line.isEmpty();
  }

private:
  bool readPiece() {
    pending.resize(64 * 1024);
    pendingStart = 0;
    pending.resize(
        static_cast<int>(std::max<qint64>(input.read(pending.data(), pending.size()), 0)));
    return !pending.isEmpty();
  }

  QIODevice &input;
  QByteArray pending;
  int pendingStart = 0;
};

// Pieces that are no number, such as the empty ones between double spaces, are skipped. Any number
// after the second overwrites y: "1 2 3" gives x = 1, y = 3.
inline bool readPolyVertex(const QByteArray &line, dov::Coord &vertex) {
  int numbers = 0;
  for (const QByteArray &piece : line.split(' ')) {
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

inline std::vector<dov::PolyFilePolygon> polyFileSections(QIODevice &input) {
  QByteArrayLines lines(input);
  std::vector<dov::PolyFilePolygon> polygons;
  std::string pendingName;
  std::vector<std::vector<dov::Coord>> pendingRings;
  std::vector<dov::Coord> ring;
  const auto finishRing = [&pendingRings, &ring] {
    if (!ring.empty()) {
      pendingRings.push_back(std::move(ring));
    }
    // A moved-from vector has no specified content, so it is cleared before it is filled again.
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
    // Has to come before the vertex test: a lone number is no vertex and would otherwise be taken
    // for a name.
    bool sectionNumber = false;
    line.trimmed().toUInt(&sectionNumber, 10);
    if (sectionNumber) {
      finishRing();
      continue;
    }
    dov::Coord vertex;
    if (readPolyVertex(line, vertex)) {
      if (dov::isFinitePoint(vertex)) {
        ring.push_back(vertex);
      }
      continue;
    }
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

// Takes radians and gives doubled degrees: a longitude of pi/2 becomes 180, and a latitude of
// 0.5236 (30 degrees, s = 0.5) becomes about 62.9. The sign is put back at the end.
inline dov::Coord csvVertex(double latitude, double longitude) {
  constexpr double kPi = 3.141592653589793;
  const double s = std::sin(std::fabs(latitude));
  const double mercator = 0.5 * std::log((1 + s) / (1 - s)) * 360 / kPi;
  return dov::Coord(static_cast<float>(longitude * 360 / kPi),
                    static_cast<float>(latitude < 0 ? -mercator : mercator), 0);
}

inline std::vector<std::vector<dov::Coord>> csvPolygonRings(QIODevice &input) {
  QByteArrayLines lines(input);
  std::vector<std::vector<dov::Coord>> rings;
  std::vector<dov::Coord> ring;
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
    // A change of index starts a new ring, so indexes 0, 0, 1, 0 make three rings.
    const int index = fields[0].trimmed().toInt();
    if (index != lastIndex) {
      finishRing();
      lastIndex = index;
    }
    const dov::Coord vertex = csvVertex(fields[1].toDouble(), fields[2].toDouble());
    if (dov::isFinitePoint(vertex)) {
      ring.push_back(vertex);
    }
  }
  finishRing();
  return rings;
}

} // namespace reference

#endif
