#ifndef DOVREL_OGL_GLMAINWIDGET_H
#define DOVREL_OGL_GLMAINWIDGET_H

#include "dovrel/ogl/GlScene.h"
#include "dovrel/ogl/SelectedEntity.h"

#include <QGLWidget>
#include <QImage>

#include <vector>

namespace dov {

class GlLayer;
class View;

// The framework's OpenGL widget: draws its scene, answers picking, and carries the interactors
// (installed by the GUI layer as event filters). Every GlMainWidget, and every viewport built with
// `getFirstQGLWidget()` as share widget, shares one GL context group, so textures and buffers
// created by one are usable by all.
//
// Picking coordinates are widget pixels (origin top-left); the widget maps them to its scene's
// viewport.
class GlMainWidget : public QGLWidget {
  Q_OBJECT
public:
  explicit GlMainWidget(QWidget *parent = nullptr, View *view = nullptr);
  ~GlMainWidget() override;

  // One hidden widget, created on first use and never shown, whose context every GlMainWidget
  // shares. It lives until the application quits.
  static QGLWidget *getFirstQGLWidget();
  // The format of every framework GL widget: double buffer, depth, stencil, alpha, RGBA.
  static QGLFormat defaultFormat();

  GlScene *getScene() { return &scene; }
  View *getView() const { return view; }

  // Asks for a repaint (of this widget when shown, and of whatever draws its scene elsewhere,
  // through `drawRequested`). `graphChanged` is passed on to `viewDrawn`.
  void draw(bool graphChanged = true);
  void redraw();
  // Fits the cameras to the scene; animated with a smooth zoom and pan when `animate` is true.
  void centerScene(bool animate = false);

  bool pickNodesEdges(int x, int y, SelectedEntity &selectedEntity, GlLayer *layer = nullptr,
                      bool pickNodes = true, bool pickEdges = true);
  bool pickNodesEdges(int x, int y, int width, int height, std::vector<SelectedEntity> &nodes,
                      std::vector<SelectedEntity> &edges, GlLayer *layer = nullptr,
                      bool pickNodes = true, bool pickEdges = true);
  bool pickGlEntities(int x, int y, std::vector<SelectedEntity> &entities,
                      GlLayer *layer = nullptr);
  bool pickGlEntities(int x, int y, int width, int height, std::vector<SelectedEntity> &entities,
                      GlLayer *layer = nullptr);

  // Emits `viewDrawn` once the scene has been drawn, in this widget or by whatever draws its scene
  // elsewhere, while that GL context is still current: interactors draw their overlays then.
  void announceDrawn();

  // Renders the scene now and reads it back (the widget must be shown).
  QImage grabScene();

signals:
  // Someone asked for a repaint; items drawing this widget's scene repaint on it.
  void drawRequested();
  void viewDrawn(GlMainWidget *widget, bool graphChanged);

protected:
  void initializeGL() override;
  void resizeGL(int width, int height) override;
  void paintGL() override;

private:
  // Widget pixels to the scene's viewport pixels.
  ScreenRect toViewport(int x, int y, int width, int height) const;

  GlScene scene;
  View *view;
  bool pendingGraphChanged = false;
};

} // namespace dov

#endif
