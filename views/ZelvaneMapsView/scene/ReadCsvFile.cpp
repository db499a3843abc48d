#include "views/ZelvaneMapsView/scene/ReadCsvFile.h"

#include "dovrel/ogl/GlComplexPolygon.h"
#include "dovrel/ogl/GlComposite.h"
#include "views/ZelvaneMapsView/scene/CsvPolygonRings.h"
#include "views/ZelvaneMapsView/scene/PolygonMapColors.h"

#include <QFile>

namespace dov {

GlComposite *readCsvFile(QString fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    return nullptr;
  }
  const std::vector<std::vector<Coord>> rings = readCsvPolygonRings(file);
  if (rings.empty()) {
    return nullptr;
  }
  auto *composite = new GlComposite(true);
  composite->addGlEntity(new GlComplexPolygon(rings, kPolygonFillColor, kPolygonOutlineColor),
                         "polygon");
  return composite;
}

} // namespace dov
