#ifndef MAPSERVICE_PNGENCODER_H
#define MAPSERVICE_PNGENCODER_H

#include <QByteArray>
#include <QImage>

namespace mapservice {

// Writes a tile as a PNG file (8-bit RGB, no alpha) fast: every row Paeth-filtered, then
// deflated with zlib's run-length matching, which on drawn maps and enlarged imagery (long runs
// of equal residues) gives files as small as Qt's writer does, or smaller, in less time.
class PngEncoder {
public:
  // An RGB32 (or ARGB32) image; empty bytes for a null image.
  static QByteArray encode(const QImage &image);
  static constexpr int kCompressionLevel = 1;
};

} // namespace mapservice

#endif
