/*
 * Builds the comparison key in two stages: the foldName overloads reduce characters to plain
 * lower-case text with single blanks, and finishWords then rewrites that text word by word. The
 * byte overload handles ASCII itself and passes the whole input to the Unicode overload at the
 * first byte from 0x80 up. Both must therefore treat ASCII characters alike, or one name would get
 * two keys. Letters without a plain spelling stay in the key as UTF-8.
 */
#include "mapservice/geocoder/NameFolding.h"

#include <QString>
#include <QVector>

#include <array>
#include <utility>

namespace mapservice {

namespace {

// These vanish without leaving a blank, so "O'Hara" gives the one word "ohara" and not "o hara".
bool isApostrophe(char32_t c) {
  return c == U'\'' || c == U'`' || c == U'\u2019' || c == U'\u2018' || c == U'\u02bc' ||
         c == U'\u02bb';
}

// Letters that carry no decomposition but that people write without their stroke or ligature.
const char *plainLetters(char32_t c) {
  switch (c) {
  case U'\u00df': return "ss"; // ß
  case U'\u00e6': return "ae"; // æ
  case U'\u0153': return "oe"; // œ
  case U'\u00f8': return "o";  // ø
  case U'\u0142': return "l";  // ł
  case U'\u0111': return "d";  // đ
  case U'\u00f0': return "d";  // ð
  case U'\u00fe': return "th"; // þ
  case U'\u0131': return "i";  // dotless i
  case U'\u0127': return "h";  // ħ
  default: return nullptr;
  }
}

// Compared with whole words that are already folded, so entries must be lower case and free of
// accents and punctuation.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kCanonicalWords{{
    {"saint", "st"}, {"sankt", "st"}, {"sainte", "ste"}, {"mount", "mt"}, {"fort", "ft"}}};

// Turns blank-separated words into the final key: canonical spellings, single letters joined.
std::string finishWords(const std::string &spaced) {
  std::string out;
  out.reserve(spaced.size());
  bool allSingleLetters = true;
  int words = 0;
  size_t pos = 0;
  while (pos < spaced.size()) {
    size_t end = spaced.find(' ', pos);
    if (end == std::string::npos)
      end = spaced.size();
    std::string_view word(spaced.data() + pos, end - pos);
    // A trailing blank puts pos at the end of the text, which ends the loop and keeps that blank
    // out of the key.
    pos = end + 1;
    if (word.empty())
      continue;
    for (const auto &[from, to] : kCanonicalWords) {
      if (word == from) {
        word = to;
        break;
      }
    }
    // Counts bytes, so a lone letter that is still non-ASCII here is longer than one and prevents
    // joining.
    allSingleLetters = allSingleLetters && word.size() == 1;
    if (!out.empty())
      out += ' ';
    out.append(word);
    ++words;
  }
  // "D.C." arrives as "d c " and becomes "dc", while "washington d c" keeps its blanks because one
  // word is longer.
  if (allSingleLetters && words > 1) {
    std::string joined;
    for (char c : out)
      if (c != ' ')
        joined += c;
    return joined;
  }
  return out;
}

void appendBlank(std::string &out) {
  if (!out.empty() && out.back() != ' ')
    out += ' ';
}

} // namespace

std::string foldName(QStringView text) {
  // Folded once more after the decomposition, which makes capitals of some letters that have no
  // folding of their own (İ, ℙ, ᴴ).
  const QString decomposed =
      text.toString().toCaseFolded().normalized(QString::NormalizationForm_KD).toCaseFolded();
  std::string spaced;
  spaced.reserve(static_cast<size_t>(decomposed.size()));
  const QVector<uint> codePoints = decomposed.toUcs4();
  for (uint ucs : codePoints) {
    const char32_t c = ucs;
    // Decomposition has split é into e and a combining accent; dropping the mark leaves the bare
    // letter.
    if (QChar::isMark(ucs) || isApostrophe(c))
      continue;
    // Must come before the letter test, which would accept these letters too and keep them
    // unchanged.
    if (const char *plain = plainLetters(c)) {
      spaced += plain;
    } else if (QChar::isLetterOrNumber(ucs)) {
      if (c < 0x80)
        spaced += static_cast<char>(c);
      else
        spaced += QString::fromUcs4(&ucs, 1).toStdString();
    } else {
      appendBlank(spaced);
    }
  }
  return finishWords(spaced);
}

std::string foldName(std::string_view utf8) {
  std::string spaced;
  spaced.reserve(utf8.size());
  for (char raw : utf8) {
    const auto c = static_cast<unsigned char>(raw);
    if (c >= 0x80)
      return foldName(QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size())));
    if (c >= 'A' && c <= 'Z')
      spaced += static_cast<char>(c - 'A' + 'a');
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
      spaced += static_cast<char>(c);
    else if (c != '\'' && c != '`')
      appendBlank(spaced);
  }
  return finishWords(spaced);
}

} // namespace mapservice
