#include "views/ZelvaneMapsView/scene/CsvPolygonRings.h"

#include "views/ZelvaneMapsView/scene/FinitePoint.h"
#include "views/ZelvaneMapsView/scene/PolygonFileLines.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Any bytes read into rings of finite points that are never empty, one ring at most per data line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
  QBuffer input(&bytes);
  input.open(QIODevice::ReadOnly);
  dov::PolygonFileLines lines(input);
  std::size_t vertices = 0;
  for (const auto &ring : dov::readCsvPolygonRings(lines)) {
    if (ring.empty())
      std::abort();
    for (const auto &vertex : ring)
      if (!dov::isFinitePoint(vertex))
        std::abort();
    vertices += ring.size();
  }
  if (vertices > static_cast<std::size_t>(bytes.count('\n')) + 1)
    std::abort();
  return 0;
}
