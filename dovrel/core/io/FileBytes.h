#ifndef DOVREL_CORE_IO_FILEBYTES_H
#define DOVREL_CORE_IO_FILEBYTES_H

#include <QByteArray>
#include <QFile>

#include <string>
#include <string_view>

namespace dov {

// The whole content of a file, read into memory.
class FileBytes {
public:
  // False with a message naming the reason when the file cannot be opened or read.
  bool open(const std::string &path, std::string *message);
  std::string_view bytes() const { return view; }

private:
  QFile file;
  QByteArray copy;
  std::string_view view;
};

} // namespace dov

#endif
