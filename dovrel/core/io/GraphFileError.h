#ifndef DOVREL_CORE_IO_GRAPHFILEERROR_H
#define DOVREL_CORE_IO_GRAPHFILEERROR_H

#include <functional>
#include <string>
#include <string_view>

namespace dov {

// Why a graph file could not be read or written: the file, the line (1-based; 0 when the problem
// is not tied to a line) and what went wrong, in words meant for the user.
struct GraphFileError {
  std::string file;
  long line = 0;
  std::string message;
  // The user stopped the operation through the progress callback.
  bool cancelled = false;

  // "file, line N: message", or "file: message" without a line.
  std::string text() const;
};

// Called now and then with the fraction done (0 to 1); returning false cancels the operation.
using GraphFileProgress = std::function<bool(double fraction)>;

// Fills `error` (when given) and returns false, so that readers can `return fail(...)`.
bool failGraphFile(GraphFileError *error, const std::string &file, long line,
                   const std::string &message);
// A piece of the file quoted in a message, shortened so that a huge one stays readable.
std::string quoteForMessage(std::string_view text);

// The same for an operation the user cancelled.
bool cancelGraphFile(GraphFileError *error, const std::string &file);

} // namespace dov

#endif
