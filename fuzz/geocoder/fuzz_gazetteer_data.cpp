// Any bytes either fail to read as a gazetteer, with the reason, or give one whose every place
// name lies inside the data, whose every named entry is found by its folded name, and which the
// address matcher can answer from.

#include "mapservice/geocoder/AddressMatcher.h"
#include "mapservice/geocoder/Gazetteer.h"
#include "mapservice/geocoder/NameFolding.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

using mapservice::Gazetteer;

void checkNamed(const Gazetteer &gazetteer, const QString &name) {
  const std::string key = mapservice::foldName(QStringView(name));
  if (!key.empty() && !gazetteer.hasName(key))
    std::abort();
}

void checkEntries(const Gazetteer &gazetteer, const QByteArray &data) {
  if (gazetteer.countryCount() == 0)
    std::abort();
  for (int i = 0; i < gazetteer.countryCount(); ++i) {
    checkNamed(gazetteer, gazetteer.country(i).name);
    if (gazetteer.formattedAddress({Gazetteer::Kind::Country, i}).isEmpty())
      std::abort();
  }
  for (int i = 0; i < gazetteer.regionCount(); ++i) {
    const Gazetteer::Region &region = gazetteer.region(i);
    if (region.country < 0 || region.country >= gazetteer.countryCount())
      std::abort();
    checkNamed(gazetteer, region.name);
    gazetteer.formattedAddress({Gazetteer::Kind::Region, i});
  }
  for (int i = 0; i < gazetteer.placeCount(); ++i) {
    const Gazetteer::Place &place = gazetteer.place(i);
    if (place.region < 0 || place.region >= gazetteer.regionCount() ||
        std::uint64_t(place.nameOffset) + place.nameSize > std::uint64_t(data.size()))
      std::abort();
    checkNamed(gazetteer, gazetteer.placeName(i));
    if (gazetteer.formattedAddress({Gazetteer::Kind::Place, i}).isEmpty())
      std::abort();
  }
}

// The matcher over this gazetteer, asked for the first place (or country) with its country.
void checkMatcher(const std::shared_ptr<const Gazetteer> &gazetteer) {
  const QString address =
      gazetteer->placeCount() > 0
          ? gazetteer->placeName(0) + QStringLiteral(", ") +
                gazetteer->country(gazetteer->region(gazetteer->place(0).region).country).name
          : gazetteer->country(0).name;
  constexpr int kMaximumMatches = 3;
  const QVector<mapservice::GeocodeMatch> matches =
      mapservice::AddressMatcher(gazetteer).match(address, kMaximumMatches);
  if (matches.size() > kMaximumMatches)
    std::abort();
  for (const mapservice::GeocodeMatch &match : matches)
    if (match.formattedAddress.isEmpty())
      std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
  const QString source = QStringLiteral("fuzzed.tsv");
  QString error;
  const std::shared_ptr<const Gazetteer> gazetteer = Gazetteer::parse(bytes, source, &error);
  if (!gazetteer) {
    if (!error.startsWith(source))
      std::abort();
    return 0;
  }
  checkEntries(*gazetteer, bytes);
  checkMatcher(gazetteer);
  return 0;
}
