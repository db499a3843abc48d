/*
 * Turns a written address into a short list of coordinates, best first. AddressReader splits the
 * address into folded terms; match() tries them in turn as the place asked for, while candidates()
 * looks the term up in the gazetteer and drops entries that later terms contradict. The first term
 * with an entry left settles the search, and its entries pass through rank() and toMatch(). The
 * gazetteer is only read and no call leaves state behind, so calls do not affect one another.
 */
#include "mapservice/geocoder/AddressMatcher.h"

#include "mapservice/geocoder/AddressReader.h"

#include <QSet>

#include <algorithm>
#include <climits>

namespace mapservice {

using Entry = Gazetteer::Entry;
using Kind = Gazetteer::Kind;

AddressMatcher::AddressMatcher(std::shared_ptr<const Gazetteer> gazetteer)
    : m_gazetteer(std::move(gazetteer)) {}

QVector<GeocodeMatch> AddressMatcher::match(const QString &address, int maximumMatches) const {
  const std::vector<std::string> terms = AddressReader(*m_gazetteer).terms(address);
  bool ruledOut = false;
  for (size_t placeTerm = 0; placeTerm < terms.size(); ++placeTerm) {
    // Once qualifiers have ruled a known place out ("Paris, Germany"), the last term alone is
    // what ruled it out, not what was asked for.
    if (ruledOut && placeTerm + 1 == terms.size())
      break;
    // candidates() comes back empty both for an unknown term and for a known one whose qualifiers
    // excluded every entry. This flag tells the two apart, and only the second case sets ruledOut.
    const bool known = m_gazetteer->hasName(terms[placeTerm]);
    std::vector<Entry> found = candidates(terms, placeTerm);
    if (found.empty()) {
      ruledOut = ruledOut || known;
      continue;
    }
    // Sorting comes before the cap and the duplicate check, so among entries that read the same
    // the most prominent one is kept.
    rank(found);
    QVector<GeocodeMatch> matches;
    QSet<QString> seen;
    for (const Entry &entry : found) {
      if (matches.size() >= maximumMatches)
        break;
      GeocodeMatch match = toMatch(entry);
      if (seen.contains(match.formattedAddress))
        continue; // two places of one name in one region: the user could not tell them apart
      seen.insert(match.formattedAddress);
      matches.push_back(match);
    }
    return matches;
  }
  return {};
}

std::vector<Entry> AddressMatcher::candidates(const std::vector<std::string> &terms,
                                              size_t placeTerm) const {
  std::vector<Entry> found = m_gazetteer->named(terms[placeTerm]);
  for (size_t i = placeTerm + 1; i < terms.size() && !found.empty(); ++i) {
    const std::string &qualifier = terms[i];
    if (!m_gazetteer->isQualifier(qualifier))
      continue;
    found.erase(std::remove_if(found.begin(), found.end(),
                               [&](const Entry &entry) { return !qualifies(qualifier, entry); }),
                found.end());
  }
  return found;
}

bool AddressMatcher::qualifies(const std::string &qualifier, const Entry &entry) const {
  const Gazetteer &g = *m_gazetteer;
  switch (entry.kind) {
  // A country is tested against its own names and codes, so "France, FR" still finds France.
  case Kind::Country:
    return g.qualifierNames(qualifier, entry);
  case Kind::Region: // "New York, NY" asks for a place in the state, not for the state
    return g.qualifierNames(qualifier, Entry{Kind::Country, g.region(entry.index).country});
  case Kind::Place: {
    const int region = g.place(entry.index).region;
    return g.qualifierNames(qualifier, Entry{Kind::Region, region}) ||
           g.qualifierNames(qualifier, Entry{Kind::Country, g.region(region).country});
  }
  }
  return false;
}

void AddressMatcher::rank(std::vector<Entry> &entries) const {
  const Gazetteer &g = *m_gazetteer;
  const auto weight = [&g](const Entry &entry) {
    switch (entry.kind) {
    // INT_MAX keeps any region or place weight from sorting ahead of a country.
    case Kind::Country:
      return INT_MAX;
    case Kind::Region:
      return g.region(entry.index).weight;
    case Kind::Place:
      return g.place(entry.index).weight;
    }
    return 0;
  };
  // The sort is stable: entries of equal weight keep the order named() gave them, which is that of
  // the file.
  std::stable_sort(entries.begin(), entries.end(),
                   [&](const Entry &a, const Entry &b) { return weight(a) > weight(b); });
}

GeocodeMatch AddressMatcher::toMatch(const Entry &entry) const {
  const Gazetteer &g = *m_gazetteer;
  GeocodeMatch match;
  match.formattedAddress = g.formattedAddress(entry);
  switch (entry.kind) {
  case Kind::Country:
    match.latitude = g.country(entry.index).latitude;
    match.longitude = g.country(entry.index).longitude;
    break;
  case Kind::Region:
    match.latitude = g.region(entry.index).latitude;
    match.longitude = g.region(entry.index).longitude;
    break;
  case Kind::Place:
    match.latitude = g.place(entry.index).latitude;
    match.longitude = g.place(entry.index).longitude;
    break;
  }
  return match;
}

} // namespace mapservice
