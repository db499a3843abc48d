#ifndef TESTS_DOVREL_OGL_GRAPH_GRAPHSCENETEST_H
#define TESTS_DOVREL_OGL_GRAPH_GRAPHSCENETEST_H

#include "GraphTestScene.h"

#include <QObject>

#include <memory>

// Base of the test classes whose every case draws a fresh TestGraph in a shown 200 x 200 widget
// through unitScene.
class GraphSceneTest : public QObject {
  Q_OBJECT

protected:
  std::unique_ptr<graphtest::TestGraph> data;
  std::unique_ptr<dov::GlMainWidget> widget;
  dov::GlGraphComposite *composite = nullptr;
  dov::GlLayer *layer = nullptr;

private slots:
  void init();
  void cleanup();
};

#endif
