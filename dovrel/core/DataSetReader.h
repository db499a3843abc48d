#ifndef DOVREL_CORE_DATASETREADER_H
#define DOVREL_CORE_DATASETREADER_H

#include "dovrel/core/DataSet.h"

#include <cstddef>
#include <string>
#include <vector>

namespace dov {

// Reads the text form of a record (see DataSet::toString). The text comes from files users keep,
// so every malformed input ends in an error naming its position, and nesting is bounded so that
// a hostile text cannot exhaust the stack.
class DataSetReader {
public:
  explicit DataSetReader(const std::string &text) : text(text) {}

  bool read(DataSet &result, std::string *error);

private:
  bool readRecord(DataSet &record, int depth);
  bool readValue(std::size_t alternative, DataSet::Value &value, int depth);
  template <std::size_t I>
  bool readAlternative(std::size_t alternative, DataSet::Value &value, int depth);
  template <class T> bool readScalar(T &value);
  template <class T> bool readVector(std::vector<T> &values);
  template <class T> bool readTuple(T *values, int count);
  template <class T> bool readNumber(T &value);
  bool readString(std::string &value);
  bool readTypeWord(std::size_t &alternative);

  void skipBlanks();
  bool atEnd() const { return pos >= text.size(); }
  bool peek(char c) const { return pos < text.size() && text[pos] == c; }
  bool expect(char c);
  bool fail(const std::string &message) { return failAt(pos, message); }
  bool failAt(std::size_t at, const std::string &message);
  std::string describeHere() const;

  const std::string &text;
  std::size_t pos = 0;
  std::size_t errorPos = 0;
  std::string errorMessage;
};

} // namespace dov

#endif
