#ifndef DOVREL_CORE_DATASETWRITER_H
#define DOVREL_CORE_DATASETWRITER_H

#include "dovrel/core/DataSet.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace dov {

// Writes the text form of a record (see DataSet::toString) and names the value types for the
// reader, so that both sides share one table of type words.
class DataSetWriter {
public:
  std::string write(const DataSet &record);

  static std::string typeName(const DataSet::Value &value);
  // The type word of a value alternative ("int", "string[]"...).
  static std::string typeName(std::size_t alternative);
  // `text` as a quoted string literal of the text form.
  static std::string quote(const std::string &text);

private:
  void writeRecord(const DataSet &record, int indent);
  void writeValue(const DataSet::Value &value, int indent);
  template <class T> void writeScalar(const T &value);
  template <class T> void writeVector(const std::vector<T> &values);
  template <class T> void writeTuple(std::initializer_list<T> values);

  std::string out;
};

} // namespace dov

#endif
