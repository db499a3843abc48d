/*
 * Loads a tab-separated list of countries, regions and places and answers name lookups on it.
 * Parser fills the record tables and, through addName(), two indexes: m_names for what a search
 * can find and m_qualifiers for what can narrow it. Both refer by offset to one buffer of folded
 * text, m_keys. sortIndex() has to run after the last addName() and before the first lookup(),
 * which searches by bisection. Lookups compare text as it stands, so callers pass keys that are
 * already folded.
 */
#include "mapservice/geocoder/Gazetteer.h"

#include "mapservice/geocoder/NameFolding.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <charconv>

namespace mapservice {

namespace {

// The leading blank makes the suffix match a whole last word only: "mexico city" has it,
// "velocity" does not.
constexpr std::string_view kCitySuffix = " city";

// Empty fields are kept, so "a||b" gives three fields and an empty text gives one. The result
// therefore has at least one element, which readRecord() relies on when it calls front(). The
// views point into the caller's text.
std::vector<std::string_view> splitFields(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  size_t pos = 0;
  while (true) {
    const size_t end = line.find(separator, pos);
    fields.push_back(line.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
    if (end == std::string_view::npos)
      return fields;
    pos = end + 1;
  }
}

// The number has to fill the whole field: an empty field, a leading blank or trailing text as in
// "12x" fails. from_chars ignores the locale, so the decimal separator is a point on every system.
bool parseNumber(std::string_view text, double &value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// A fraction such as "3.5" fails because parsing stops at the point, and a value too large for int
// fails with an error code.
bool parseNumber(std::string_view text, int &value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

QString toQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
}

} // namespace

// Reads the records line by line; records nest by order (a region belongs to the last country,
// a place to the last region).
class Gazetteer::Parser {
public:
  Parser(Gazetteer &gazetteer, const QString &sourceName) : m_g(gazetteer), m_source(sourceName) {}

  // Stops at the first bad record. The tables may be partly filled by then, so parse() discards
  // the gazetteer when this returns false.
  bool run(QString *error) {
    const std::string_view data(m_g.m_data.constData(), static_cast<size_t>(m_g.m_data.size()));
    size_t pos = 0;
    int lineNumber = 0;
    while (pos < data.size()) {
      size_t end = data.find('\n', pos);
      if (end == std::string_view::npos)
        end = data.size();
      std::string_view line = data.substr(pos, end - pos);
      // Counted before blank lines and comments are skipped, so the number in a message matches
      // the line in the file.
      ++lineNumber;
      if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
      // Kept because pos moves on to the next line before the record is read; readPlace() needs
      // the start of this one.
      const size_t lineOffset = pos;
      pos = end + 1;
      if (line.empty() || line.front() == '#')
        continue;
      // An empty text means the record was accepted.
      const QString problem = readRecord(line, lineOffset);
      if (!problem.isEmpty()) {
        if (error)
          *error = QStringLiteral("%1:%2: %3").arg(m_source).arg(lineNumber).arg(problem);
        return false;
      }
    }
    if (m_g.m_countries.empty()) {
      if (error)
        *error = QStringLiteral("%1: no countries").arg(m_source);
      return false;
    }
    return true;
  }

private:
  QString readRecord(std::string_view line, size_t lineOffset) {
    const std::vector<std::string_view> f = splitFields(line, '\t');
    // A first field that is not exactly one character long becomes '?' and ends in the default
    // case.
    switch (f.front().size() == 1 ? f.front().front() : '?') {
    case 'C':
      return readCountry(f);
    case 'R':
      return readRegion(f);
    case 'P':
      return readPlace(f, lineOffset);
    default:
      return QStringLiteral("unknown record type");
    }
  }

  QString readCountry(const std::vector<std::string_view> &f) {
    if (f.size() != 7)
      return QStringLiteral("a country needs 7 fields");
    Country country;
    country.code = toQString(f[1]);
    country.code3 = toQString(f[2]);
    country.name = toQString(f[3]);
    if (country.code.size() != 2 || country.name.isEmpty())
      return QStringLiteral("a country needs a two-letter code and a name");
    if (!parseNumber(f[4], country.latitude) || !parseNumber(f[5], country.longitude))
      return QStringLiteral("bad country coordinates");
    // The index is the table size before push_back, which is where the record is about to land.
    const Entry entry{Kind::Country, static_cast<int>(m_g.m_countries.size())};
    m_g.m_countries.push_back(country);
    m_g.addName(m_g.m_names, f[3], entry);
    m_g.addName(m_g.m_qualifiers, f[3], entry);
    // Codes go into m_qualifiers only: "FR" can narrow a search to France but does not find France
    // by itself.
    m_g.addName(m_g.m_qualifiers, f[1], entry);
    m_g.addName(m_g.m_qualifiers, f[2], entry);
    if (!f[6].empty()) {
      for (std::string_view alternative : splitFields(f[6], '|')) {
        m_g.addName(m_g.m_names, alternative, entry);
        m_g.addName(m_g.m_qualifiers, alternative, entry);
      }
    }
    return {};
  }

  QString readRegion(const std::vector<std::string_view> &f) {
    if (m_g.m_countries.empty())
      return QStringLiteral("a region before any country");
    if (f.size() != 7)
      return QStringLiteral("a region needs 7 fields");
    Region region;
    region.country = static_cast<int>(m_g.m_countries.size()) - 1;
    region.code = toQString(f[1]);
    region.name = toQString(f[2]);
    if (!parseNumber(f[3], region.latitude) || !parseNumber(f[4], region.longitude) ||
        !parseNumber(f[5], region.weight))
      return QStringLiteral("bad region coordinates or weight");
    const Entry entry{Kind::Region, static_cast<int>(m_g.m_regions.size())};
    m_g.m_regions.push_back(region);
    // A region without a name is still stored, so that its places have a region to refer to; it
    // just cannot be found by name.
    if (!f[2].empty()) {
      m_g.addName(m_g.m_names, f[2], entry);
      m_g.addName(m_g.m_qualifiers, f[2], entry);
    }
    // Numeric codes ("11") are no one's way of writing a region; letter codes ("TX") are.
    if (std::any_of(f[1].begin(), f[1].end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
      m_g.addName(m_g.m_qualifiers, f[1], entry);
    if (!f[6].empty()) {
      for (std::string_view code : splitFields(f[6], '|'))
        m_g.addName(m_g.m_qualifiers, code, entry);
    }
    return {};
  }

  QString readPlace(const std::vector<std::string_view> &f, size_t lineOffset) {
    // The last region must belong to the last country. With two countries read and the last region
    // in country 0, 0 + 1 differs from 2, so a place directly under the second country is refused
    // instead of landing in the first.
    if (m_g.m_regions.empty() || m_g.m_regions.back().country + 1 != static_cast<int>(m_g.m_countries.size()))
      return QStringLiteral("a place outside any region");
    if (f.size() != 5 || f[1].empty())
      return QStringLiteral("a place needs 5 fields and a name");
    Place place;
    place.region = static_cast<int>(m_g.m_regions.size()) - 1;
    if (!parseNumber(f[2], place.latitude) || !parseNumber(f[3], place.longitude) ||
        !parseNumber(f[4], place.weight))
      return QStringLiteral("bad place coordinates or weight");
    // The name follows the one-character record type and a tab: for a line at offset 100 it starts
    // at 102. Offset and size count bytes of m_data, not characters.
    place.nameOffset = static_cast<std::uint32_t>(lineOffset + 2);
    place.nameSize = static_cast<std::uint32_t>(f[1].size());
    const Entry entry{Kind::Place, static_cast<int>(m_g.m_places.size())};
    m_g.m_places.push_back(place);
    // Places are not added to m_qualifiers, so a term that names only a place never filters
    // candidates.
    m_g.addName(m_g.m_names, f[1], entry);
    return {};
  }

  Gazetteer &m_g;
  QString m_source;
};

std::shared_ptr<const Gazetteer> Gazetteer::builtIn() {
  // Initialised once, even with several threads calling. A failed load is remembered as null and
  // not tried again.
  static const std::shared_ptr<const Gazetteer> instance =
      load(QStringLiteral(":/mapservice/geocoder/gazetteer.tsv"), nullptr);
  return instance;
}

std::shared_ptr<const Gazetteer> Gazetteer::load(const QString &path, QString *error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error)
      *error = QStringLiteral("%1: %2").arg(path, file.errorString());
    return nullptr;
  }
  return parse(file.readAll(), path, error);
}

std::shared_ptr<const Gazetteer> Gazetteer::parse(const QByteArray &data, const QString &sourceName,
                                                  QString *error) {
  auto gazetteer = std::make_shared<Gazetteer>();
  gazetteer->m_data = data; // shared, never written: place names point into it
  Parser parser(*gazetteer, sourceName);
  if (!parser.run(error))
    return nullptr;
  // Sorting waits until all keys are in, since addName() appends in file order.
  gazetteer->sortIndex(gazetteer->m_names);
  gazetteer->sortIndex(gazetteer->m_qualifiers);
  return gazetteer;
}

// Stores the folded name once in m_keys and points to it by offset, which stays valid when the
// buffer grows and moves. A name that folds to nothing is left out. For a place "new york city",
// the second key reuses the same offset with size 13 - 5 = 8, which reads "new york".
void Gazetteer::addName(std::vector<Key> &index, std::string_view utf8, Entry entry) {
  const std::string key = foldName(utf8);
  if (key.empty())
    return;
  index.push_back(Key{static_cast<std::uint32_t>(m_keys.size()), static_cast<std::uint32_t>(key.size()), entry});
  m_keys += key;
  // Folded names are words joined by single blanks.
  m_maximumNameWords = std::max(m_maximumNameWords, static_cast<int>(std::count(key.begin(), key.end(), ' ')) + 1);
  // "New York City", "Mexico City": people leave the word out.
  if (entry.kind == Kind::Place && key.size() > kCitySuffix.size() &&
      std::string_view(key).substr(key.size() - kCitySuffix.size()) == kCitySuffix)
    index.push_back(Key{index.back().offset, static_cast<std::uint32_t>(key.size() - kCitySuffix.size()), entry});
}

// Stable, so entries that share a key stay in file order.
void Gazetteer::sortIndex(std::vector<Key> &index) const {
  std::stable_sort(index.begin(), index.end(), [this](const Key &a, const Key &b) {
    return keyText(a) < keyText(b);
  });
}

std::string_view Gazetteer::keyText(const Key &key) const {
  return std::string_view(m_keys).substr(key.offset, key.size);
}

// Returns the run of equal keys as a half-open range; both ends are the same when the key is
// absent.
std::pair<std::vector<Gazetteer::Key>::const_iterator, std::vector<Gazetteer::Key>::const_iterator>
Gazetteer::lookup(const std::vector<Key> &index, std::string_view key) const {
  const auto first = std::lower_bound(index.begin(), index.end(), key,
                                      [this](const Key &k, std::string_view v) { return keyText(k) < v; });
  auto last = first;
  while (last != index.end() && keyText(*last) == key)
    ++last;
  return {first, last};
}

std::vector<Gazetteer::Entry> Gazetteer::named(std::string_view key) const {
  std::vector<Entry> entries;
  const auto [first, last] = lookup(m_names, key);
  for (auto it = first; it != last; ++it) {
    // One entry can hold the same key twice, for example when an alternative name of a country
    // folds to the same text as its name.
    if (std::find(entries.begin(), entries.end(), it->entry) == entries.end())
      entries.push_back(it->entry);
  }
  return entries;
}

bool Gazetteer::hasName(std::string_view key) const {
  const auto range = lookup(m_names, key);
  return range.first != range.second;
}

bool Gazetteer::qualifierNames(std::string_view key, const Entry &countryOrRegion) const {
  const auto [first, last] = lookup(m_qualifiers, key);
  // Compares kind as well as index, so a country and a region that share a name are not confused.
  return std::any_of(first, last, [&](const Key &k) { return k.entry == countryOrRegion; });
}

bool Gazetteer::isQualifier(std::string_view key) const {
  const auto range = lookup(m_qualifiers, key);
  return range.first != range.second;
}

QString Gazetteer::formattedAddress(const Entry &entry) const {
  QStringList parts;
  const Region *within = nullptr;
  // Right as it stands only for a country; for a region or place it is replaced below by the
  // country of the region.
  int countryIndex = entry.index;
  if (entry.kind == Kind::Place) {
    parts << placeName(entry.index);
    within = &region(place(entry.index).region);
  } else if (entry.kind == Kind::Region) {
    within = &region(entry.index);
  }
  if (within) {
    countryIndex = within->country;
    const bool sameAsPlace = !parts.isEmpty() && foldName(QStringView(within->name)) == foldName(QStringView(parts.front()));
    if (!within->name.isEmpty() && !sameAsPlace)
      parts << within->name;
  }
  // A city-state reads as itself ("Singapore"); a region keeps its country ("México, Mexico").
  const QString &countryName = country(countryIndex).name;
  // The kind is tested first because parts is empty for a country, and front() must not be called
  // on an empty list.
  if (entry.kind != Kind::Place || foldName(QStringView(countryName)) != foldName(QStringView(parts.front())))
    parts << countryName;
  return parts.join(QStringLiteral(", "));
}

// Decodes the name from the file bytes on each call, so Place needs to hold only an offset and a
// size.
QString Gazetteer::placeName(int index) const {
  const Place &p = place(index);
  return QString::fromUtf8(m_data.constData() + p.nameOffset, static_cast<int>(p.nameSize));
}

} // namespace mapservice
