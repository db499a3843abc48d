// Any .poly file under any of a few names, thinned with any definition: the input is never changed;
// on success exactly one new file stands beside it, under another name, holding only polygons of
// the input, by name line (thinning may leave a polygon without vertices, which then reads as
// none); on failure there is a reason and no new file.

#include "fuzz/support/ScratchFolder.h"
#include "views/ZelvaneMapsView/scene/PolyFileSections.h"
#include "views/ZelvaneMapsView/scene/PolygonFileLines.h"
#include "views/ZelvaneMapsView/scene/SimplifyPolyFile.h"

#include <QBuffer>
#include <QFile>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

// Names with and without ".poly", in other cases, and with it more than once.
const std::array<const char *, 8> kInputNames{"map.poly", "MAP.POLY", "map", "a.poly.poly",
                                              "map.Poly.txt", ".poly", "poly", "map.poly~"};

// A name as a line, without its line end: the copy ends a name line that the reader ended
// without one.
std::string withoutLineEnd(std::string name) {
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
    name.pop_back();
  return name;
}

std::set<std::string> polygonNames(const QByteArray &text) {
  QByteArray copy = text;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  dov::PolygonFileLines lines(buffer);
  std::set<std::string> names;
  for (const dov::PolyFilePolygon &polygon : dov::readPolyFileSections(lines))
    names.insert(withoutLineEnd(polygon.name));
  return names;
}

QByteArray contentOf(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    std::abort();
  return file.readAll();
}

} // namespace

// An input: the definition (a float, 4 bytes), one byte choosing the input's name, then the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static const ScratchFolder folder;
  // Each run prints one line on the standard output, which libFuzzer does not use.
  static const bool quiet = std::freopen("/dev/null", "w", stdout) != nullptr;
  if (!quiet || size < sizeof(float) + 1)
    return 0;
  float definition;
  std::memcpy(&definition, data, sizeof definition);
  const QString inputName = QLatin1String(kInputNames[data[sizeof definition] % kInputNames.size()]);
  const QByteArray input(reinterpret_cast<const char *>(data) + sizeof definition + 1,
                         static_cast<int>(size - sizeof definition - 1));
  folder.clear();
  const QString inputPath = folder.write(inputName, input);

  QString errorText;
  const bool written = dov::simplifyPolyFile(inputPath, definition, &errorText);
  if (contentOf(inputPath) != input)
    std::abort();
  QStringList created = folder.fileNames();
  created.removeOne(inputName);
  if (!written) {
    if (errorText.isEmpty() || !created.isEmpty())
      std::abort();
    return 0;
  }
  if (created.size() != 1)
    std::abort();
  const std::set<std::string> inputNames = polygonNames(input);
  for (const std::string &name : polygonNames(contentOf(folder.path(created.front()))))
    if (inputNames.count(name) == 0)
      std::abort();
  return 0;
}
