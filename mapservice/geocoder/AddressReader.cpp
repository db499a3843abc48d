#include "mapservice/geocoder/AddressReader.h"

#include "mapservice/geocoder/Gazetteer.h"
#include "mapservice/geocoder/NameFolding.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <string_view>

namespace mapservice {

namespace {

// Street words of the languages most addresses come in, folded. "st" counts only at the end of a
// part ("Main St"), since at its start it is a saint ("St Louis").
constexpr std::array<std::string_view, 58> kStreetWords{
    "rue",      "avenue", "av",      "ave",     "boulevard", "blvd",   "bd",     "chemin",
    "impasse",  "allee",  "quai",    "cours",   "route",     "rte",    "place",  "square",
    "street",   "road",   "rd",      "lane",    "ln",        "drive",  "dr",     "court",
    "terrace",  "way",    "highway", "hwy",     "parkway",   "pkwy",   "strasse", "str",
    "gasse",    "weg",    "platz",   "via",     "viale",     "piazza", "corso",  "vicolo",
    "largo",    "calle",  "avenida", "avda",    "carrera",   "plaza",  "paseo",  "camino",
    "rua",      "travessa", "praca", "estrada", "straat",    "laan",   "gracht", "plein",
    "ulica",    "ul"};

// Endings of one-word street names ("Hauptstraße", "Drottninggatan", "Kalverstraat").
constexpr std::array<std::string_view, 8> kStreetEndings{"strasse", "str", "gasse", "weg",
                                                         "straat", "gracht", "gatan", "vej"};

bool hasDigit(std::string_view word) {
  return std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isStreetWord(std::string_view word, bool last) {
  if (word == "st")
    return last;
  return std::find(kStreetWords.begin(), kStreetWords.end(), word) != kStreetWords.end();
}

bool hasStreetEnding(std::string_view word) {
  return std::any_of(kStreetEndings.begin(), kStreetEndings.end(), [&](std::string_view ending) {
    return word.size() >= ending.size() + 3 && word.substr(word.size() - ending.size()) == ending;
  });
}

std::vector<std::string> splitWords(const std::string &folded) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < folded.size()) {
    size_t end = folded.find(' ', pos);
    if (end == std::string::npos)
      end = folded.size();
    words.emplace_back(folded, pos, end - pos);
    pos = end + 1;
  }
  return words;
}

std::string joinWords(const std::vector<std::string> &words, size_t first, size_t last) {
  std::string joined;
  for (size_t i = first; i < last; ++i) {
    if (!joined.empty())
      joined += ' ';
    joined += words[i];
  }
  return joined;
}

} // namespace

std::vector<std::string> AddressReader::terms(const QString &address) const {
  static const QRegularExpression separators(QStringLiteral("[,;\\n\\r]"));
  std::vector<std::string> result;
  for (const QString &part : address.split(separators, Qt::SkipEmptyParts))
    addPart(part, result);
  return result;
}

void AddressReader::addPart(const QString &part, std::vector<std::string> &terms) const {
  const std::vector<std::string> allWords = splitWords(foldName(QStringView(part)));
  std::vector<std::string> words;
  bool street = false;
  for (size_t i = 0; i < allWords.size(); ++i) {
    const std::string &word = allWords[i];
    if (hasDigit(word))
      continue; // house numbers and postal codes
    street = street || (allWords.size() > 1 && (isStreetWord(word, i + 1 == allWords.size()) ||
                                                 hasStreetEnding(word)));
    words.push_back(word);
  }
  if (words.empty())
    return;
  const std::string whole = joinWords(words, 0, words.size());
  if (m_gazetteer.hasName(whole)) {
    terms.push_back(whole); // "Plaza Huincul" is a town, not a square
    return;
  }
  if (street)
    return;
  // No run longer than the longest name can be one: a part of n words takes n times that many
  // lookups, not n squared.
  const size_t longestName = static_cast<size_t>(std::max(m_gazetteer.maximumNameWords(), 0));
  for (size_t length = std::min(words.size() - 1, longestName); length > 0; --length) {
    for (size_t first = 0; first + length <= words.size(); ++first) {
      std::string run = joinWords(words, first, first + length);
      if (!m_gazetteer.hasName(run))
        continue;
      terms.push_back(std::move(run));
      if (first + length < words.size())
        terms.push_back(joinWords(words, first + length, words.size()));
      return;
    }
  }
  terms.push_back(whole); // unknown as a name: may still be a code ("NY") or nothing
}

} // namespace mapservice
