/*
 * Runs sample names through both overloads of foldName, the QStringView one and the UTF-8
 * std::string_view one. The folds rows spell out the expected key and hold both overloads to it.
 * The second pair of slots has no expected column: it only demands that the overloads agree on
 * plain ASCII. Qt Test calls the _data slot first and then replays its rows into the slot of the
 * same name.
 */
#include "mapservice/geocoder/NameFolding.h"

#include <QtTest>

using mapservice::foldName;

class TestNameFolding : public QObject {
  Q_OBJECT
private slots:
  void folds_data();
  void folds();
  void asciiFastPathAgreesWithUnicodePath_data();
  void asciiFastPathAgreesWithUnicodePath();
};

void TestNameFolding::folds_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("folded");
  QTest::newRow("case") << "LYON" << "lyon";
  QTest::newRow("accents") << "Zürich" << "zurich";
  QTest::newRow("tilde and cedilla") << "São Gonçalo" << "sao goncalo";
  QTest::newRow("sharp s") << "Straße" << "strasse";
  QTest::newRow("stroke and ligature") << "Łódź Ærøskøbing" << "lodz aeroskobing";
  QTest::newRow("hyphen is a blank") << "Saint-Étienne" << "st etienne";
  // This row and the one before it must end in the same key, so either spelling of the name
  // matches the other.
  QTest::newRow("saint abbreviated") << "St. Etienne" << "st etienne";
  QTest::newRow("apostrophe dropped") << "Côte d’Ivoire" << "cote divoire";
  QTest::newRow("blanks collapsed") << "  New   York\t" << "new york";
  QTest::newRow("letters written apart") << "D.C." << "dc";
  // Blanks vanish between single letters only; between longer words one stays, as in "new york".
  QTest::newRow("letters written apart with blanks") << "U. S. A." << "usa";
  QTest::newRow("punctuation only") << ",.;-" << "";
  QTest::newRow("digits kept") << "69002 Lyon" << "69002 lyon";
  QTest::newRow("other scripts kept") << "Москва" << "москва";
  // Capitals that only their decomposition makes plain letters.
  QTest::newRow("capital i with dot above") << "İnlice" << "inlice";
  QTest::newRow("letterlike capitals") << "ℙℌ ᴴ" << "ph h";
}

void TestNameFolding::folds() {
  QFETCH(QString, text);
  QFETCH(QString, folded);
  QCOMPARE(QString::fromStdString(foldName(QStringView(text))), folded);
  // The string_view borrows these bytes, so the array is named and outlives the call.
  const QByteArray utf8 = text.toUtf8();
  QCOMPARE(QString::fromStdString(foldName(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())))),
           folded);
}

void TestNameFolding::asciiFastPathAgreesWithUnicodePath_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("mixed punctuation") << "Winston-Salem (N.C.) / _x_";
  QTest::newRow("apostrophes") << "L'Aquila `x`";
  QTest::newRow("canonical words") << "Mount Fort Sainte Sankt";
  QTest::newRow("every printable") << QString::fromLatin1([] {
    QByteArray all;
    // Stops before 0x7f, the DEL control character, so the text holds the 95 characters 0x20 to
    // 0x7e.
    for (char c = 0x20; c < 0x7f; ++c)
      all += c;
    return all;
  }());
}

void TestNameFolding::asciiFastPathAgreesWithUnicodePath() {
  QFETCH(QString, text);
  const QByteArray ascii = text.toLatin1();
  QCOMPARE(foldName(std::string_view(ascii.constData(), static_cast<size_t>(ascii.size()))),
           foldName(QStringView(text)));
}

QTEST_APPLESS_MAIN(TestNameFolding)
#include "tst_NameFolding.moc"
