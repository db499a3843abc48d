// The asynchronous source: answers after requestTile returns, on the source's thread, from the
// cache when it can; the cache itself keeps within its budget.
#include "mapservice/tiles/RenderedTileSource.h"
#include "mapservice/tiles/TileAttribution.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

using namespace mapservice;

// Each test builds its own source or cache, so the entry counts it expects start from nothing and
// do not depend on the order of the tests.
class RenderedTileSourceTest : public QObject {
  Q_OBJECT

private slots:
  void answersLaterOnItsOwnThread() {
    RenderedTileSource source;
    QThread *answeredOn = nullptr;
    QVector<quint64> answered;
    connect(&source, &TileSource::tileReady, this, [&](quint64 id, const QByteArray &png) {
      answeredOn = QThread::currentThread();
      answered.append(id);
      QVERIFY(QImage::fromData(png, "PNG").size() == QSize(256, 256));
    });
    QSignalSpy spy(&source, &TileSource::tileReady);
    source.requestTile(7, {MapStyle::Road, 4, 8, 5});
    source.requestTile(8, {MapStyle::Road, 4, 8, 5}); // same tile, drawn once
    QCOMPARE(spy.count(), 0);
    // Allows 10 seconds because the tile must first be drawn; the cached one below gets 1 second.
    // The wait ends at the first signal, so the next step polls for the second.
    QVERIFY(spy.wait(10000));
    QTRY_COMPARE(spy.count(), 2);
    QCOMPARE(answeredOn, QThread::currentThread());
    QCOMPARE(answered, (QVector<quint64>{7, 8}));
    QCOMPARE(source.cache().count(), 1);

    // Cached now: still answered later, never inside requestTile.
    source.requestTile(9, {MapStyle::Road, 4, 8, 5});
    QCOMPARE(spy.count(), 2);
    QVERIFY(spy.wait(1000));
    QCOMPARE(spy.last().at(0).toULongLong(), 9ull);
  }

  void cacheReturnsIdenticalBytes() {
    RenderedTileSource source;
    const TileKey key{MapStyle::Terrain, 5, 16, 10};
    const QByteArray first = source.tile(key);
    QVERIFY(!first.isEmpty());
    // The second call can be served from the cache, while renderPng below goes past it and draws
    // anew. Both must give the same bytes.
    QCOMPARE(source.tile(key), first);
    QCOMPARE(source.renderer().renderPng(key), first); // drawing is deterministic too
    QCOMPARE(source.cache().count(), 1);
    // The world is 2^5 = 32 tiles wide at zoom 5, so x = 48 is the same tile as x = 16.
    QCOMPARE(source.tile({MapStyle::Terrain, 5, 16 + 32, 10}), first); // x wraps
  }

  void keyOutsideTheWorldIsAnsweredEmpty() {
    RenderedTileSource source;
    QSignalSpy spy(&source, &TileSource::tileReady);
    // Rows run from 0 to 3 at zoom 2, so y = 4 is the first one past the south edge. The next key
    // fails on its zoom instead.
    source.requestTile(1, {MapStyle::Hybrid, 2, 0, 4});
    source.requestTile(2, {MapStyle::Hybrid, 25, 0, 0});
    QCOMPARE(spy.count(), 0);
    QTRY_COMPARE(spy.count(), 2);
    // A refused key still gets its signal, with empty bytes, so a caller waiting for that id is
    // not left hanging. Nothing is stored for it.
    QVERIFY(spy.at(0).at(1).toByteArray().isEmpty());
    QVERIFY(spy.at(1).at(1).toByteArray().isEmpty());
    QCOMPARE(source.cache().count(), 0);
  }

  void destroyingWhileDrawingIsSafe() {
    auto *source = new RenderedTileSource;
    // Eight different keys, the whole row at zoom 3, so that work can still be queued or running
    // when the source goes.
    for (int x = 0; x < 8; ++x)
      source->requestTile(quint64(x), {MapStyle::Satellite, 3, x, 3});
    delete source; // waits for the workers; their answers are dropped
    // Delivers events still posted, so that a late answer would show itself here and not in a
    // later test.
    QCoreApplication::processEvents();
  }

  void cacheDropsLeastRecentlyUsed() {
    // The budget is in bytes: two entries of 100 fit into 250, a third would make 300 and forces
    // one out.
    TileCache cache(250);
    const QByteArray hundred(100, 'x');
    cache.insert({MapStyle::Road, 1, 0, 0}, hundred);
    cache.insert({MapStyle::Road, 1, 1, 0}, hundred);
    QByteArray found;
    QVERIFY(cache.find({MapStyle::Road, 1, 0, 0}, &found)); // now the most recent
    cache.insert({MapStyle::Road, 1, 0, 1}, hundred);
    QVERIFY(cache.find({MapStyle::Road, 1, 0, 0}, &found));
    // The lookup of (0, 0) renewed it and left (1, 0) the oldest, so that one was dropped and 200
    // bytes remain.
    QVERIFY(!cache.find({MapStyle::Road, 1, 1, 0}, &found));
    QCOMPARE(cache.count(), 2);
    QCOMPARE(cache.bytes(), 200);
    // Styles and zoom levels are told apart.
    QVERIFY(!cache.find({MapStyle::Terrain, 1, 0, 0}, &found));
    QVERIFY(!cache.find({MapStyle::Road, 2, 0, 0}, &found));
  }

  void attributionNamesTheSources() {
    const QString text = tileAttribution();
    QVERIFY(text.contains("GeoNames"));
    QVERIFY(text.contains("CC BY 4.0"));
    QVERIFY(text.contains("Natural Earth"));
    // The text has to be plain, without markup.
    QVERIFY(!text.contains('<'));
  }
};

QTEST_MAIN(RenderedTileSourceTest)
#include "tst_renderedtilesource.moc"
