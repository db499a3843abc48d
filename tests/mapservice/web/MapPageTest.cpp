/*
 * Gives each case a new page and, before dropping it, requires that the service refused no URL.
 */
#include "MapPageTest.h"

#include <QtTest>

void MapPageTest::init() {
  page = std::make_unique<MapPage>();
  QVERIFY(page->load());
}

void MapPageTest::cleanup() {
  QCOMPARE(page->service->refusedUrls(), QStringList());
  page.reset();
}
