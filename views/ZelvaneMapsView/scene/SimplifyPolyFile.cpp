#include "views/ZelvaneMapsView/scene/SimplifyPolyFile.h"

#include "dovrel/core/io/AtomicFile.h"
#include "views/ZelvaneMapsView/scene/ParsePolygonFile.h"
#include "views/ZelvaneMapsView/scene/PolyFileSections.h"

#include <QBuffer>
#include <QFileInfo>
#include <QObject>
#include <QRegularExpression>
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

using PolygonTable = std::map<std::string, std::vector<std::vector<Coord>>>;

bool fail(QString *errorText, const QString &text) {
  if (errorText) {
    *errorText = text;
  }
  return false;
}

// Only the file's own name changes, so that the copy lands beside its input; a name without
// ".poly" gets one after "_<definition>", so that the copy is never the input by name.
QString thinnedCopyName(const QString &fileName, float definition) {
  const QString tag = '_' + QString::number(definition);
  const int nameStart = fileName.lastIndexOf('/') + 1;
  const QString name = fileName.mid(nameStart);
  QString thinned = name;
  thinned.replace(QRegularExpression(QStringLiteral("(\\.poly)"),
                                     QRegularExpression::CaseInsensitiveOption),
                  tag + QStringLiteral("\\1"));
  if (thinned == name) {
    thinned += tag + QStringLiteral(".poly");
  }
  return fileName.left(nameStart) + thinned;
}

// Whether `outputName` names the input file under another name (a link to it).
bool isSameFile(const QString &outputName, const QString &inputName) {
  const QFileInfo output(outputName);
  return output.exists() && output.canonicalFilePath() == QFileInfo(inputName).canonicalFilePath();
}

void writeVertex(QTextStream &out, const Coord &vertex) {
  out << vertex.x << ' ' << vertex.y << '\n';
}

// The thinned polygons as the text of a .poly file.
QByteArray thinnedText(const PolygonTable &polygons, float definition) {
  QBuffer text;
  text.open(QIODevice::WriteOnly);
  QTextStream out(&text);
  std::optional<Coord> lastCoord;
  std::map<Coord, Coord, CoordOrder> simplifiedCoord;
  for (const auto &[name, rings] : polygons) {
    // The name line goes out byte for byte, its own terminator included; one the reader ended
    // without a terminator (at the end of the file, or at a NUL byte) gets one.
    out.flush();
    text.write(name.data(), static_cast<qint64>(name.size()));
    if (name.empty() || name.back() != '\n') {
      text.write("\n", 1);
    }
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
  out.flush();
  return text.data();
}

} // namespace

bool simplifyPolyFile(QString fileName, float definition, QString *errorText) {
  if (!std::isfinite(definition)) {
    return fail(errorText, QObject::tr("The definition of a thinned copy must be a finite number "
                                       "of degrees, not %1.")
                               .arg(definition));
  }
  QString readError;
  auto sections = parsePolygonFile(fileName, &readError, readPolyFileSections);
  if (!sections) {
    return fail(errorText, QObject::tr("Cannot read %1: %2").arg(fileName, readError));
  }
  PolygonTable polygons;
  for (PolyFilePolygon &polygon : *sections) {
    polygons[polygon.name] = std::move(polygon.rings);
  }

  const QString outputName = thinnedCopyName(fileName, definition);
  if (isSameFile(outputName, fileName)) {
    return fail(errorText, QObject::tr("Cannot write %1: it is the input file %2 itself.")
                               .arg(outputName, fileName));
  }
  std::printf("create : %s\n", outputName.toLocal8Bit().constData());
  std::fflush(stdout);

  QString writeError;
  if (!writeFileAtomically(outputName, thinnedText(polygons, definition), &writeError)) {
    return fail(errorText, QObject::tr("Cannot write %1: %2").arg(outputName, writeError));
  }
  return true;
}

} // namespace dov
