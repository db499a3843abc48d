// The byte-scanning parsers of polygon files give what the line-by-line parsers they replace gave
// (ReferencePolygonParsers.h), bit for bit: on the fuzzers' seeds, on hostile generated documents
// and on large files crossing many read pieces; and their number conversions give what the
// framework's byte-array conversions give.

#include <QtTest>

#include <QBuffer>
#include <QDir>

#include <cstring>
#include <limits>
#include <random>
#include <string_view>

#include "ReferencePolygonParsers.h"
#include "views/ZelvaneMapsView/scene/CsvPolygonRings.h"
#include "views/ZelvaneMapsView/scene/PolyFileSections.h"
#include "views/ZelvaneMapsView/scene/PolygonFileLines.h"
#include "views/ZelvaneMapsView/scene/PolygonFileNumbers.h"

namespace {

// Rings as bytes: sizes and the floats' bits, so that -0 and 0 differ.
void appendRings(QByteArray &out, const std::vector<std::vector<dov::Coord>> &rings) {
  // The ring count and each ring's size come before raw vertex bytes, which may themselves contain
  // ':' or a newline. The sizes keep two different groupings of the same vertices from giving
  // equal output.
  out += "rings " + QByteArray::number(qulonglong(rings.size())) + '\n';
  for (const auto &ring : rings) {
    out += QByteArray::number(qulonglong(ring.size())) + ':';
    out.append(reinterpret_cast<const char *>(ring.data()),
               static_cast<int>(ring.size() * sizeof(dov::Coord)));
    out += '\n';
  }
}

// Percent-encoding keeps a newline inside a name apart from the newline that ends the entry: a
// polygon named "A\n" is written as "name A%0A". The order of polygons and rings counts as part of
// the outcome.
QByteArray polyOutcome(const std::vector<dov::PolyFilePolygon> &polygons) {
  QByteArray out;
  for (const dov::PolyFilePolygon &polygon : polygons) {
    out += "name " + QByteArray::fromStdString(polygon.name).toPercentEncoding() + '\n';
    appendRings(out, polygon.rings);
  }
  return out;
}

QByteArray csvOutcome(const std::vector<std::vector<dov::Coord>> &rings) {
  QByteArray out;
  appendRings(out, rings);
  return out;
}

// Takes the bytes by value because QBuffer needs a modifiable array that outlives it. That copy
// dies on return, so the result of `parse` must own its data. The buffer is opened without the
// Text flag, so "\r\n" reaches the parsers unchanged.
template <typename Parse> auto parseBytes(QByteArray bytes, Parse parse) {
  QBuffer input(&bytes);
  input.open(QIODevice::ReadOnly);
  return parse(input);
}

QByteArray newPolyOutcome(const QByteArray &bytes) {
  return polyOutcome(parseBytes(bytes, [](QIODevice &input) {
    dov::PolygonFileLines lines(input);
    return dov::readPolyFileSections(lines);
  }));
}

QByteArray referencePolyOutcome(const QByteArray &bytes) {
  return polyOutcome(parseBytes(bytes, reference::polyFileSections));
}

QByteArray newCsvOutcome(const QByteArray &bytes) {
  return csvOutcome(parseBytes(bytes, [](QIODevice &input) {
    dov::PolygonFileLines lines(input);
    return dov::readCsvPolygonRings(lines);
  }));
}

QByteArray referenceCsvOutcome(const QByteArray &bytes) {
  return csvOutcome(parseBytes(bytes, reference::csvPolygonRings));
}

// Cuts to 400 bytes before encoding, so a message stays short, but the differing spot may lie
// beyond the cut. Spaces, tabs, points and signs stay readable, while a NUL shows as %00.
QByteArray shown(const QByteArray &bytes) {
  return bytes.left(400).toPercentEncoding(" .+-\t", "");
}

// Empty when both parsers give the same for `bytes` read as either kind of file; else what differs.
QByteArray disagreement(const QByteArray &bytes) {
  // Each input goes through both kinds of parser, whichever kind it was made for, so a CSV
  // document also serves as a malformed .poly file. A .poly difference is returned first and hides
  // a CSV one.
  if (newPolyOutcome(bytes) != referencePolyOutcome(bytes)) {
    return ".poly parsers differ on: " + shown(bytes);
  }
  if (newCsvOutcome(bytes) != referenceCsvOutcome(bytes)) {
    return "CSV parsers differ on: " + shown(bytes);
  }
  return {};
}

// Number-like and other text that probes every rule of the conversions: signs, points, exponents
// at and beyond the double and float ranges, special words, hexadecimal floats, separators and
// bytes the conversions might take for white space.
class HostileText {
public:
  // A fixed seed repeats the same texts within one build. Another compiler or standard library may
  // draw others, since neither the order of operands nor the library's distributions are fixed by
  // the language.
  explicit HostileText(unsigned seed) : random(seed) {}

  QByteArray number() {
    // Several entries sit on either side of a rounding border. As doubles, 2e-324 rounds to zero
    // and 3e-324 to the smallest subnormal; as floats, 3.4028235e38 rounds to the largest finite
    // value and 3.4028236e38 lies past it, while 7e-46 falls just under half the smallest
    // subnormal. The long exponent in 1e0000000000000000000001 still means 10.
    static const char *const special[] = {"nan",
                                          "inf",
                                          "+inf",
                                          "-inf",
                                          "+nan",
                                          "-nan",
                                          "Inf",
                                          "NaN",
                                          "infinity",
                                          "0x1p3",
                                          "1_0",
                                          "1,5",
                                          ".",
                                          "-",
                                          "+",
                                          "e5",
                                          "1e",
                                          "1e+",
                                          ".e1",
                                          "5.",
                                          "-.5",
                                          "+.5",
                                          "00.5e0",
                                          "1e400",
                                          "-1e400",
                                          "1e-400",
                                          "-1e-400",
                                          "2e-324",
                                          "3e-324",
                                          "4e-320",
                                          "0e-400",
                                          "-0",
                                          "-0.0e-999",
                                          "3.4028235e38",
                                          "3.4028236e38",
                                          "-3.5e38",
                                          "1e-45",
                                          "7e-46",
                                          "1.17549435e-38",
                                          "2e38",
                                          "1e39",
                                          "90",
                                          "-90",
                                          "89.999",
                                          "1e0000000000000000000001",
                                          "0.00000000000000000001e-305",
                                          "123456789012345678901234567890",
                                          "1e999999999999999999"};
    // Half of the draws, 3 to 5, fall through to composedNumber(); the table and the two printed
    // forms get a sixth each.
    switch (pick(6)) {
    case 0:
      return special[pick(std::size(special))];
    case 1: {
      char text[64];
      // 17 significant digits are enough to identify any double exactly, so a parser that is off
      // by one bit shows up. The other form, %a, writes a hexadecimal float.
      std::snprintf(text, sizeof text, pick(2) ? "%.17g" : "%a", randomDouble());
      return text;
    }
    case 2: {
      char text[64];
      // Nine significant digits identify any float. The %.6E form keeps only seven and writes a
      // capital E.
      std::snprintf(text, sizeof text, pick(2) ? "%.9g" : "%.6E",
                    static_cast<double>(static_cast<float>(randomDouble())));
      return text;
    }
    default:
      return composedNumber();
    }
  }

  QByteArray separator() {
    static const char *const separators[] = {" ",  "  ", "\t",   " \t ", "\r",
                                             "\v", "\f", "\xa0", "\x85", ""};
    // The NUL needs the constructor taking a count, as the one taking a C string would stop at it
    // and give an empty array.
    return pick(12) == 0 ? QByteArray(1, '\0')
                         : QByteArray(separators[pick(std::size(separators))]);
  }

  QByteArray token() {
    // The integers lie at the 32-bit limits: 4294967295 is the largest unsigned value and
    // 4294967296 one too many; 2147483648 is one above the signed range, -2147483648 its lowest
    // value and -2147483649 one below.
    static const char *const words[] = {"END",         "area",    "!2",         "1",
                                        "+1",          "-0",      "0",          "4294967295",
                                        "4294967296",  "-1",      "2147483648", "-2147483648",
                                        "-2147483649", "polygon", "\xc3\xa9",   "0x10"};
    switch (pick(5)) {
    case 0:
      return words[pick(std::size(words))];
    case 1: {
      QByteArray bytes;
      // Gives one to four bytes of any value, newline included, so a single token can split its
      // line in two.
      for (int i = pick(4); i >= 0; --i) {
        bytes += static_cast<char>(pick(256));
      }
      return bytes;
    }
    default:
      return number();
    }
  }

  QByteArray lineEnd() {
    // The plain newline is repeated to weight it: three draws in seven.
    static const char *const ends[] = {"\n", "\n", "\n", "\r\n", " \n", "\t\n", " \r\n"};
    return ends[pick(std::size(ends))];
  }

  QByteArray polyLine() {
    static const char *const structure[] = {"END\n", "END\r\n", "1\n", " 2 \n", "!3\n",
                                            "\n",    "name\n",  "",    "+7\n",  "-1\n"};
    // A quarter of the lines come from the fixed structure, since random tokens alone would seldom
    // form the names, ring numbers and END lines that lead a parser into its deeper states.
    if (pick(4) == 0) {
      return structure[pick(std::size(structure))];
    }
    QByteArray line = pick(2) ? separator() : QByteArray();
    // Gives one to four tokens; the last, at i == 0, gets no separator here.
    for (int i = pick(4); i >= 0; --i) {
      line += token() + (i ? separator() : QByteArray());
    }
    return line + (pick(3) ? QByteArray() : separator()) + lineEnd();
  }

  QByteArray csvLine() {
    // One line in six is a .poly line, which serves as a malformed row.
    if (pick(6) == 0) {
      return polyLine();
    }
    // Two ids in three are 0 to 3, so equal ids often follow one another and also come back after
    // a different one.
    const QByteArray id = pick(3) ? QByteArray::number(int(pick(4))) : token();
    QByteArray line = id + '\t' + around(number()) + '\t' + around(number());
    if (pick(10) == 0) {
      line += '\t' + token();
    }
    return line + lineEnd();
  }

  QByteArray document(bool csv) {
    QByteArray bytes;
    for (int i = pick(40); i >= 0; --i) {
      bytes += csv ? csvLine() : polyLine();
    }
    return bytes;
  }

private:
  // `count` must be at least 1, as 0 - 1 would wrap round to the largest size. Used as a
  // condition, pick(n) is true n - 1 times in n: pick(3) holds in two cases of three.
  std::size_t pick(std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
  }

  // Any double but NaN and infinities, most of them of the size coordinates have.
  double randomDouble() {
    // One value in four is made from 64 random bits, which spreads it over the whole range of
    // exponents, subnormals included. The few patterns that are NaN or infinite become 0.5.
    if (pick(4) == 0) {
      const std::uint64_t bits = random() ^ (std::uint64_t(random()) << 32);
      double value;
      std::memcpy(&value, &bits, sizeof value);
      return std::isfinite(value) ? value : 0.5;
    }
    return std::uniform_real_distribution<double>(-200, 200)(random);
  }

  // May give no digits at all, which is how composedNumber() arrives at texts such as "." or
  // "1e+".
  QByteArray digits(std::size_t most) {
    QByteArray text;
    for (std::size_t i = pick(most + 1); i > 0; --i) {
      text += static_cast<char>('0' + pick(10));
    }
    return text;
  }

  QByteArray composedNumber() {
    static const char *const signs[] = {"", "", "", "-", "+", "--", "+-"};
    static const char *const exponents[] = {"",      "",      "",     "e",    "E",
                                            "e+",    "e-",    "e308", "e309", "e-308",
                                            "e-324", "e-325", "E38",  "e-45", "e-46"};
    // One time in eight the limit rises from 6 digits to 40, far more than a double can hold, to
    // test rounding of long texts.
    QByteArray text = signs[pick(std::size(signs))] + digits(pick(8) ? 6 : 40);
    if (pick(2)) {
      text += '.' + digits(pick(8) ? 8 : 40);
    }
    text += exponents[pick(std::size(exponents))];
    // Completes an open exponent with up to three digits: "-12.5" with "e-" and "308" gives
    // "-12.5e-308", and "e999" is possible. A text that is only a sign also ends here and gets its
    // digits now.
    if (text.endsWith('e') || text.endsWith('E') || text.endsWith('+') || text.endsWith('-')) {
      text += digits(3);
    }
    return text;
  }

  QByteArray around(const QByteArray &text) {
    return (pick(4) ? QByteArray() : separator()) + text + (pick(4) ? QByteArray() : separator());
  }

  // Every draw advances this state, so adding or removing one changes all the texts after it.
  std::mt19937 random;
};

// Any two NaNs count as equal, whatever their bits. Other values are compared bitwise, because ==
// would take 0 and -0 for the same.
bool sameDouble(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// Each slot that draws text starts its own generator from a fixed seed, so running one slot alone
// tests the same texts as running them all.
class TestPolygonParsersAgree : public QObject {
  Q_OBJECT

private slots:
  void conversionsAgreeWithTheFramework() {
    HostileText hostile(12);
    QByteArrayList texts = {"", " ", "\t", QByteArray(1, '\0')};
    for (int i = 0; i < 200000; ++i) {
      QByteArray text = i % 3 ? hostile.number() : hostile.token();
      // As 3 and 5 share no factor, both numbers and tokens get wrapped in separators.
      if (i % 5 == 0) {
        text = hostile.separator() + text + hostile.separator();
      }
      texts << text;
    }
    for (const QByteArray &text : texts) {
      // The size is passed explicitly because a text may contain NULs.
      const std::string_view view(text.constData(), std::size_t(text.size()));
      bool ok = false;
      const double expected = text.toDouble(&ok);
      const dov::TextNumber number = dov::textToDouble(view);
      // The values must match even where both report no number, so what textToDouble() returns on
      // failure is checked too.
      QVERIFY2(number.ok == ok && sameDouble(number.value, expected),
               "toDouble of " + shown(text) + ": " + QByteArray::number(expected, 'g', 17) +
                   (ok ? "" : " (no number)") + ", read " +
                   QByteArray::number(number.value, 'g', 17) + (number.ok ? "" : " (no number)"));
      const QByteArray trimmed = text.trimmed();
      QVERIFY2(dov::textToInt(view) == trimmed.toInt(), "toInt of " + shown(text));
      // Only `ok` matters here; the converted value is dropped.
      trimmed.toUInt(&ok, 10);
      QVERIFY2(dov::isUnsignedText(view) == ok, "toUInt of " + shown(text));
    }
  }

  // Seeds of the readers' fuzzers: the folder of the parsers' own targets, and that of the readers
  // by file name, whose seeds carry five bytes of settings before the file.
  void parsersAgreeOnTheFuzzSeeds() {
    int seeds = 0;
    for (const char *folder : {"/fuzz/polygons/corpus", "/fuzz/polygonfiles/corpus"}) {
      const QDir dir(QStringLiteral(DOV_SOURCE_DIR) + folder);
      for (const QFileInfo &info : dir.entryInfoList(QDir::Files)) {
        QFile file(info.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Every seed is tried whole and without its first five bytes, so the loop need not know
        // which folder it came from. A file of five bytes or fewer gives an empty second document.
        for (const QByteArray &content : {bytes, bytes.mid(5)}) {
          const QByteArray fault = disagreement(content);
          QVERIFY2(fault.isEmpty(), qPrintable(info.fileName() + ": " + fault));
        }
        ++seeds;
      }
    }
    // A missing or empty folder yields no files and would pass unnoticed; this count makes that a
    // failure.
    QVERIFY(seeds >= 8);
  }

  void parsersAgreeOnHostileDocuments() {
    HostileText hostile(2024);
    for (int i = 0; i < 30000; ++i) {
      const QByteArray document = hostile.document(i % 2);
      const QByteArray fault = disagreement(document);
      QVERIFY2(fault.isEmpty(), fault.constData());
    }
  }

  // Files of many read pieces: lines run across the pieces' borders.
  void parsersAgreeOnLargeFiles() {
    HostileText hostile(7);
    QByteArray poly;
    QByteArray csv;
    // Only the .poly text is measured against 3 MiB; the CSV text grows along with it, with one
    // row per vertex and the polygon's number as id.
    for (int polygon = 0; poly.size() < 3 * 1024 * 1024; ++polygon) {
      poly += "polygon " + QByteArray::number(polygon) + "\n1\n";
      for (int vertex = 0; vertex < 500; ++vertex) {
        poly += "   " + hostile.number() + "   " + hostile.number() + '\n';
        csv += QByteArray::number(polygon) + '\t' + hostile.number() + '\t' + hostile.number() +
               "\r\n";
      }
      poly += "END\n";
    }
    // Unlike in disagreement(), each text is read only as its own kind.
    QCOMPARE(newPolyOutcome(poly), referencePolyOutcome(poly));
    QCOMPARE(newCsvOutcome(csv), referenceCsvOutcome(csv));
  }
};

// Runs without a GUI application, so this test needs no display.
QTEST_GUILESS_MAIN(TestPolygonParsersAgree)
#include "tst_PolygonParsersAgree.moc"
