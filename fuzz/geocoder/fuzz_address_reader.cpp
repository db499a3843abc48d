// Any address (UTF-8) reads into terms of single-blank separated words, and the matcher over the
// built-in gazetteer gives at most the matches asked for, each a distinct place of the world.

#include "mapservice/geocoder/AddressMatcher.h"
#include "mapservice/geocoder/AddressReader.h"
#include "mapservice/geocoder/Gazetteer.h"

#include <QSet>
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr int kMaximumMatches = 5;

const std::shared_ptr<const mapservice::Gazetteer> &gazetteer() {
  static const auto builtIn = mapservice::Gazetteer::builtIn();
  if (!builtIn)
    std::abort();
  return builtIn;
}

void checkTerm(const std::string &term) {
  if (term.empty() || term.front() == ' ' || term.back() == ' ' ||
      term.find("  ") != std::string::npos)
    std::abort();
}

void checkMatch(const mapservice::GeocodeMatch &match) {
  if (match.formattedAddress.isEmpty() || !(std::fabs(match.latitude) <= 90) ||
      !(std::fabs(match.longitude) <= 180))
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString address =
      QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<int>(size));
  for (const std::string &term : mapservice::AddressReader(*gazetteer()).terms(address))
    checkTerm(term);
  const QVector<mapservice::GeocodeMatch> matches =
      mapservice::AddressMatcher(gazetteer()).match(address, kMaximumMatches);
  if (matches.size() > kMaximumMatches)
    std::abort();
  QSet<QString> seen;
  for (const mapservice::GeocodeMatch &match : matches) {
    checkMatch(match);
    if (seen.contains(match.formattedAddress))
      std::abort();
    seen.insert(match.formattedAddress);
  }
  return 0;
}
