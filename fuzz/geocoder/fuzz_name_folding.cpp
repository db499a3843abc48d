// Any text folds to a key of the documented form: lower-case ASCII letters and digits or other
// letters, single blanks between words, none at either end, no apostrophe; the UTF-8 and the UTF-16
// entries give the same key.

#include "mapservice/geocoder/NameFolding.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void checkForm(const std::string &key) {
  if (key.empty())
    return;
  if (key.front() == ' ' || key.back() == ' ' || key.find("  ") != std::string::npos)
    std::abort();
  for (const char raw : key) {
    const auto c = static_cast<unsigned char>(raw);
    if (c >= 0x80)
      continue; // a letter or digit outside ASCII, as UTF-8
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' '))
      std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view utf8(reinterpret_cast<const char *>(data), size);
  const std::string key = mapservice::foldName(utf8);
  checkForm(key);
  const QString text = QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
  if (mapservice::foldName(QStringView(text)) != key)
    std::abort();
  return 0;
}
