#include "views/ZelvaneMapsView/scene/SimplifyPolyFile.h"

#include "views/ZelvaneMapsView/scene/PolyFileSections.h"

#include <QFile>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

namespace dov {

namespace {

// Coordinates whose components differ by less than this count as the same point.
constexpr float kSamePointTolerance = 3.45e-4f;

struct CoordOrder {
  bool operator()(const Coord &a, const Coord &b) const {
    for (int i = 0; i < 3; ++i) {
      if (std::fabs(a[i] - b[i]) >= kSamePointTolerance) {
        return a[i] < b[i];
      }
    }
    return false;
  }
};

void writeVertex(QTextStream &out, const Coord &vertex) {
  out << vertex.x << ' ' << vertex.y << '\n';
}

} // namespace

void simplifyPolyFile(QString fileName, float definition) {
  QFile input(fileName);
  if (!input.open(QIODevice::ReadOnly)) {
    return;
  }
  std::map<std::string, std::vector<std::vector<Coord>>> polygons;
  for (PolyFilePolygon &polygon : readPolyFileSections(input)) {
    polygons[polygon.name] = std::move(polygon.rings);
  }

  const QString outputName =
      QString(fileName).replace(".poly", "_" + QString::number(definition) + ".poly");
  std::printf("create : %s\n", outputName.toLocal8Bit().constData());
  std::fflush(stdout);

  QFile output(outputName);
  if (!output.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
    return;
  }
  QTextStream out(&output);
  std::optional<Coord> lastCoord;
  std::map<Coord, Coord, CoordOrder> simplifiedCoord;
  for (const auto &[name, rings] : polygons) {
    // The name line goes out byte for byte, its own terminator included.
    out.flush();
    output.write(name.data(), static_cast<qint64>(name.size()));
    int ringNumber = 1;
    for (const std::vector<Coord> &ring : rings) {
      out << ringNumber++ << "\n";
      for (const Coord &vertex : ring) {
        if (!lastCoord) {
          writeVertex(out, vertex);
          lastCoord = vertex;
        } else if (lastCoord->dist(vertex) > definition) {
          const auto snapped = simplifiedCoord.find(vertex);
          lastCoord = snapped != simplifiedCoord.end() ? snapped->second : vertex;
          writeVertex(out, *lastCoord);
        } else {
          simplifiedCoord.emplace(vertex, *lastCoord);
        }
      }
      out << "END\n";
    }
  }
}

} // namespace dov
