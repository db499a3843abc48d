#include "views/ZelvaneMapsView/scene/PolyFileSections.h"

#include "views/ZelvaneMapsView/scene/FinitePoint.h"
#include "views/ZelvaneMapsView/scene/PolygonFileLines.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Any bytes read into named polygons: every name is a line of the input without NUL, every ring
// holds finite vertices, and there is never more than one polygon per line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
  QBuffer input(&bytes);
  input.open(QIODevice::ReadOnly);
  dov::PolygonFileLines lines(input);
  const auto polygons = dov::readPolyFileSections(lines);
  if (polygons.size() > static_cast<std::size_t>(bytes.count('\n')) + 1)
    std::abort();
  for (const auto &polygon : polygons) {
    if (polygon.name.empty() || polygon.name.find('\0') != std::string::npos ||
        !bytes.contains(QByteArray::fromStdString(polygon.name)))
      std::abort();
    for (const auto &ring : polygon.rings) {
      if (ring.empty())
        std::abort();
      for (const auto &vertex : ring)
        if (!dov::isFinitePoint(vertex))
          std::abort();
    }
  }
  return 0;
}
