/*
 * Checks how Gazetteer reads its tab-separated text and answers lookups on it. Most tests parse
 * the same few records, which hold two countries, three regions and three places, and refer to
 * them by their position in the text. Malformed inputs are parsed one by one to compare the exact
 * error message. The last test turns to the built-in data and to loading a file that does not
 * exist.
 */
#include "mapservice/geocoder/Gazetteer.h"

#include <QtTest>

using mapservice::Gazetteer;
using Entry = Gazetteer::Entry;
using Kind = Gazetteer::Kind;

namespace {

// A record belongs to the nearest parent above it, so the order of the lines matters. Positions
// count from 0 through the whole text for each kind: region 1 is Texas and place 1 is the Paris
// below it. Alternative names are separated by "|", and a line without any still ends in a tab,
// because the empty field counts.
const char kSmall[] =
    "# a comment\n"
    "C\tFR\tFRA\tFrance\t46.6\t2.45\tFrench Republic|Frankreich\n"
    "R\t11\tÎle-de-France\t48.8\t2.36\t105\tIDF\n"
    "P\tParis\t48.85341\t2.3488\t114\n"
    "C\tUS\tUSA\tUnited States\t39.5\t-99.1\tUSA\n"
    "R\tTX\tTexas\t31.2\t-97.3\t110\t\n"
    "P\tParis\t33.66094\t-95.55551\t26\n"
    "R\tNY\tNew York\t42.5\t-75.5\t110\t\n"
    "P\tNew York City\t40.71427\t-74.00597\t176\n";

// Parses the text afresh for each caller. A parse error ends the program through qFatal, so the
// tests can use the result without checking for null.
std::shared_ptr<const Gazetteer> small() {
  QString error;
  auto gazetteer = Gazetteer::parse(QByteArray(kSmall), QStringLiteral("small"), &error);
  if (!gazetteer)
    qFatal("%s", qPrintable(error));
  return gazetteer;
}

} // namespace

class TestGazetteer : public QObject {
  Q_OBJECT
private slots:
  void readsRecordsIntoTheirParents();
  void indexesNamesAndAlternatives();
  void qualifiersNameByCodeAndName();
  void formatsAddresses();
  void reportsMalformedFilesWithTheirLine_data();
  void reportsMalformedFilesWithTheirLine();
  void builtInDataIsComplete();
};

void TestGazetteer::readsRecordsIntoTheirParents() {
  const auto g = small();
  QCOMPARE(g->countryCount(), 2);
  QCOMPARE(g->regionCount(), 3);
  QCOMPARE(g->placeCount(), 3);
  QCOMPARE(g->placeName(1), QStringLiteral("Paris"));
  // Records point upwards by index: place 1 leads to region 1, Texas, which leads to country 1,
  // the United States. Region numbers do not start again with each country.
  QCOMPARE(g->region(g->place(1).region).name, QStringLiteral("Texas"));
  QCOMPARE(g->region(g->place(1).region).country, 1);
  QCOMPARE(g->place(2).latitude, 40.71427);
  QCOMPARE(g->place(2).weight, 176);
  QCOMPARE(g->country(0).code3, QStringLiteral("FRA"));
}

void TestGazetteer::indexesNamesAndAlternatives() {
  const auto g = small();
  // Lookup keys are lower case, although the records write "Paris". Both places of that name must
  // come back.
  QCOMPARE(g->named("paris").size(), size_t(2));
  // The inner parentheses keep the commas of the braced list from being taken as separate macro
  // arguments.
  QVERIFY((g->named("frankreich") == std::vector<Entry>{Entry{Kind::Country, 0}}));
  // A city called "... City" is also found without the word; the state keeps its own entry.
  const std::vector<Entry> newYork = g->named("new york");
  // The two entries are the state and New York City. The city is searched for rather than expected
  // at a fixed position, so the order stays open.
  QCOMPARE(newYork.size(), size_t(2));
  QVERIFY(std::find(newYork.begin(), newYork.end(), Entry{Kind::Place, 2}) != newYork.end());
  QVERIFY(g->named("tx").empty()); // codes qualify, they do not name
  QVERIFY(!g->hasName("lyon"));
}

// A qualifier is the text that narrows a place down. For a country both codes, the name and the
// alternatives count; for a region its letter code, name and alternatives do.
void TestGazetteer::qualifiersNameByCodeAndName() {
  const auto g = small();
  const Entry texas{Kind::Region, 1};
  const Entry france{Kind::Country, 0};
  QVERIFY(g->qualifierNames("tx", texas));
  QVERIFY(g->qualifierNames("texas", texas));
  QVERIFY(g->qualifierNames("fr", france));
  QVERIFY(g->qualifierNames("fra", france));
  QVERIFY(g->qualifierNames("french republic", france));
  QVERIFY(g->qualifierNames("idf", Entry{Kind::Region, 0}));
  QVERIFY(!g->qualifierNames("11", Entry{Kind::Region, 0})); // numeric codes are nobody's writing
  QVERIFY(!g->qualifierNames("tx", france));
  // Asks whether the word qualifies anything at all, without naming an entry. "paris" names places
  // but no region or country, so it does not.
  QVERIFY(g->isQualifier("usa"));
  QVERIFY(!g->isQualifier("paris"));
}

void TestGazetteer::formatsAddresses() {
  const auto g = small();
  QCOMPARE(g->formattedAddress({Kind::Place, 0}), QStringLiteral("Paris, Île-de-France, France"));
  QCOMPARE(g->formattedAddress({Kind::Place, 1}), QStringLiteral("Paris, Texas, United States"));
  QCOMPARE(g->formattedAddress({Kind::Region, 1}), QStringLiteral("Texas, United States"));
  QCOMPARE(g->formattedAddress({Kind::Country, 0}), QStringLiteral("France"));
  QCOMPARE(g->formattedAddress({Kind::Place, 2}), QStringLiteral("New York City, New York, United States"));
}

// Messages have the form source, line, reason, with lines counted from 1. A file without any
// country has no single line to blame, so that message carries no number.
void TestGazetteer::reportsMalformedFilesWithTheirLine_data() {
  QTest::addColumn<QByteArray>("data");
  QTest::addColumn<QString>("error");
  QTest::newRow("empty") << QByteArray("# nothing\n") << "f: no countries";
  QTest::newRow("region first") << QByteArray("R\t11\tX\t1\t2\t3\t\n") << "f:1: a region before any country";
  QTest::newRow("place first") << QByteArray("C\tFR\tFRA\tFrance\t1\t2\t\nP\tX\t1\t2\t3\n")
                               << "f:2: a place outside any region";
  QTest::newRow("place of the previous country")
      << QByteArray("C\tFR\tFRA\tFrance\t1\t2\t\nR\t11\tX\t1\t2\t3\t\nC\tDE\tDEU\tGermany\t1\t2\t\nP\tX\t1\t2\t3\n")
      << "f:4: a place outside any region";
  // Decimals need a point: "46,6" is refused rather than read as 46.
  QTest::newRow("bad number") << QByteArray("C\tFR\tFRA\tFrance\t46,6\t2\t\n") << "f:1: bad country coordinates";
  // The final tab is missing here, which leaves six fields, counting the record type, instead of
  // seven.
  QTest::newRow("missing field") << QByteArray("C\tFR\tFRA\tFrance\t46\t2\n") << "f:1: a country needs 7 fields";
  QTest::newRow("unknown record") << QByteArray("\nX\tFR\n") << "f:2: unknown record type";
}

void TestGazetteer::reportsMalformedFilesWithTheirLine() {
  QFETCH(QByteArray, data);
  QFETCH(QString, error);
  QString reported;
  QVERIFY(!Gazetteer::parse(data, QStringLiteral("f"), &reported));
  QCOMPARE(reported, error);
}

void TestGazetteer::builtInDataIsComplete() {
  const auto g = Gazetteer::builtIn();
  QVERIFY(g);
  // Compares the pointers, not the contents: both calls must hand out the same object.
  QVERIFY(g == Gazetteer::builtIn()); // loaded once
  // The counts are lower bounds, so the data may grow without breaking the test, while a truncated
  // file would fail.
  QVERIFY(g->countryCount() >= 240);
  QVERIFY(g->regionCount() >= 3500);
  QVERIFY(g->placeCount() >= 170000);
  QString error;
  QVERIFY(!Gazetteer::load(QStringLiteral("no/such/file.tsv"), &error));
  // Only the path at the front is fixed; the reason after the colon is left open.
  QVERIFY(error.startsWith(QStringLiteral("no/such/file.tsv: ")));
}

QTEST_APPLESS_MAIN(TestGazetteer)
#include "tst_Gazetteer.moc"
