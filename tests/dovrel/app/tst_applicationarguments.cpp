/*
 * Builds an argv from each row, passes it through ApplicationArguments and compares what comes
 * out. Only a separate --session with a value after it is joined to that value; the other rows
 * must come through unchanged.
 */
#include "dovrel/app/ApplicationArguments.h"

#include <QtTest>

#include <vector>

// What the application object gets of the command line.
class TestApplicationArguments : public QObject {
  Q_OBJECT
private slots:
  void ourSessionOptionIsJoinedWithItsValue_data();
  void ourSessionOptionIsJoinedWithItsValue();
};

void TestApplicationArguments::ourSessionOptionIsJoinedWithItsValue_data() {
  QTest::addColumn<QStringList>("given");
  QTest::addColumn<QStringList>("handedOver");
  // Four arguments become three, and the space in the file name does not split it.
  QTest::newRow("--session FILE") << QStringList{"dovrel", "--session", "a b.dovrel-session", "g"}
                                  << QStringList{"dovrel", "--session=a b.dovrel-session", "g"};
  QTest::newRow("--session=FILE") << QStringList{"dovrel", "--session=s"}
                                  << QStringList{"dovrel", "--session=s"};
  QTest::newRow("without a value, for the parser to refuse")
      << QStringList{"dovrel", "g", "--session"} << QStringList{"dovrel", "g", "--session"};
  // Qt reads this single-dash form itself and expects the ID as an argument of its own.
  QTest::newRow("a session manager's -session ID")
      << QStringList{"dovrel", "-session", "id"} << QStringList{"dovrel", "-session", "id"};
  // After "--" everything is positional, so these are two names and not an option with its value.
  QTest::newRow("after the end of options")
      << QStringList{"dovrel", "--", "--session", "g"}
      << QStringList{"dovrel", "--", "--session", "g"};
}

void TestApplicationArguments::ourSessionOptionIsJoinedWithItsValue() {
  QFETCH(QStringList, given);
  QFETCH(QStringList, handedOver);
  // Owns the bytes argv points into, so it has to live as long as the arguments object.
  std::vector<QByteArray> texts;
  std::vector<char *> argv;
  for (const QString &argument : given)
    texts.push_back(argument.toLocal8Bit());
  for (QByteArray &text : texts)
    argv.push_back(text.data());
  // As in C, argv ends with a null pointer that the count leaves out.
  argv.push_back(nullptr);

  ApplicationArguments arguments(int(given.size()), argv.data());
  QStringList received;
  for (int i = 0; i < arguments.count(); ++i)
    received << QString::fromLocal8Bit(arguments.values()[i]);
  QCOMPARE(received, handedOver);
  QVERIFY(arguments.values()[arguments.count()] == nullptr);
}

QTEST_GUILESS_MAIN(TestApplicationArguments)
#include "tst_applicationarguments.moc"
