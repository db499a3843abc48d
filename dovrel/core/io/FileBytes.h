#ifndef DOVREL_CORE_IO_FILEBYTES_H
#define DOVREL_CORE_IO_FILEBYTES_H

#include <QtGlobal>

class QFile;

#include <string>
#include <string_view>

namespace dov {

// The whole content of a file, read into memory, within a size limit: a file known to be larger
// is refused before anything of it is read, and one of unknown size (a pipe, a file that grows) is
// read up to the limit and then refused, so no file takes much more memory than the limit.
class FileBytes {
public:
  // What a byte array holds.
  static constexpr qint64 kDefaultMaxBytes = qint64(1) << 30;

  explicit FileBytes(qint64 maxBytes = kDefaultMaxBytes);

  // False with a message naming the reason ("is too large to read (…)", "cannot be opened: …")
  // when the file cannot be opened or read, or holds more than the limit.
  bool open(const std::string &path, std::string *message);
  std::string_view bytes() const { return content; }
  // The content itself, for readers that take a string.
  const std::string &text() const { return content; }

private:
  bool refuse(std::string *message);
  bool failToRead(const QFile &file, std::string *message);
  void release();

  qint64 maxBytes;
  std::string content;
};

} // namespace dov

#endif
