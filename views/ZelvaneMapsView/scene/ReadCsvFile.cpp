/*
 * Reads a tab-separated polygon file in two steps: parsePolygonFile applies readCsvPolygonRings to
 * the file, then csvFileMap wraps all the rings in a single polygon.
 */
#include "views/ZelvaneMapsView/scene/ReadCsvFile.h"

#include "dovrel/ogl/GlComplexPolygon.h"
#include "dovrel/ogl/GlComposite.h"
#include "views/ZelvaneMapsView/scene/CsvPolygonRings.h"
#include "views/ZelvaneMapsView/scene/ParsePolygonFile.h"
#include "views/ZelvaneMapsView/scene/PolygonMapColors.h"

#include <QObject>

namespace dov {

GlComposite *readCsvFile(QString fileName, QString *errorText) {
  // When parsing fails, the reason comes from the parser through errorText.
  const auto rings = parsePolygonFile(fileName, errorText, readCsvPolygonRings);
  if (!rings) {
    return nullptr;
  }
  // Refused here because csvFileMap does not check and would build a polygon without rings.
  if (rings->empty()) {
    if (errorText) {
      *errorText = QObject::tr("The file holds no polygon ring.");
    }
    return nullptr;
  }
  return csvFileMap(*rings);
}

GlComposite *csvFileMap(const std::vector<std::vector<Coord>> &rings) {
  auto *composite = new GlComposite(true);
  composite->addGlEntity(new GlComplexPolygon(rings, kPolygonFillColor, kPolygonOutlineColor),
                         "polygon");
  return composite;
}

} // namespace dov
