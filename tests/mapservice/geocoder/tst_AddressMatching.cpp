/*
 * Feeds written addresses to AddressMatcher and compares the places it returns with expected
 * names, coordinates and counts. One matcher over the built-in gazetteer is made before the first
 * test and shared by the rest, which reach it through a small helper. Two tables cover addresses
 * that must be found and addresses that must yield nothing. The remaining tests look at the list
 * itself: its order, its length, repeated names, and the time taken by a very long input.
 */
#include "mapservice/geocoder/AddressMatcher.h"
#include "mapservice/geocoder/Gazetteer.h"

#include <QtTest>

#include "support/HangGuard.h"

using mapservice::AddressMatcher;
using mapservice::GeocodeMatch;
using mapservice::Gazetteer;

// Addresses as people write them, read against the real gazetteer.
class TestAddressMatching : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void bestMatch_data();
  void bestMatch();
  void unknownPlaces_data();
  void unknownPlaces();
  void ambiguousNameListsSeveralPlacesBestFirst();
  void listsAtMostTheRequestedNumber();
  void placesOfTheSameNameInOneRegionAreListedOnce();
  void aPlaceAtTheEndOfAVeryLongPartIsFound();

private:
  // The default of 5 cuts the list, so tests that count or search many matches pass a larger
  // maximum.
  QVector<GeocodeMatch> match(const QString &address, int maximum = 5) const {
    return m_matcher->match(address, maximum);
  }
  // Null until initTestCase() has run; match() uses it without a check.
  std::unique_ptr<AddressMatcher> m_matcher;
};

// QtTest calls this once before the tests and skips them if it fails, so a gazetteer that cannot
// be loaded gives one failure here instead of a null matcher in each test.
void TestAddressMatching::initTestCase() {
  const auto gazetteer = Gazetteer::builtIn();
  QVERIFY(gazetteer);
  m_matcher = std::make_unique<AddressMatcher>(gazetteer);
}

// Each row gives the address, the text of the first match, its approximate position and the exact
// number of matches. Rows with -1 fix just the first match and leave the rest of the list open.
void TestAddressMatching::bestMatch_data() {
  QTest::addColumn<QString>("address");
  QTest::addColumn<QString>("formatted");
  QTest::addColumn<double>("latitude");
  QTest::addColumn<double>("longitude");
  QTest::addColumn<int>("count"); // -1: any

  const QString lyon = QStringLiteral("Lyon, Auvergne-Rhône-Alpes, France");
  QTest::newRow("city") << "Lyon" << lyon << 45.748 << 4.847 << 1;
  QTest::newRow("lower case with country") << "lyon, france" << lyon << 45.748 << 4.847 << 1;
  QTest::newRow("upper case") << "LYON" << lyon << 45.748 << 4.847 << 1;
  QTest::newRow("country code") << "Lyon, FR" << lyon << 45.748 << 4.847 << 1;
  // Street and postal code name no place, yet they must not spoil the match on the city. The same
  // street without a city is expected to find nothing, as a row of unknownPlaces_data() shows.
  QTest::newRow("street, postal code, city, country")
      << "12 rue Mercière, 69002 Lyon, France" << lyon << 45.748 << 4.847 << 1;
  QTest::newRow("postal code after the city") << "Lyon 69002" << lyon << 45.748 << 4.847 << 1;
  QTest::newRow("accented") << "Zürich" << "Zürich, Switzerland" << 47.367 << 8.55 << -1;
  QTest::newRow("without accent") << "Zurich" << "Zürich, Switzerland" << 47.367 << 8.55 << -1;
  QTest::newRow("tilde") << "São Paulo" << "São Paulo, Brazil" << -23.548 << -46.636 << -1;
  QTest::newRow("tilde dropped") << "Sao Paulo" << "São Paulo, Brazil" << -23.548 << -46.636 << -1;
  // The state is itself called New York, so a count of 1 also demands that it is not listed beside
  // the city.
  QTest::newRow("state code") << "New York, NY" << "New York City, New York, United States" << 40.714 << -74.006 << 1;
  // Without a comma, the city, the state code and the postal code all stand in one part, and the
  // matcher has to separate them itself.
  QTest::newRow("state code without comma") << "New York NY 10001" << "New York City, New York, United States"
                                            << 40.714 << -74.006 << 1;
  QTest::newRow("Springfield, IL") << "Springfield, IL" << "Springfield, Illinois, United States" << 39.80 << -89.64 << 1;
  QTest::newRow("state name") << "Paris, Texas" << "Paris, Texas, United States" << 33.661 << -95.556 << 1;
  QTest::newRow("province code") << "Toronto, ON" << "Toronto, Ontario, Canada" << 43.70 << -79.42 << 1;
  // The full stops split the code into single letters, which must still be read together as the
  // district's code.
  QTest::newRow("letters apart") << "Washington, D.C." << "Washington, District of Columbia, United States"
                                 << 38.895 << -77.036 << 1;
  QTest::newRow("hyphenated saint") << "St Etienne" << "Saint-Étienne, Auvergne-Rhône-Alpes, France" << 45.434 << 4.39 << -1;
  QTest::newRow("one-word street") << "Hauptstraße 5, 10117 Berlin, Germany" << "Berlin, State of Berlin, Germany" << 52.524 << 13.411 << 1;
  // The part before the city must neither replace the city as the answer nor add a second match.
  QTest::newRow("district before the city") << "Montmartre, Paris, France" << "Paris, Île-de-France, France"
                                            << 48.853 << 2.349 << 1;
  // "Cedex 02" qualifies nothing that is known and is dropped. A qualifier that is known but
  // contradicts the place is treated differently: "Paris, Germany" must find nothing.
  QTest::newRow("unknown qualifier ignored") << "Lyon Cedex 02, France" << lyon << 45.748 << 4.847 << 1;
  QTest::newRow("country") << "France" << "France" << 46.6 << 2.45 << -1;
  QTest::newRow("country in its own language") << "Deutschland" << "Germany" << 51.1 << 10.4 << 1;
  QTest::newRow("country alias") << "USA" << "United States" << 39.5 << -99.1 << -1;
  QTest::newRow("known street name ruled out") << "Broadway, New York, NY" << "New York City, New York, United States"
                                               << 40.714 << -74.006 << 1;
  QTest::newRow("region") << "Texas" << "Texas, United States" << 31.3 << -97.3 << -1;
  QTest::newRow("region with country") << "Bavaria, Germany" << "Bavaria, Germany" << 48.9 << 11.4 << 1;
}

void TestAddressMatching::bestMatch() {
  QFETCH(QString, address);
  QFETCH(QString, formatted);
  QFETCH(double, latitude);
  QFETCH(double, longitude);
  QFETCH(int, count);
  const QVector<GeocodeMatch> matches = match(address);
  // Stops the test before front() is called, which is undefined on an empty list.
  QVERIFY2(!matches.isEmpty(), qPrintable(address));
  QCOMPARE(matches.front().formattedAddress, formatted);
  // Region and country centres are medians and centroids: a degree's tolerance covers them.
  QVERIFY2(qAbs(matches.front().latitude - latitude) < 1.0 && qAbs(matches.front().longitude - longitude) < 1.0,
           qPrintable(QStringLiteral("%1, %2").arg(matches.front().latitude).arg(matches.front().longitude)));
  if (count >= 0)
    QCOMPARE(matches.size(), count);
}

// These addresses must give an empty list rather than a nearest guess: names that are not known,
// known places under a country or state they do not belong to, and input with no place name in it.
void TestAddressMatching::unknownPlaces_data() {
  QTest::addColumn<QString>("address");
  QTest::newRow("unknown name") << "Xqzzyvork";
  QTest::newRow("known place, wrong country") << "Paris, Germany";
  QTest::newRow("known place, wrong state") << "Springfield, AK";
  QTest::newRow("street only") << "12 rue Mercière";
  QTest::newRow("postal code only") << "69002";
  QTest::newRow("punctuation only") << ", ; ,";
}

void TestAddressMatching::unknownPlaces() {
  QFETCH(QString, address);
  QVERIFY(match(address).isEmpty());
}

void TestAddressMatching::ambiguousNameListsSeveralPlacesBestFirst() {
  // Twenty is well above the eight matches required below, so the default limit of 5 cannot hide
  // any of the places looked for.
  const QVector<GeocodeMatch> matches = match(QStringLiteral("Paris"), 20);
  QVERIFY(matches.size() >= 8);
  QCOMPARE(matches.front().formattedAddress, QStringLiteral("Paris, Île-de-France, France"));
  // Holds everything after the first match. The order of these is left open; the test asks just
  // that the named places are among them.
  QStringList rest;
  for (int i = 1; i < matches.size(); ++i)
    rest << matches[i].formattedAddress;
  for (const char *state : {"Texas", "Tennessee", "Kentucky", "Illinois"})
    QVERIFY2(rest.contains(QStringLiteral("Paris, %1, United States").arg(QLatin1String(state))), qPrintable(rest.join('|')));
  QVERIFY(rest.contains(QStringLiteral("Paris, Ontario, Canada")));
}

// Equal sizes show both that the list is cut and that it is filled: "Paris" has at least eight
// matches, so a limit of 5 must give five and a limit of 1 just the best.
void TestAddressMatching::listsAtMostTheRequestedNumber() {
  QCOMPARE(match(QStringLiteral("Paris"), 5).size(), 5);
  QCOMPARE(match(QStringLiteral("Paris"), 1).size(), 1);
  QCOMPARE(match(QStringLiteral("Springfield"), 3).size(), 3);
}

void TestAddressMatching::placesOfTheSameNameInOneRegionAreListedOnce() {
  // With room for ten matches, a result of one cannot come from the limit; it has to come from
  // merging places that would read the same.
  const QVector<GeocodeMatch> matches = match(QStringLiteral("Florence, NJ"), 10);
  QCOMPARE(matches.size(), 1);
  QCOMPARE(matches.front().formattedAddress, QStringLiteral("Florence, New Jersey, United States"));
}

// A part of many words that name nothing is narrowed to its known run of words in time that grows
// with its length, not with its cube (a pasted page of text once froze the window for minutes).
void TestAddressMatching::aPlaceAtTheEndOfAVeryLongPartIsFound() {
  QString words;
  // Two letters vary, so the words repeat after 26 * 26 = 676: i = 0 gives "qzaa" and i = 27 gives
  // "qzbb". There is no comma, so all 20,000 words and the city after them form one part of about
  // 100,000 characters.
  for (int i = 0; i < 20000; ++i)
    words += QStringLiteral("qz%1%2 ").arg(QChar(QLatin1Char('a' + i % 26)), QChar(QLatin1Char('a' + i / 26 % 26)));
  // Created before the match so that its 30 seconds cover the call. Work growing with the cube of
  // the length would take some 8,000,000,000,000 steps for 20,000 words.
  const HangGuard guard("matching a part of 20,000 words", std::chrono::seconds(30));
  const QVector<GeocodeMatch> found = match(words + QStringLiteral("new york ny"));
  // value(0) returns an empty match if nothing was found, so the comparison fails cleanly instead
  // of reading past the end.
  QCOMPARE(found.value(0).formattedAddress, QStringLiteral("New York City, New York, United States"));
}

// Matching returns its result directly and needs no event loop, so no application object is
// created.
QTEST_APPLESS_MAIN(TestAddressMatching)
#include "tst_AddressMatching.moc"

