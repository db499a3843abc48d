#ifndef ZELVANEMAPSVIEW_POLYGONFILELINES_H
#define ZELVANEMAPSVIEW_POLYGONFILELINES_H

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

class QIODevice;

namespace dov {

// The lines of a polygon map file, one at a time, each with its terminator, within the size a
// polygon map may have. A file known to be larger is not read at all; a device of unknown size (a
// pipe, a character device) is read up to the limit and then refused, so that no input can take
// more memory or time than a file at the limit.
class PolygonFileLines {
public:
  // Far beyond any useful world map (the default map takes about 230 KB, a detailed country
  // outline a few MB), yet read in about a quarter of a second, taking less memory than the file's
  // size (bench_polygon_files).
  static constexpr qint64 kMaxBytes = 64 * 1024 * 1024;

  explicit PolygonFileLines(QIODevice &input, qint64 maxBytes = kMaxBytes);

  // The next line into `line`, valid until the next call; false at the end of the input and once
  // it proved too large.
  bool next(std::string_view &line);

  // Whether the input holds more than the limit (then nothing of it counts).
  bool tooLarge() const { return refused; }

  // Why a too large input is not read, for the user.
  QString tooLargeReason() const;

private:
  static constexpr qint64 kPieceSize = 64 * 1024;

  // Reads the next piece of the input into `pending`; false at its end and when it proved too
  // large.
  bool readPiece();

  QIODevice &input;
  qint64 maxBytes;
  qint64 bytesRead = 0;
  bool refused = false;
  // Read and not yet handed out: the bytes of `pending` from `pendingStart` on.
  QByteArray pending;
  int pendingStart = 0;
  // A line that runs across pieces, gathered.
  std::string gathered;
};

} // namespace dov

#endif
