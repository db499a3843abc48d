#ifndef TESTS_MAPSERVICE_WEB_MAPPAGETEST_H
#define TESTS_MAPSERVICE_WEB_MAPPAGETEST_H

#include "MapPage.h"

#include <QObject>

#include <memory>

// Base of the test classes whose every case runs on a freshly loaded map page with the fake
// service, and must not have reached beyond the service when it ends.
class MapPageTest : public QObject {
  Q_OBJECT

protected:
  std::unique_ptr<MapPage> page;

private slots:
  void init();
  void cleanup();
};

#endif
