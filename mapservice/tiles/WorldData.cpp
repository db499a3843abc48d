/*
 * Reads the map's outlines, places, country labels and rasters from the data directory. Each
 * accessor passes through a once_flag, so the first caller loads and others wait, after which the
 * data is handed out by reference without locking. Outline files are decompressed, checked by
 * magic and version, decoded from coordinate differences to degrees, unwrapped at the
 * antimeridian, and only then projected to world units. Loaders read fields strictly in file
 * order, since sections carry no tags.
 */
#include "mapservice/tiles/WorldData.h"

#include "mapservice/tiles/MercatorProjection.h"
#include "mapservice/tiles/WorldDataFormat.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSizeF>
#include <QTextStream>
#include <QtDebug>

#include <algorithm>
#include <cmath>

namespace mapservice {

namespace {

// Both arrays are indexed by Detail and must keep its order: Medium opens world-50m.bin and
// features-medium.bin.
const char *const kDetailNames[] = {"110m", "50m", "10m"};
const char *const kFeatureDetailNames[] = {"coarse", "medium", "fine"};

QVector<QPointF> readLonLatLine(QDataStream &in) {
  quint32 count = 0;
  in >> count;
  QVector<QPointF> points;
  // The count comes from the file, so it is bounded before memory is reserved for it. A refused
  // line comes back empty and callers drop it by its size.
  if (in.status() != QDataStream::Ok || count > (1u << 24))
    return points;
  points.reserve(int(count));
  qint32 x = 0, y = 0;
  for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
    qint32 dx = 0, dy = 0;
    in >> dx >> dy;
    // Each pair is the difference from the previous point, starting at 0: differences 100 and -30
    // give 100 and 70. Summing as integers keeps rounding errors from building up along the line.
    x += dx;
    y += dy;
    points.append(QPointF(x / worldformat::kMicroDegrees, y / worldformat::kMicroDegrees));
  }
  return points;
}

QVector<QPointF> toWorld(const QVector<QPointF> &lonLat) {
  QVector<QPointF> world;
  world.reserve(lonLat.size());
  for (const QPointF &p : lonLat)
    world.append(MercatorProjection::toWorld(p.x(), p.y()));
  return world;
}

// Natural Earth's outlines cross the antimeridian with a jump from about 180° to about -180°.
// Unwrapped to continuous longitudes, a shape keeps its true form; the copies shifted by a
// whole turn that reach into -180..180 are what the map shows (the parts outside fall off the
// world's edges). A ring around a pole is closed along the pole.
QVector<QVector<QPointF>> worldCopies(QVector<QPointF> points, bool closed) {
  // Reads the first point unconditionally, so callers pass only lines that have passed their
  // minimum size.
  double low = points[0].x(), high = low;
  for (int i = 1; i < points.size(); ++i) {
    const double jump = points[i].x() - points[i - 1].x();
    // From 179 to -179 the jump is -358, so this point and all later ones gain 360 and the line
    // goes on at 181. Later jumps are measured on the shifted points, so several crossings add up
    // correctly.
    if (std::abs(jump) > 180)
      for (int k = i; k < points.size(); ++k)
        points[k].rx() -= jump > 0 ? 360 : -360;
    low = std::min(low, points[i].x());
    high = std::max(high, points[i].x());
  }
  // After unwrapping, an ordinary ring ends near its start, but one around a pole ends about 360
  // degrees away. The sign of the summed latitudes picks the pole, and the two added points lead
  // along it back to the first longitude.
  if (closed && std::abs(points.last().x() - points.first().x()) > 180) {
    double latitudes = 0;
    for (const QPointF &p : points)
      latitudes += p.y();
    const double pole = latitudes < 0 ? -90 : 90;
    points.append(QPointF(points.last().x(), pole));
    points.append(QPointF(points.first().x(), pole));
  }
  QVector<QVector<QPointF>> copies;
  for (int turn : {0, -1, 1}) {
    // A shape from 170 to 190 is kept as it is and also as -190 to -170, while the copy at 530 to
    // 550 is dropped. One that merely touches 180 gets no second copy, because the limits
    // themselves count as outside.
    if (high + 360 * turn <= -180 || low + 360 * turn >= 180)
      continue;
    QVector<QPointF> copy = points;
    for (QPointF &p : copy)
      p.rx() += 360 * turn;
    copies.append(copy);
  }
  return copies;
}

// Natural Earth closes land cut at the antimeridian along 180°, and Antarctica along the
// bottom of its grid: such edges are no coast.
bool isCutEdge(const QPointF &a, const QPointF &b) {
  constexpr double kMeridian = 179.9999, kSouth = -84.9;
  // The product requires both ends on the same side, so an edge from 180 to -180 is not taken for
  // a cut. Unwrapped edges lying wholly beyond 180 also match, and these are off the map anyway.
  return (std::abs(a.x()) >= kMeridian && std::abs(b.x()) >= kMeridian && a.x() * b.x() > 0) ||
         (a.y() <= kSouth && b.y() <= kSouth);
}

void addCoasts(VectorLayer &coasts, const QVector<QPointF> &ring) {
  // Start at a cut edge when the ring has one, so that every coast piece is one open line.
  int start = 0;
  for (int i = 0; i < ring.size(); ++i)
    if (isCutEdge(ring[i], ring[(i + 1) % ring.size()])) {
      // May equal ring.size(); the modulo below brings it back to 0.
      start = i + 1;
      break;
    }
  QVector<QPointF> piece;
  // Goes one step past the end to revisit the starting point. Without cuts this closes the coast;
  // with one it meets the cut again and ends the last piece. For a ring A B C D cut at B-C, the
  // walk C D A B C yields the single line C D A B.
  for (int k = 0; k <= ring.size(); ++k) {
    const QPointF &p = ring[(start + k) % ring.size()];
    if (!piece.isEmpty() && isCutEdge(piece.last(), p)) {
      // Two cut edges in a row leave a single point, which makes no line.
      if (piece.size() > 1)
        coasts.addLine(toWorld(piece));
      piece.clear();
    }
    piece.append(p);
  }
  if (piece.size() > 1)
    coasts.addLine(toWorld(piece));
}

// Opens a payload of readCompressed past its magic and version.
void skipHeader(QDataStream &in) {
  in.setVersion(worldformat::kStreamVersion);
  // Magic and version, four bytes each, already checked by readCompressed, which returns the
  // payload with them still in front.
  in.skipRawData(8);
}

// Opens a payload of readCompressed past its magic and version; gives the number of records.
quint32 readRecordCount(QDataStream &in) {
  skipHeader(in);
  quint32 count = 0;
  in >> count;
  return count;
}

// A section of rings: its count, then the rings, each added with its copies across the
// antimeridian; their coasts too when asked for.
void readRings(QDataStream &in, VectorLayer &rings, VectorLayer *coasts) {
  quint32 count = 0;
  in >> count;
  // The status check ends the loop when the data runs out, whatever count the file announced.
  for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
    const QVector<QPointF> ring = readLonLatLine(in);
    if (ring.size() < 3)
      continue;
    // Copies are still in degrees here, as the cut test in addCoasts compares longitudes and
    // latitudes; each result is projected as it is added.
    for (const QVector<QPointF> &copy : worldCopies(ring, true)) {
      rings.addRing(toWorld(copy));
      if (coasts)
        addCoasts(*coasts, copy);
    }
  }
}

// A section of open lines: its count, then the lines.
void readLines(QDataStream &in, VectorLayer &lines) {
  quint32 count = 0;
  in >> count;
  for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
    const QVector<QPointF> line = readLonLatLine(in);
    if (line.size() >= 2)
      for (const QVector<QPointF> &copy : worldCopies(line, false))
        lines.addLine(toWorld(copy));
  }
}

QPointF worldOfMicroDegrees(qint32 lon, qint32 lat) {
  return MercatorProjection::toWorld(lon / worldformat::kMicroDegrees,
                                     lat / worldformat::kMicroDegrees);
}

} // namespace

WorldData::WorldData(const QString &directory) : directory_(directory) {}

QString WorldData::defaultDirectory() {
  // applicationDirPath needs an application object; without one, the build tree's directory is
  // used.
  if (QCoreApplication::instance()) {
    const QString besideProgram =
        QDir(QCoreApplication::applicationDirPath()).filePath("../share/mapservice/tiles");
    // Looks for a data file rather than the folder, so an empty folder is not chosen.
    if (QFile::exists(QDir(besideProgram).filePath("world-110m.bin")))
      return QDir::cleanPath(besideProgram);
  }
  return QStringLiteral(MAPSERVICE_TILES_BUILD_DATA_DIR);
}

WorldData::Detail WorldData::detailForZoom(int zoom) {
  return zoom <= 2 ? Coarse : zoom <= 4 ? Medium : Fine;
}

QByteArray WorldData::readCompressed(const QString &name, quint32 magic) {
  QFile file(QDir(directory_).filePath(name));
  QByteArray payload;
  if (file.open(QIODevice::ReadOnly))
    payload = qUncompress(file.readAll());
  // An unopened file, or data that qUncompress rejects, leaves the payload empty; both header
  // numbers then read as zero and are compared like any others.
  QDataStream in(payload);
  in.setVersion(worldformat::kStreamVersion);
  quint32 foundMagic = 0, version = 0;
  in >> foundMagic >> version;
  if (foundMagic != magic || version != worldformat::kVersion) {
    qWarning("Map data %s is missing or unreadable; tiles are drawn without it",
             qPrintable(file.fileName()));
    return {};
  }
  return payload;
}

void WorldData::loadOutlines(Detail detail) {
  Outlines &o = outlines_[detail];
  const QByteArray world =
      readCompressed(QStringLiteral("world-%1.bin").arg(kDetailNames[detail]), worldformat::kWorldMagic);
  if (!world.isEmpty()) {
    QDataStream in(world);
    // The order of the reads is the file's layout: land then borders here, and lakes, glaciers,
    // rivers then regional borders below. Swapping two calls would put shapes in the wrong layer.
    skipHeader(in);
    readRings(in, o.land, &o.coasts);
    readLines(in, o.borders);
  }
  const QByteArray features = readCompressed(
      QStringLiteral("features-%1.bin").arg(kFeatureDetailNames[detail]), worldformat::kFeaturesMagic);
  if (!features.isEmpty()) {
    QDataStream in(features);
    skipHeader(in);
    readRings(in, o.lakes, nullptr);
    readRings(in, o.glaciers, nullptr);
    readLines(in, o.rivers);
    readLines(in, o.regionBorders);
  }
  // Runs after both files, because the indexes cover only lines already added. Layers whose file
  // was missing are finished too and simply answer with nothing.
  for (VectorLayer *layer : {&o.land, &o.coasts, &o.borders, &o.lakes, &o.glaciers, &o.rivers,
                             &o.regionBorders})
    layer->finish();
}

const WorldData::Outlines &WorldData::outlines(Detail detail) {
  // One flag per detail, so loading the fine outlines does not hold up a thread that needs the
  // coarse ones.
  std::call_once(outlinesOnce_[detail], [this, detail] { loadOutlines(detail); });
  return outlines_[detail];
}

const VectorLayer &WorldData::land(Detail detail) { return outlines(detail).land; }

const VectorLayer &WorldData::coasts(Detail detail) { return outlines(detail).coasts; }

const VectorLayer &WorldData::borders(Detail detail) { return outlines(detail).borders; }

const VectorLayer &WorldData::lakes(Detail detail) { return outlines(detail).lakes; }

const VectorLayer &WorldData::glaciers(Detail detail) { return outlines(detail).glaciers; }

const VectorLayer &WorldData::rivers(Detail detail) { return outlines(detail).rivers; }

const VectorLayer &WorldData::regionBorders(Detail detail) { return outlines(detail).regionBorders; }

void WorldData::loadPlaces() {
  const QByteArray payload = readCompressed("places.bin", worldformat::kPlacesMagic);
  if (payload.isEmpty())
    return;
  QDataStream in(payload);
  const quint32 count = readRecordCount(in);
  // Caps only the memory reserved in advance; a larger count can still be read, as append grows
  // the vector.
  places_.reserve(int(std::min<quint32>(count, 1u << 22)));
  for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
    Place p;
    // Places store latitude before longitude, country labels the reverse; worldOfMicroDegrees
    // takes longitude first in both cases.
    qint32 lat = 0, lng = 0;
    in >> p.name >> lat >> lng >> p.population >> p.kind;
    p.world = worldOfMicroDegrees(lng, lat);
    // A record cut off by the end of the data is dropped, and the complete ones before it stay.
    if (in.status() == QDataStream::Ok)
      places_.append(p);
  }
}

const QVector<WorldData::Place> &WorldData::places() {
  std::call_once(placesOnce_, [this] { loadPlaces(); });
  return places_;
}

void WorldData::loadCountryLabels() {
  const QByteArray payload = readCompressed("country-labels.bin", worldformat::kLabelsMagic);
  if (payload.isEmpty())
    return;
  QDataStream in(payload);
  const quint32 count = readRecordCount(in);
  for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
    CountryLabel label;
    qint32 lon = 0, lat = 0;
    double width = 0, height = 0;
    in >> label.name >> lon >> lat >> width >> height;
    label.world = worldOfMicroDegrees(lon, lat);
    label.extent = QSizeF(width, height);
    if (in.status() == QDataStream::Ok)
      countryLabels_.append(label);
  }
}

const QVector<WorldData::CountryLabel> &WorldData::countryLabels() {
  std::call_once(labelsOnce_, [this] { loadCountryLabels(); });
  return countryLabels_;
}

const GeoRaster &WorldData::imagery() {
  // The flag is spent even when loading fails, so the warning comes once and later calls do not
  // retry.
  std::call_once(imageryOnce_, [this] {
    if (!imagery_.load(QDir(directory_).filePath("imagery.jpg")))
      qWarning("Map imagery %s is missing or unreadable", qPrintable(QDir(directory_).filePath("imagery.jpg")));
  });
  return imagery_;
}

void WorldData::loadRelief() {
  const QString imagePath = QDir(directory_).filePath("relief.jpg");
  QFile levels(QDir(directory_).filePath("relief-levels.txt"));
  // NaN marks grey values without a height yet, which lets a gap be told from a true height of 0.
  QVector<float> table(256, std::nanf(""));
  if (levels.open(QIODevice::ReadOnly | QIODevice::Text)) {
    QTextStream in(&levels);
    while (!in.atEnd()) {
      const QString line = in.readLine().trimmed();
      if (line.startsWith('#') || line.isEmpty())
        continue;
      const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
      const int grey = fields.value(0).toInt();
      // A line "120 850" gives grey 120 the height 850. Lines with another number of fields or a
      // grey outside 0..255 are passed over, and a repeated grey takes its last height.
      if (fields.size() == 2 && grey >= 0 && grey < 256)
        table[grey] = fields[1].toFloat();
    }
  }
  const bool complete =
      std::none_of(table.begin(), table.end(), [](float v) { return std::isnan(v); });
  // Image and table are useful only together. If either fails, an image that did load is discarded
  // and reliefLevels_ stays empty, so callers never see one without the other.
  if (!relief_.load(imagePath) || !complete) {
    qWarning("Map relief %s or its height table is missing or unreadable", qPrintable(imagePath));
    relief_ = GeoRaster();
    return;
  }
  reliefLevels_ = table;
}

const GeoRaster &WorldData::relief() {
  std::call_once(reliefOnce_, [this] { loadRelief(); });
  return relief_;
}

const QVector<float> &WorldData::reliefLevels() {
  // Triggers the shared load, since the table is filled together with the image; without this call
  // it could be returned before it was read.
  relief();
  return reliefLevels_;
}

} // namespace mapservice
