#ifndef TILESDATA_WORLDDATABANKFILE_H
#define TILESDATA_WORLDDATABANKFILE_H

#include <QPointF>
#include <QString>
#include <QVector>

// The .PNT files of the Micro World Data Bank II in Marble's data package: six-byte records of
// three little-endian 16-bit integers, a code, the latitude and the longitude in minutes of arc.
// A code above 5 starts a new line (its value numbers the line); 1 to 5 continue it.
class WorldDataBankFile {
public:
  // The lines of the file in degrees (longitude, latitude). A closed line (a lake, a glacier)
  // comes back as a ring, without its repeated last point.
  static QVector<QVector<QPointF>> readLines(const QString &path, QString *error);
};

#endif
