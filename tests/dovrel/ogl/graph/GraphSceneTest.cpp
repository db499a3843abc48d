/*
 * Gives each test its own graph and scene, and frees the widget before the graph its composite
 * points at.
 */
#include "GraphSceneTest.h"

void GraphSceneTest::init() {
  data = std::make_unique<graphtest::TestGraph>();
  widget = ogltest::shownWidget(200, 200);
  QVERIFY(widget);
  composite = new dov::GlGraphComposite(&data->graph);
  layer = graphtest::unitScene(*widget, composite);
}

void GraphSceneTest::cleanup() {
  widget.reset();
  data.reset();
}
