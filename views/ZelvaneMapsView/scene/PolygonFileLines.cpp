#include "views/ZelvaneMapsView/scene/PolygonFileLines.h"

#include <QIODevice>
#include <QObject>

#include <algorithm>
#include <cstring>

namespace dov {

PolygonFileLines::PolygonFileLines(QIODevice &input, qint64 maxBytes)
    : input(input), maxBytes(maxBytes) {
  refused = !input.isSequential() && input.size() > maxBytes;
}

// A line within the piece read last is handed out where it lies; only one that runs across pieces
// is copied.
bool PolygonFileLines::next(std::string_view &line) {
  line = {};
  gathered.clear();
  while (!refused) {
    const char *start = pending.constData() + pendingStart;
    const std::size_t length = static_cast<std::size_t>(pending.size() - pendingStart);
    const void *newline = std::memchr(start, '\n', length);
    const std::size_t end =
        newline ? static_cast<std::size_t>(static_cast<const char *>(newline) - start) + 1 : length;
    pendingStart += static_cast<int>(end);
    if (newline && gathered.empty()) {
      line = std::string_view(start, end);
      return true;
    }
    gathered.append(start, end);
    if (newline || !readPiece()) {
      break;
    }
  }
  if (refused) {
    return false;
  }
  line = gathered;
  return !line.empty();
}

// The device is read in large pieces and split here: reading lines from it would take one system
// call per byte on a device of unknown size.
bool PolygonFileLines::readPiece() {
  // One byte more than the limit leaves tells an input crossing it from one ending at it.
  const qint64 length = std::min<qint64>(kPieceSize, maxBytes - bytesRead + 1);
  pending.resize(static_cast<int>(length));
  pendingStart = 0;
  const qint64 got = input.read(pending.data(), length);
  pending.resize(static_cast<int>(std::max<qint64>(got, 0)));
  bytesRead += pending.size();
  refused = bytesRead > maxBytes;
  return !pending.isEmpty() && !refused;
}

QString PolygonFileLines::tooLargeReason() const {
  return QObject::tr("The file is larger than %1 MiB, the most a polygon map may hold.")
      .arg(maxBytes / (1024 * 1024));
}

} // namespace dov
