#ifndef MAPSERVICE_GAZETTEER_H
#define MAPSERVICE_GAZETTEER_H

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mapservice {

// Countries, their first-level regions and their places, indexed by folded name (NameFolding.h).
// Read once from the file format that tools/build_gazetteer.py writes; immutable afterwards, so one
// instance serves every geocoder of the process.
class Gazetteer {
public:
  enum class Kind : std::uint8_t { Country, Region, Place };

  struct Entry {
    Kind kind;
    int index;
    bool operator==(const Entry &other) const { return kind == other.kind && index == other.index; }
  };

  struct Country {
    QString code;  // ISO 3166-1 alpha-2
    QString code3; // ISO 3166-1 alpha-3
    QString name;
    double latitude = 0;
    double longitude = 0;
  };

  struct Region {
    int country = 0;
    QString code; // the first-level administrative code, "TX", "11"
    QString name; // empty for places whose region the sources do not name
    double latitude = 0;
    double longitude = 0;
    int weight = 0;
  };

  struct Place {
    int region = 0;
    double latitude = 0;
    double longitude = 0;
    int weight = 0; // prominence, comparable with region weights
    std::uint32_t nameOffset = 0;
    std::uint32_t nameSize = 0;
  };

  // The gazetteer of data/gazetteer.tsv built into the library, read on first use. Null when the
  // built-in data cannot be read (which a test guards against).
  static std::shared_ptr<const Gazetteer> builtIn();
  // Reads a gazetteer file; null on failure, with the reason (file and line) in *error.
  static std::shared_ptr<const Gazetteer> load(const QString &path, QString *error);
  static std::shared_ptr<const Gazetteer> parse(const QByteArray &data, const QString &sourceName,
                                                QString *error);

  // Countries, regions and places whose name or alternative name folds to key.
  std::vector<Entry> named(std::string_view key) const;
  bool hasName(std::string_view key) const;
  // Whether key names the country or region as a qualifier does: by name, alternative name or
  // code ("France", "FR", "FRA"; "Texas", "TX"; "Ontario", "ON").
  bool qualifierNames(std::string_view key, const Entry &countryOrRegion) const;
  bool isQualifier(std::string_view key) const;
  // The most words a folded name has: no longer run of words can name anything.
  int maximumNameWords() const { return m_maximumNameWords; }

  int countryCount() const { return static_cast<int>(m_countries.size()); }
  int regionCount() const { return static_cast<int>(m_regions.size()); }
  int placeCount() const { return static_cast<int>(m_places.size()); }
  const Country &country(int index) const { return m_countries[static_cast<size_t>(index)]; }
  const Region &region(int index) const { return m_regions[static_cast<size_t>(index)]; }
  const Place &place(int index) const { return m_places[static_cast<size_t>(index)]; }
  QString placeName(int index) const;
  // "Paris, Île-de-France, France", "Texas, United States", "France"; a region named like its
  // place, or a country named like its place, is not repeated ("Zürich, Switzerland").
  QString formattedAddress(const Entry &entry) const;

private:
  struct Key {
    std::uint32_t offset;
    std::uint32_t size;
    Entry entry;
  };
  class Parser;

  void addName(std::vector<Key> &index, std::string_view utf8, Entry entry);
  void sortIndex(std::vector<Key> &index) const;
  std::pair<std::vector<Key>::const_iterator, std::vector<Key>::const_iterator>
  lookup(const std::vector<Key> &index, std::string_view key) const;
  std::string_view keyText(const Key &key) const;

  QByteArray m_data; // the file; place names point into it
  std::vector<Country> m_countries;
  std::vector<Region> m_regions;
  std::vector<Place> m_places;
  std::string m_keys; // folded names, back to back
  std::vector<Key> m_names;
  std::vector<Key> m_qualifiers;
  int m_maximumNameWords = 0;
};

} // namespace mapservice

#endif
