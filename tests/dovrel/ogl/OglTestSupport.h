#ifndef TESTS_DOVREL_OGL_OGLTESTSUPPORT_H
#define TESTS_DOVREL_OGL_OGLTESTSUPPORT_H

// Helpers for the scene tests: a shown GL widget of a given size, pixel reads with tolerance, and
// the folder where render tests leave their pictures for a human to look at.

#include "dovrel/ogl/GlMainWidget.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace ogltest {

inline std::unique_ptr<dov::GlMainWidget> shownWidget(int width, int height) {
  auto widget = std::make_unique<dov::GlMainWidget>();
  widget->resize(width, height);
  widget->show();
  if (!QTest::qWaitForWindowExposed(widget.get()))
    return nullptr;
  return widget;
}

inline bool near(QRgb pixel, const QColor &expected, int tolerance = 8) {
  return std::abs(qRed(pixel) - expected.red()) <= tolerance &&
         std::abs(qGreen(pixel) - expected.green()) <= tolerance &&
         std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

inline QString describe(QRgb pixel) {
  return QString("(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

// Saves the picture as <name>.png in tests/output/<subfolder> of the build tree.
inline void savePicture(const QImage &image, const QString &name,
                        const QString &subfolder = "ogl") {
  const QString folder = QString(DOV_BINARY_DIR) + "/tests/output/" + subfolder;
  QDir().mkpath(folder);
  image.save(folder + "/" + name + ".png");
}

} // namespace ogltest

#endif
