/*
 * Fills in and formats the error record that graph file readers hand to their callers.
 */
#include "dovrel/core/io/GraphFileError.h"

namespace dov {

std::string GraphFileError::text() const {
  std::string where = file.empty() ? std::string("(no file)") : file;
  if (line > 0)
    where += ", line " + std::to_string(line);
  return where + ": " + message;
}

bool failGraphFile(GraphFileError *error, const std::string &file, long line,
                   const std::string &message) {
  if (error) {
    error->file = file;
    error->line = line;
    error->message = message;
    // Cleared on each failure, so cancelGraphFile() has to set the flag after this call.
    error->cancelled = false;
  }
  return false;
}

std::string quoteForMessage(std::string_view text) {
  // Counted in bytes. If a three-byte character fills bytes 59 to 61, text[60] is a continuation
  // byte, so the limit drops to 59 and the whole character is left out.
  std::size_t limit = 60;
  if (text.size() <= limit)
    return "\"" + std::string(text) + "\"";
  // Cut between characters, not inside one.
  while (limit > 0 && (static_cast<unsigned char>(text[limit]) & 0xC0) == 0x80)
    --limit;
  return "\"" + std::string(text.substr(0, limit)) + "…\"";
}

bool cancelGraphFile(GraphFileError *error, const std::string &file) {
  failGraphFile(error, file, 0, "cancelled");
  if (error)
    error->cancelled = true;
  return false;
}

} // namespace dov
