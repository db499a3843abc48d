#ifndef MAPSERVICE_ADDRESSMATCHER_H
#define MAPSERVICE_ADDRESSMATCHER_H

#include "mapservice/geocoder/GeocoderBackend.h"
#include "mapservice/geocoder/Gazetteer.h"

#include <memory>
#include <string>
#include <vector>

namespace mapservice {

// Finds the places an address means, best first.
//
// The first term of the address (AddressReader) that names something is the place; the terms
// after it qualify it. A qualifier that names some country or region ("France", "FR", "Texas",
// "TX") keeps only the candidates in that country or region; other qualifiers (districts,
// "Cedex") are ignored. A region is qualified by its country only. When a term names nothing, or
// its qualifiers rule out every candidate, the next term is tried ("Montmartre, Paris, France" ->
// Paris), but never the last one alone after a ruled-out place ("Paris, Germany" finds nothing,
// not Germany). Countries come first, then regions and places by prominence; entries that read
// the same are listed once.
class AddressMatcher {
public:
  explicit AddressMatcher(std::shared_ptr<const Gazetteer> gazetteer);

  QVector<GeocodeMatch> match(const QString &address, int maximumMatches) const;

private:
  std::vector<Gazetteer::Entry> candidates(const std::vector<std::string> &terms, size_t placeTerm) const;
  bool qualifies(const std::string &qualifier, const Gazetteer::Entry &entry) const;
  void rank(std::vector<Gazetteer::Entry> &entries) const;
  GeocodeMatch toMatch(const Gazetteer::Entry &entry) const;

  std::shared_ptr<const Gazetteer> m_gazetteer;
};

} // namespace mapservice

#endif
