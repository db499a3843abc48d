/*
 * Turns an image into the bytes of a PNG. Rows are unpacked to RGB and filtered one by one against
 * the row above, the filtered rows are deflated in a single call, and the result is wrapped in
 * length-prefixed, checksummed chunks. All filtered rows are held in memory at once.
 */
#include "mapservice/tiles/PngEncoder.h"

#include <QtEndian>

#include <zlib.h>

#include <cstdlib>
#include <vector>

namespace mapservice {

namespace {

constexpr uchar kPaethFilter = 4;
constexpr int kPixel = 3;

// Picks whichever of left (a), above (b) and upper left (c) is nearest to a + b - c. Ties go to a,
// then b; decoders make the same choice, so the order of the tests must stay. With a = 10, b = 20,
// c = 12, p is 18 and b wins at distance 2.
uchar paethPredictor(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return uchar(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// One row of RGB bytes, Paeth-filtered against the row above (zeros above the first row).
void paethRow(const uchar *row, const uchar *above, int bytes, uchar *out) {
  // The first pixel has no left neighbour; with a and c zero the predictor comes out as the byte
  // above.
  for (int i = 0; i < kPixel; ++i)
    out[i] = uchar(row[i] - above[i]);
  for (int i = kPixel; i < bytes; ++i)
    out[i] = uchar(row[i] - paethPredictor(row[i - kPixel], above[i], above[i - kPixel]));
}

void appendChunk(QByteArray &png, const char *type, const QByteArray &data) {
  uchar length[4];
  qToBigEndian<quint32>(quint32(data.size()), length);
  png.append(reinterpret_cast<const char *>(length), 4);
  // The checksum covers the type and the data but not the length, so it starts here.
  const int start = png.size();
  png.append(type, 4);
  png.append(data);
  uLong crc = crc32(0, reinterpret_cast<const Bytef *>(png.constData() + start), uInt(4 + data.size()));
  uchar crcBytes[4];
  qToBigEndian<quint32>(quint32(crc), crcBytes);
  png.append(reinterpret_cast<const char *>(crcBytes), 4);
}

QByteArray header(int width, int height) {
  QByteArray ihdr(13, '\0');
  qToBigEndian<quint32>(quint32(width), ihdr.data());
  qToBigEndian<quint32>(quint32(height), ihdr.data() + 4);
  ihdr[8] = 8; // bits per channel
  ihdr[9] = 2; // RGB
  return ihdr; // compression, filter method and interlacing all 0
}

} // namespace

QByteArray PngEncoder::encode(const QImage &image) {
  if (image.isNull())
    return {};
  // The loop below reads scan lines as QRgb, which needs one of these 32-bit layouts.
  const QImage rgb = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                         ? image
                         : image.convertToFormat(QImage::Format_RGB32);
  const int width = rgb.width(), height = rgb.height(), bytes = 3 * width;
  std::vector<uchar> filteredRows(size_t(height) * (bytes + 1));
  std::vector<uchar> row(bytes), above(bytes, 0);
  for (int y = 0; y < height; ++y) {
    const auto *pixels = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      row[3 * x] = uchar(qRed(pixels[x]));
      row[3 * x + 1] = uchar(qGreen(pixels[x]));
      row[3 * x + 2] = uchar(qBlue(pixels[x]));
    }
    uchar *out = &filteredRows[size_t(y) * (bytes + 1)];
    out[0] = kPaethFilter;
    paethRow(row.data(), above.data(), bytes, out + 1);
    // The unfiltered row becomes the reference for the next one, and the old reference is
    // overwritten in the next turn.
    row.swap(above);
  }

  z_stream stream{};
  deflateInit2(&stream, kCompressionLevel, Z_DEFLATED, 15, 8, Z_RLE);
  QByteArray compressed(int(deflateBound(&stream, uLong(filteredRows.size()))), Qt::Uninitialized);
  stream.next_in = filteredRows.data();
  stream.avail_in = uInt(filteredRows.size());
  stream.next_out = reinterpret_cast<Bytef *>(compressed.data());
  stream.avail_out = uInt(compressed.size());
  // The output buffer has the size given by deflateBound, so one call with Z_FINISH completes the
  // stream and no loop is needed.
  deflate(&stream, Z_FINISH);
  compressed.resize(int(stream.total_out));
  deflateEnd(&stream);

  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  appendChunk(png, "IHDR", header(width, height));
  appendChunk(png, "IDAT", compressed);
  appendChunk(png, "IEND", QByteArray());
  return png;
}

} // namespace mapservice
