#ifndef ZELVANEMAPSVIEW_PARSEPOLYGONFILE_H
#define ZELVANEMAPSVIEW_PARSEPOLYGONFILE_H

#include "views/ZelvaneMapsView/scene/PolygonFileLines.h"

#include <QFile>
#include <QString>

#include <optional>
#include <utility>

namespace dov {

// What `parse` makes of the lines of the polygon file `fileName` (opened read-only, without
// line-end translation). Nothing, with the reason in *errorText (when given), when the file cannot
// be opened or holds more than a polygon map may.
template <typename Parse>
auto parsePolygonFile(const QString &fileName, QString *errorText, Parse parse)
    -> std::optional<decltype(parse(std::declval<PolygonFileLines &>()))> {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    if (errorText) {
      *errorText = file.errorString();
    }
    return std::nullopt;
  }
  PolygonFileLines lines(file);
  auto parsed = parse(lines);
  if (lines.tooLarge()) {
    if (errorText) {
      *errorText = lines.tooLargeReason();
    }
    return std::nullopt;
  }
  return parsed;
}

} // namespace dov

#endif
