// Any .poly file, read by name as the view reads it, gives a polygon map that satisfies
// checkPolygonMap, with one polygon for each name line that had rings (or was the last).

#include "fuzz/polygonfiles/PolygonMapChecks.h"
#include "fuzz/support/ScratchFolder.h"
#include "dovrel/ogl/GlComposite.h"
#include "views/ZelvaneMapsView/scene/ReadPolyFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static const ScratchFolder folder;
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<int>(size));
  const QString file = folder.write(QStringLiteral("map.poly"), bytes);
  QString errorText;
  dov::GlComposite *map = dov::readPolyFile(file, &errorText);
  if (map && map->getGlEntities().size() > static_cast<std::size_t>(bytes.count('\n')) + 1)
    std::abort();
  checkPolygonMap(map, errorText);
  return 0;
}
