#include "views/ZelvaneMapsView/scene/PolygonFileLines.h"

#include <QIODevice>
#include <QObject>

#include <algorithm>

namespace dov {

PolygonFileLines::PolygonFileLines(QIODevice &input, qint64 maxBytes)
    : input(input), maxBytes(maxBytes) {
  refused = !input.isSequential() && input.size() > maxBytes;
}

bool PolygonFileLines::next(QByteArray &line) {
  line.clear();
  while (!refused) {
    const int newline = pending.indexOf('\n', pendingStart);
    const int end = newline >= 0 ? newline + 1 : pending.size();
    line.append(pending.constData() + pendingStart, end - pendingStart);
    pendingStart = end;
    if (newline >= 0 || !readPiece()) {
      break;
    }
  }
  if (refused) {
    line.clear();
  }
  return !line.isEmpty();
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
