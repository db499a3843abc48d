#ifndef MAPSERVICE_ADDRESSREADER_H
#define MAPSERVICE_ADDRESSREADER_H

#include <QString>

#include <string>
#include <vector>

namespace mapservice {

class Gazetteer;

// Reads an address as people write it ("12 rue Mercière, 69002 Lyon, France", "New York NY") into
// folded terms, most specific first: comma-separated parts, without street parts, house numbers
// or postal codes. A part that is no known name as a whole is narrowed to its longest known run
// of words; words after that run become a term of their own ("new york ny" -> "new york", "ny").
// Reading takes time linear in the length of the address.
class AddressReader {
public:
  explicit AddressReader(const Gazetteer &gazetteer) : m_gazetteer(gazetteer) {}

  std::vector<std::string> terms(const QString &address) const;

private:
  void addPart(const QString &part, std::vector<std::string> &terms) const;

  const Gazetteer &m_gazetteer;
};

} // namespace mapservice

#endif
