/*
 * Merges a list of places with a second list that knows populations and ranks, and writes the
 * result as a compressed binary file. The two readers each fill their own list and can run in
 * either order, but both must come before the join. The join copies population and rank onto
 * matching places and sorts them by importance; writing then keeps that order. Readers and writer
 * return false and set the error text on failure.
 */
#include "PlaceListBuilder.h"

#include "mapservice/tiles/WorldDataFormat.h"

#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtMath>

#include <algorithm>
#include <cmath>

using namespace mapservice;

namespace {

constexpr quint32 kPlacemarkCacheMagic = 0x31415926;
constexpr quint32 kPlacemarkCacheVersion = 13;
// Two records name the same place when their names and countries agree and they lie this close.
constexpr double kSamePlaceDegrees = 0.25;

// Decomposition splits an accented letter into its base and a combining mark, and the mark is
// dropped: country "FR" with "Orléans" gives "FR|orleans". Letters without a decomposition, such
// as "ø", stay as they are. The country is compared exactly.
QString matchKey(const QString &country, const QString &name) {
  QString folded;
  for (const QChar c : name.normalized(QString::NormalizationForm_D))
    if (c.category() != QChar::Mark_NonSpacing)
      folded.append(c.toCaseFolded());
  return country + '|' + folded;
}

// Rank multiplies population: a capital of 1 million scores 4 million and sorts before an ordinary
// place of 3 million. With population 0 the rank has no effect.
double importance(quint32 population, quint8 kind) {
  const double boost = kind == worldformat::Capital ? 4.0 : kind == worldformat::RegionSeat ? 1.5 : 1.0;
  return population * boost;
}

} // namespace

bool PlaceListBuilder::readPlaces(const QString &citiesJsonPath, QString *error) {
  QFile file(citiesJsonPath);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("cannot read %1: %2").arg(citiesJsonPath, file.errorString());
    return false;
  }
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
  // Also catches text that failed to parse, since the document is then null. The list from an
  // earlier call is still intact at this point.
  if (!doc.isArray()) {
    *error = QStringLiteral("%1: %2").arg(citiesJsonPath, parseError.errorString());
    return false;
  }
  places_.clear();
  for (const QJsonValue &value : doc.array()) {
    const QJsonObject o = value.toObject();
    Place p;
    p.name = o.value("name").toString();
    p.country = o.value("country").toString();
    bool latOk = false, lngOk = false;
    // Coordinates are expected as JSON strings. A bare number gives an empty string here, fails
    // the conversion, and the entry is left out.
    p.lat = o.value("lat").toString().toDouble(&latOk);
    p.lng = o.value("lng").toString().toDouble(&lngOk);
    if (!p.name.isEmpty() && latOk && lngOk)
      places_.append(p);
  }
  return true;
}

bool PlaceListBuilder::readPopulations(const QString &placemarkCachePath, QString *error) {
  QFile file(placemarkCachePath);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("cannot read %1: %2").arg(placemarkCachePath, file.errorString());
    return false;
  }
  QDataStream in(&file);
  // Sets how strings and numbers are decoded, so it has to precede the first read.
  in.setVersion(QDataStream::Qt_4_8);
  quint32 magic = 0, version = 0;
  in >> magic >> version;
  if (magic != kPlacemarkCacheMagic || version != kPlacemarkCacheVersion) {
    *error = QStringLiteral("%1: unknown placemark cache format").arg(placemarkCachePath);
    return false;
  }
  ranked_.clear();
  // Records follow each other without a count or length, so the fields must be read in exactly
  // this order and number, even those not used, to reach the next record.
  while (!in.atEnd()) {
    QString name, featureCode, unused, country, state;
    double lon = 0, lat = 0, altitude = 0, area = 0;
    qint64 population = 0;
    quint8 trailer[3];
    in >> name >> lon >> lat >> altitude >> featureCode >> unused >> country >> state >> area >>
        population;
    in.readRawData(reinterpret_cast<char *>(trailer), sizeof trailer);
    // The stream keeps its first error, so one check after the last field covers the whole record.
    // On failure the records read before it remain in the list.
    if (in.status() != QDataStream::Ok) {
      *error = QStringLiteral("%1: truncated record").arg(placemarkCachePath);
      return false;
    }
    Place p;
    p.name = name;
    p.country = country;
    // The cache stores radians: 0.7854 becomes about 45 degrees.
    p.lat = qRadiansToDegrees(lat);
    p.lng = qRadiansToDegrees(lon);
    // Clamped before narrowing: a negative count becomes 0 instead of wrapping to a huge one.
    p.population = quint32(qBound<qint64>(0, population, 0xffffffffLL));
    p.kind = featureCode == "PPLC"                                  ? worldformat::Capital
             : featureCode == "PPLA" || featureCode == "PPLA2" ? worldformat::RegionSeat
                                                               : worldformat::OrdinaryPlace;
    ranked_.append(p);
  }
  return true;
}

void PlaceListBuilder::join() {
  // Several places may share a country and folded name, so a key can hold many indices and
  // distance picks among them.
  QMultiHash<QString, int> byKey;
  for (int i = 0; i < places_.size(); ++i)
    byKey.insert(matchKey(places_[i].country, places_[i].name), i);
  for (const Place &r : ranked_) {
    int best = -1;
    // Starting at the limit makes the one comparison below serve both as cut-off and as search for
    // the nearest.
    double bestDistance = kSamePlaceDegrees;
    const QString key = matchKey(r.country, r.name);
    for (auto it = byKey.constFind(key); it != byKey.constEnd() && it.key() == key; ++it) {
      const Place &p = places_[it.value()];
      // Longitude degrees shrink with latitude: at 60 degrees a difference of 0.4 counts as 0.2
      // and is still within the limit.
      const double d = std::hypot(p.lat - r.lat, (p.lng - r.lng) * std::cos(qDegreesToRadians(r.lat)));
      // A place already holding an equal or larger population is passed over, so the largest
      // matching record wins whatever the order. Records with population 0 never match, and their
      // rank is not taken over.
      if (d < bestDistance && p.population < r.population) {
        bestDistance = d;
        best = it.value();
      }
    }
    if (best >= 0) {
      places_[best].population = r.population;
      places_[best].kind = r.kind;
    }
  }
  // Being stable, the sort leaves places of equal importance, among them those without a
  // population, in their input order. It invalidates the indices in the hash, so it must come
  // after the matching.
  std::stable_sort(places_.begin(), places_.end(), [](const Place &a, const Place &b) {
    return importance(a.population, a.kind) > importance(b.population, b.kind);
  });
}

int PlaceListBuilder::placesWithPopulation() const {
  return int(std::count_if(places_.begin(), places_.end(),
                           [](const Place &p) { return p.population > 0; }));
}

bool PlaceListBuilder::write(const QString &path, QString *error) const {
  QByteArray payload;
  QDataStream out(&payload, QIODevice::WriteOnly);
  out.setVersion(worldformat::kStreamVersion);
  // The count precedes the records so that a reader knows how many follow. The country serves
  // matching alone and is not written.
  out << worldformat::kPlacesMagic << worldformat::kVersion << quint32(places_.size());
  for (const Place &p : places_)
    out << p.name << qint32(std::lround(p.lat * worldformat::kMicroDegrees))
        << qint32(std::lround(p.lng * worldformat::kMicroDegrees)) << p.population << p.kind;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(qCompress(payload, 9)) < 0) {
    *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}
