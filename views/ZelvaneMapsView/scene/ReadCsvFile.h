#ifndef ZELVANEMAPSVIEW_READCSVFILE_H
#define ZELVANEMAPSVIEW_READCSVFILE_H

#include "dovrel/core/Coord.h"

#include <QString>

#include <vector>

namespace dov {

class GlComposite;

// A polygon map from a tab-separated polygon file (CsvPolygonRings.h): one complex polygon named
// "polygon" holding the rings of every id, filled black at alpha 50 with an opaque black outline.
// Null, with the reason in *errorText (when given), when the file cannot be opened, is larger than
// a polygon map may be (PolygonFileLines.h) or holds no ring; the caller owns the result.
GlComposite *readCsvFile(QString fileName, QString *errorText = nullptr);

// The polygon map of the rings of a tab-separated file as read (CsvPolygonRings.h), as readCsvFile
// makes it; the caller owns the result.
GlComposite *csvFileMap(const std::vector<std::vector<Coord>> &rings);

} // namespace dov

#endif
