/*
 * Exercises the DataSet record: typed set and get, key order, copying, equality, and the text form
 * that toString writes and fromString reads. everyType builds one record full of boundary values,
 * which the round-trip and truncation slots share; the other slots build their own data, so no
 * slot depends on another. Malformed input is table-driven: the slot ending in _data fills the
 * rows, and Qt Test runs its partner once for each row.
 */
#include "dovrel/core/DataSet.h"

#include <QtTest>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace dov;

namespace {

// A record holding one value of every stored type, with the awkward values of each.
DataSet everyType() {
  DataSet inner;
  inner.set("zoom", 1.25);
  // Together with d and middle this makes four levels of records, the innermost one empty.
  inner.set("empty", DataSet());
  DataSet middle;
  middle.set("inner", inner);
  middle.set("name", "camera \"main\"");

  std::string allBytes;
  // The counter is an int because a char could not reach 256. The result holds a zero byte, so
  // code that treats it as a C string would cut it at the start.
  for (int c = 0; c < 256; ++c)
    allBytes += static_cast<char>(c);

  DataSet d;
  d.set("flag", true);
  // The magnitude of INT_MIN is one more than INT_MAX, so a reader that parses the digits first
  // and negates afterwards would overflow. LLONG_MIN below has the same trap.
  d.set("int", INT_MIN);
  d.set("unsigned", UINT_MAX);
  d.set("long long", LLONG_MIN);
  d.set("double", 0.1);
  // The smallest positive double, which a reader that flushes subnormal numbers would turn into 0.
  d.set("tiny", std::numeric_limits<double>::denorm_min());
  d.set("huge", -std::numeric_limits<double>::max());
  // The operator == cannot tell -0.0 from 0.0, so the sign is easily lost unnoticed.
  d.set("negative zero", -0.0);
  d.set("infinite", std::numeric_limits<double>::infinity());
  d.set("float", 3.3f);
  d.set("text", std::string("quote \" backslash \\ newline \n tab \t end"));
  d.set("bytes", allBytes);
  // Characters of two, three and four bytes in UTF-8.
  d.set("utf8", std::string("Gen\xc3\xa8ve \xe2\x82\xac \xf0\x9f\x97\xba"));
  // Four ways to be invalid: a lead byte without its continuation, an encoded surrogate, a code
  // point above U+10FFFF, and a byte that UTF-8 does not use.
  d.set("not utf8", std::string("\xc3(\xed\xa0\x80\xf4\x90\x80\x80\xff"));
  d.set("", std::string("empty key"));
  d.set("key \"with\"\nlines", 1);
  d.set("coord", Coord(1.5f, -2e-8f, 3e30f));
  d.set("size", Size(1, 2, 0.3f));
  d.set("color", Color(0, 128, 255, 7));
  d.set("nested", middle);
  // std::vector<bool> packs its elements and hands out proxies instead of references, so it cannot
  // be handled quite like the other lists.
  d.set("bools", std::vector<bool>{true, false, true});
  d.set("ints", std::vector<int>{INT_MAX, -1, 0});
  d.set("unsigneds", std::vector<unsigned>{0, 1});
  d.set("long longs", std::vector<long long>{LLONG_MAX});
  d.set("doubles", std::vector<double>{1e-300, 2.5, 1.0 / 3});
  d.set("floats", std::vector<float>{0.1f, -1e-38f});
  // These elements contain the separators of the list syntax and would be split wrongly if the
  // reader looked for commas or brackets inside quotes.
  d.set("strings", std::vector<std::string>{"a, b", "", "]\"["});
  d.set("coords", std::vector<Coord>{Coord(1, 2, 3), Coord()});
  d.set("sizes", std::vector<Size>{Size(4, 5, 6)});
  d.set("colors", std::vector<Color>{Color(1, 2, 3, 4), Color()});
  // With no element to go by, the list can be recognised as one of doubles only by its written
  // type.
  d.set("no doubles", std::vector<double>());
  return d;
}

} // namespace

class TestDataSet : public QObject {
  Q_OBJECT
private slots:
  void getIsStrictAboutTypes();
  void setKeepsOrderAndReplacesInPlace();
  void nestedRecordsAreCopies();
  void equalityNeedsSameOrder();
  void textRoundTripKeepsEveryValue();
  void textFormIsStable();
  void doublesAndFloatsReadBackBitExact();
  void nanReadsBackAsNan();
  void nestingIsBounded();
  void everyTruncatedTextIsRefused();
  void malformedTextIsRefused_data();
  void malformedTextIsRefused();
};

void TestDataSet::getIsStrictAboutTypes() {
  DataSet d;
  d.set("viewType", 2);
  // In C++ a string literal converts to bool more readily than to std::string, so reading this
  // back as text also shows that it was not stored as a flag.
  d.set("label", "road");
  int i = 0;
  QVERIFY(d.get("viewType", i));
  QCOMPARE(i, 2);
  // The variables start with values that differ from the stored one, so a failed get that wrote to
  // them would be noticed.
  double x = -1;
  QVERIFY(!d.get("viewType", x)); // an int is not read as a double
  QCOMPARE(x, -1.0);
  unsigned u = 9;
  QVERIFY(!d.get("viewType", u));
  QCOMPARE(u, 9u);
  std::string s;
  QVERIFY(d.get("label", s));
  QCOMPARE(s, std::string("road"));
  DataSet nested;
  nested.set("kept", 1);
  // A failed get must leave a record as it was too, not clear it first.
  QVERIFY(!d.get("label", nested));
  QVERIFY(nested.exist("kept"));
  QVERIFY(!d.get("absent", i));
  QCOMPARE(i, 2);
  QCOMPARE(d.typeName("viewType"), std::string("int"));
  QCOMPARE(d.typeName("absent"), std::string());
}

void TestDataSet::setKeepsOrderAndReplacesInPlace() {
  DataSet d;
  d.set("c", 1);
  d.set("a", 2);
  d.set("b", 3);
  d.set("a", std::string("now text")); // same place, new type
  QCOMPARE(d.keys(), (std::vector<std::string>{"c", "a", "b"}));
  QCOMPARE(d.typeName("a"), std::string("string"));
  QVERIFY(d.remove("c"));
  QVERIFY(!d.remove("c"));
  QVERIFY(!d.exist("c"));
  // Replacing a key keeps its place, but a removed key has lost it: c, a, b becomes a, b and then
  // a, b, c.
  d.set("c", 4);
  QCOMPARE(d.keys(), (std::vector<std::string>{"a", "b", "c"}));
  QCOMPARE(d.size(), std::size_t(3));
}

void TestDataSet::nestedRecordsAreCopies() {
  DataSet inner;
  inner.set("zoom", 2.0);
  DataSet outer;
  outer.set("camera", inner);
  // Changes the source after it was stored; the value read from the copy must still be 2.0.
  inner.set("zoom", 3.0);
  DataSet copy = outer;
  DataSet read;
  QVERIFY(copy.get("camera", read));
  double zoom = 0;
  QVERIFY(read.get("zoom", zoom));
  QCOMPARE(zoom, 2.0);
  // The copy was taken before this change, so the two records must now differ.
  outer.set("camera", inner);
  QVERIFY(copy != outer);
}

void TestDataSet::equalityNeedsSameOrder() {
  DataSet ab, ba;
  ab.set("a", 1);
  ab.set("b", 2);
  ba.set("b", 2);
  ba.set("a", 1);
  QVERIFY(ab != ba);
  // Removing "b" and setting it again moves it behind "a", which gives both records the same
  // order.
  ba.remove("b");
  ba.set("b", 2);
  QVERIFY(ab == ba);
  ba.set("b", 2u);
  QVERIFY(ab != ba); // same number, another type
}

void TestDataSet::textRoundTripKeepsEveryValue() {
  const DataSet original = everyType();
  const std::string text = original.toString();
  DataSet read;
  std::string error;
  QVERIFY2(DataSet::fromString(text, read, &error), error.c_str());
  QVERIFY(read == original);
  QCOMPARE(read.keys(), original.keys());
  // Writing the record again must give the same text, which also catches differences that an
  // equality of values might overlook.
  QCOMPARE(read.toString(), text);
  // Text that is not valid UTF-8 is escaped, so the saved text is always valid UTF-8.
  QVERIFY(QString::fromUtf8(text.data(), int(text.size())).toUtf8() ==
          QByteArray(text.data(), int(text.size())));
  QVERIFY(text.find("Gen\xc3\xa8ve") != std::string::npos); // readable where it can be
}

void TestDataSet::textFormIsStable() {
  DataSet camera;
  camera.set("zoom", 1.25);
  camera.set("center", Coord(1.5f, -2, 0));
  DataSet d;
  d.set("viewType", 2);
  d.set("label", "a \"b\"\n");
  d.set("cameras", camera);
  d.set("shown", std::vector<bool>{true, false});
  d.set("none", DataSet());
  // The exact text is pinned down: keys in the order they were set, two more spaces for each
  // level, an empty record on one line, and whole numbers such as -2 without a decimal point.
  const char *expected = "{\n"
                         "  \"viewType\": int 2,\n"
                         "  \"label\": string \"a \\\"b\\\"\\n\",\n"
                         "  \"cameras\": dataset {\n"
                         "    \"zoom\": double 1.25,\n"
                         "    \"center\": coord (1.5, -2, 0)\n"
                         "  },\n"
                         "  \"shown\": bool[] [true, false],\n"
                         "  \"none\": dataset {}\n"
                         "}";
  QCOMPARE(d.toString(), std::string(expected));
  // Blanks between tokens are free, so a hand-edited record still reads.
  DataSet read;
  // Uses a tab, a CRLF line end, missing blanks and a trailing newline; blanks may follow the
  // record, although other text may not.
  QVERIFY(DataSet::fromString(" {\"viewType\":int\t2 , \"label\" : string \"a \\\"b\\\"\\n\",\r\n"
                              "\"cameras\":dataset{\"zoom\":double 1.25,\"center\":coord(1.5,-2,0)},"
                              "\"shown\":bool[][true,false],\"none\":dataset{ }}\n",
                              read));
  QVERIFY(read == d);
}

void TestDataSet::doublesAndFloatsReadBackBitExact() {
  // The fixed seed gives the same numbers on each run, so a failure can be repeated.
  std::mt19937_64 random(12345);
  std::vector<double> doubles;
  std::vector<float> floats;
  while (doubles.size() < 20000) {
    // Random bits instead of random values reach the whole range of exponents, including very
    // small numbers and infinities.
    const std::uint64_t bits = random();
    double d;
    // memcpy reinterprets the bits without breaking the aliasing rules, as a pointer cast would.
    std::memcpy(&d, &bits, sizeof d);
    float f;
    // Takes bits 16 to 47 of the same random number for the float.
    const auto bits32 = static_cast<std::uint32_t>(bits >> 16);
    std::memcpy(&f, &bits32, sizeof f);
    // NaN is left out because this test compares bits, and a NaN has many bit patterns; it has a
    // test of its own. The two checks are independent, so the lists may differ in length.
    if (!std::isnan(d))
      doubles.push_back(d);
    if (!std::isnan(f))
      floats.push_back(f);
  }
  DataSet d;
  d.set("doubles", doubles);
  d.set("floats", floats);
  DataSet read;
  std::string error;
  QVERIFY2(DataSet::fromString(d.toString(), read, &error), error.c_str());
  std::vector<double> readDoubles;
  std::vector<float> readFloats;
  QVERIFY(read.get("doubles", readDoubles));
  QVERIFY(read.get("floats", readFloats));
  // The sizes must match before memcmp, or it could read past the end of the shorter list.
  QCOMPARE(readDoubles.size(), doubles.size());
  QCOMPARE(readFloats.size(), floats.size());
  // Comparing bytes also tells -0.0 from 0.0.
  QVERIFY(std::memcmp(readDoubles.data(), doubles.data(), doubles.size() * sizeof(double)) == 0);
  QVERIFY(std::memcmp(readFloats.data(), floats.data(), floats.size() * sizeof(float)) == 0);
}

void TestDataSet::nanReadsBackAsNan() {
  DataSet d;
  d.set("x", std::numeric_limits<double>::quiet_NaN());
  d.set("y", std::vector<float>{-std::numeric_limits<float>::quiet_NaN()});
  DataSet read;
  QVERIFY(DataSet::fromString(d.toString(), read));
  double x = 0;
  std::vector<float> y;
  // NaN is not equal even to itself, so isnan is used here, and the records are compared through
  // their text below.
  QVERIFY(read.get("x", x) && std::isnan(x));
  QVERIFY(read.get("y", y) && y.size() == 1 && std::isnan(y[0]));
  QCOMPARE(read.toString(), d.toString());
}

void TestDataSet::nestingIsBounded() {
  // The depth counts the outermost record: nested(1) is "{}", and nested(3) opens two records
  // around an empty one, then adds two closing braces.
  const auto nested = [](int depth) {
    std::string text;
    for (int i = 1; i < depth; ++i)
      text += "{\"n\": dataset ";
    text += "{}";
    text += std::string(std::size_t(depth - 1), '}');
    return text;
  };
  DataSet read;
  std::string error;
  QVERIFY2(DataSet::fromString(nested(DataSet::maxNestingDepth), read, &error), error.c_str());
  // One level more than allowed must fail; the message checked below gives the bound as 64.
  QVERIFY(!DataSet::fromString(nested(DataSet::maxNestingDepth + 1), read, &error));
  QVERIFY2(error.find("nested deeper than 64") != std::string::npos, error.c_str());
  // Far beyond the bound the reader stops at the bound instead of running out of stack.
  QVERIFY(!DataSet::fromString(nested(200000), read, &error));
}

void TestDataSet::everyTruncatedTextIsRefused() {
  const std::string text = everyType().toString();
  DataSet read;
  read.set("untouched", true);
  const DataSet before = read;
  std::string error;
  // Tries each proper prefix, from the empty text to the one that lacks just the final brace.
  for (std::size_t length = 0; length < text.size(); ++length) {
    if (DataSet::fromString(text.substr(0, length), read, &error))
      QFAIL(qPrintable(QString("a text cut at %1 of %2 bytes was accepted")
                           .arg(length)
                           .arg(text.size())));
    // rfind with position 0 looks at the start alone, so this asks whether the message begins with
    // "line ".
    QVERIFY(error.rfind("line ", 0) == 0);
  }
  // A refused text must leave the target as it was, even when many entries were read before the
  // error.
  QVERIFY(read == before);
}

void TestDataSet::malformedTextIsRefused_data() {
  // The text is a QByteArray because one row holds a zero byte. The error column may be a part of
  // the message, since the test searches for it.
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QByteArray>("error");
  QTest::newRow("empty") << QByteArray("") << QByteArray("line 1, column 1: expected \"{\"");
  QTest::newRow("open") << QByteArray("{") << QByteArray("column 2: expected a quoted key");
  QTest::newRow("unquoted key") << QByteArray("{a: int 1}") << QByteArray("column 2: expected a quoted key");
  // Columns count from 1 and point at the token found: the key fills columns 2 to 4, a blank is
  // column 5, and "int" starts at 6.
  QTest::newRow("missing colon") << QByteArray("{\"a\" int 1}") << QByteArray("column 6: expected \":\"");
  QTest::newRow("missing type") << QByteArray("{\"a\": 1}") << QByteArray("column 7: expected a type");
  QTest::newRow("unknown type") << QByteArray("{\"a\": long 1}") << QByteArray("column 7: unknown type \"long\"");
  QTest::newRow("no comma") << QByteArray("{\"a\": int 1 \"b\": int 2}") << QByteArray("column 13: expected \",\" or \"}\"");
  QTest::newRow("trailing comma") << QByteArray("{\"a\": int 1,}") << QByteArray("column 13: expected a quoted key");
  QTest::newRow("duplicate key") << QByteArray("{\"a\": int 1, \"a\": int 2}") << QByteArray("column 14: duplicate key \"a\"");
  QTest::newRow("bad int") << QByteArray("{\"a\": int 1x}") << QByteArray("column 11: malformed number: \"1x\"");
  // One more than the largest 32-bit int.
  QTest::newRow("int range") << QByteArray("{\"a\": int 2147483648}") << QByteArray("number out of range");
  QTest::newRow("negative uint") << QByteArray("{\"a\": uint -1}") << QByteArray("malformed number");
  // 1e39 fits a double but exceeds the largest float, about 3.4e38.
  QTest::newRow("float range") << QByteArray("{\"a\": float 1e39}") << QByteArray("number out of range");
  QTest::newRow("double as int") << QByteArray("{\"a\": int 1.5}") << QByteArray("malformed number");
  QTest::newRow("bool word") << QByteArray("{\"a\": bool yes}") << QByteArray("expected true or false");
  QTest::newRow("bool prefix") << QByteArray("{\"a\": bool trueish}") << QByteArray("expected true or false");
  // The position is that of the opening quote, not of the end of the text where the lack is
  // noticed.
  QTest::newRow("unterminated string") << QByteArray("{\"a\": string \"abc}") << QByteArray("column 14: unterminated string");
  QTest::newRow("raw newline") << QByteArray("{\"a\": string \"a\nb\"}") << QByteArray("line 1, column 16: control character");
  QTest::newRow("unknown escape") << QByteArray("{\"a\": string \"\\q\"}") << QByteArray("unknown escape \\q");
  QTest::newRow("short hex") << QByteArray("{\"a\": string \"\\x4\"}") << QByteArray("\\x needs two hexadecimal digits");
  QTest::newRow("short coord") << QByteArray("{\"a\": coord (1, 2)}") << QByteArray("expected \",\", found \")\"");
  QTest::newRow("colour range") << QByteArray("{\"a\": color (1, 2, 3, 256)}") << QByteArray("colour components range from 0 to 255");
  QTest::newRow("list comma") << QByteArray("{\"a\": int[] [1, 2,]}") << QByteArray("expected a number, found \"]\"");
  QTest::newRow("list of records") << QByteArray("{\"a\": dataset[] []}") << QByteArray("unknown type \"dataset[]\"");
  QTest::newRow("after record") << QByteArray("{} {}") << QByteArray("column 4: unexpected text after the record");
  // The record has 12 characters; the explicit length of 13 keeps the zero byte, at which a plain
  // C string would end.
  QTest::newRow("zero byte") << QByteArray("{\"a\": int 1}\0", 13) << QByteArray("unexpected text after the record");
  // The column starts again on each line: after two blanks, the key, the colon and "double", the
  // number begins at column 15.
  QTest::newRow("line count") << QByteArray("{\n  \"a\": int 1,\n  \"b\": double 1.5.5\n}")
                              << QByteArray("line 3, column 15: malformed number: \"1.5.5\"");
}

void TestDataSet::malformedTextIsRefused() {
  QFETCH(QByteArray, text);
  QFETCH(QByteArray, error);
  DataSet read;
  read.set("untouched", 1);
  std::string message;
  // toStdString copies by length, so the row with the zero byte reaches the reader whole.
  QVERIFY(!DataSet::fromString(text.toStdString(), read, &message));
  QVERIFY2(message.find(error.toStdString()) != std::string::npos, message.c_str());
  // The record set up above must survive the failed read.
  QCOMPARE(read.keys(), std::vector<std::string>{"untouched"});
  QVERIFY(!DataSet::fromString(text.toStdString(), read)); // no error text wanted
}

QTEST_APPLESS_MAIN(TestDataSet)
#include "tst_dataset.moc"
