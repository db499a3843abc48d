#include "dovrel/core/io/FileBytes.h"

#include <QFile>
#include <QFileInfo>

namespace dov {

namespace {

// Past the size a file announced, it is read in pieces of this size.
constexpr qint64 kPieceSize = 64 * 1024;

// "1 GiB", "64 MiB" or a count of bytes.
std::string sizeText(qint64 bytes) {
  constexpr qint64 mebibyte = 1024 * 1024;
  if (bytes >= 1024 * mebibyte && bytes % (1024 * mebibyte) == 0)
    return std::to_string(bytes / (1024 * mebibyte)) + " GiB";
  if (bytes >= mebibyte && bytes % mebibyte == 0)
    return std::to_string(bytes / mebibyte) + " MiB";
  return std::to_string(bytes) + " bytes";
}

} // namespace

FileBytes::FileBytes(qint64 maxBytes) : maxBytes(maxBytes) {}

bool FileBytes::open(const std::string &path, std::string *message) {
  release();
  QFile file(QString::fromStdString(path));
  if (QFileInfo(file).isDir()) {
    *message = "is a folder, not a file";
    return false;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    *message = "cannot be opened: " + file.errorString().toStdString();
    return false;
  }
  // Read, not mapped: a mapped file that another program shortens meanwhile would kill the process
  // on access, where a read simply ends early.
  const qint64 announced = file.isSequential() ? 0 : file.size();
  if (announced > maxBytes)
    return refuse(message);
  content.resize(std::size_t(announced));
  qint64 filled = 0;
  while (filled < announced) {
    const qint64 got = file.read(&content[std::size_t(filled)], announced - filled);
    if (got < 0)
      return failToRead(file, message);
    if (got == 0)
      break;
    filled += got;
  }
  content.resize(std::size_t(filled));
  // A file that grew meanwhile, or one that tells no size (a pipe), is read on in pieces up to one
  // byte past the limit.
  QByteArray piece(int(kPieceSize), Qt::Uninitialized);
  for (;;) {
    const qint64 got = file.read(piece.data(), qMin(kPieceSize, maxBytes + 1 - filled));
    if (got < 0)
      return failToRead(file, message);
    if (got == 0)
      return true;
    content.append(piece.constData(), std::size_t(got));
    filled += got;
    if (filled > maxBytes)
      return refuse(message);
  }
}

bool FileBytes::refuse(std::string *message) {
  *message = "is too large to read (over " + sizeText(maxBytes) + ")";
  release();
  return false;
}

bool FileBytes::failToRead(const QFile &file, std::string *message) {
  *message = "cannot be read: " + file.errorString().toStdString();
  release();
  return false;
}

void FileBytes::release() {
  content.clear();
  content.shrink_to_fit();
}

} // namespace dov
