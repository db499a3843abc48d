#include "dovrel/core/io/FileBytes.h"

#include <QFileInfo>

namespace dov {

bool FileBytes::open(const std::string &path, std::string *message) {
  file.setFileName(QString::fromStdString(path));
  if (QFileInfo(file).isDir()) {
    *message = "is a folder, not a file";
    return false;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    *message = "cannot be opened: " + file.errorString().toStdString();
    return false;
  }
  // Read, not mapped: a mapped file that another program shortens meanwhile would kill the process
  // on access, where a read simply ends early. Within what a byte array holds.
  constexpr qint64 limit = qint64(1) << 30;
  copy = file.read(limit + 1);
  if (copy.size() > limit) {
    *message = "is too large to read (over 1 GiB)";
    return false;
  }
  if (file.error() != QFileDevice::NoError) {
    *message = "cannot be read: " + file.errorString().toStdString();
    return false;
  }
  view = std::string_view(copy.constData(), std::size_t(copy.size()));
  return true;
}

} // namespace dov
