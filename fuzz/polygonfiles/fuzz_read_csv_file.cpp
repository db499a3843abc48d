// Any tab-separated polygon file, read by name as the view reads it, gives a polygon map that
// satisfies checkPolygonMap, all of it in the one polygon "polygon".

#include "fuzz/polygonfiles/PolygonMapChecks.h"
#include "fuzz/support/ScratchFolder.h"
#include "dovrel/ogl/GlComposite.h"
#include "views/ZelvaneMapsView/scene/ReadCsvFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static const ScratchFolder folder;
  const QString file = folder.write(
      QStringLiteral("map.csv"),
      QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<int>(size)));
  QString errorText;
  dov::GlComposite *map = dov::readCsvFile(file, &errorText);
  if (map && (map->getGlEntities().size() != 1 || map->getGlEntities().count("polygon") != 1))
    std::abort();
  checkPolygonMap(map, errorText);
  return 0;
}
