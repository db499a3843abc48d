/*
 * Implements the record as a list of key and value pairs searched from the front, and its nested
 * records as separately owned deep copies. Lookups go through find and changes through setValue or
 * remove, which keep the keys unique and in order. The text form is left to a temporary
 * DataSetWriter or DataSetReader made for each call.
 */
#include "dovrel/core/DataSet.h"

#include "dovrel/core/DataSetReader.h"
#include "dovrel/core/DataSetWriter.h"

#include <algorithm>

namespace dov {

namespace detail {

NestedDataSet::NestedDataSet(const DataSet &nested) : value(std::make_unique<DataSet>(nested)) {}

NestedDataSet::NestedDataSet(DataSet &&nested)
    : value(std::make_unique<DataSet>(std::move(nested))) {}

// The source must still own a record: a moved-from NestedDataSet holds a null pointer, which this
// would dereference.
NestedDataSet::NestedDataSet(const NestedDataSet &other)
    : value(std::make_unique<DataSet>(*other.value)) {}

// The copy is complete before the old record is freed, so a failed allocation leaves this object
// unchanged.
NestedDataSet &NestedDataSet::operator=(const NestedDataSet &other) {
  if (this != &other)
    value = std::make_unique<DataSet>(*other.value);
  return *this;
}

NestedDataSet::~NestedDataSet() = default;

bool NestedDataSet::operator==(const NestedDataSet &other) const { return *value == *other.value; }

} // namespace detail

DataSet::DataSet() = default;
DataSet::DataSet(const DataSet &other) = default;
DataSet::DataSet(DataSet &&other) noexcept = default;
DataSet &DataSet::operator=(const DataSet &other) = default;
DataSet &DataSet::operator=(DataSet &&other) noexcept = default;
DataSet::~DataSet() = default;

const DataSet::Value *DataSet::find(const std::string &key) const {
  for (const auto &entry : entries)
    if (entry.first == key)
      return &entry.second;
  return nullptr;
}

void DataSet::setValue(const std::string &key, Value &&value) {
  for (auto &entry : entries)
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  // A new key goes to the end. A key that was removed and set again therefore loses its former
  // place.
  entries.emplace_back(key, std::move(value));
}

bool DataSet::remove(const std::string &key) {
  auto found = std::find_if(entries.begin(), entries.end(),
                            [&key](const auto &entry) { return entry.first == key; });
  if (found == entries.end())
    return false;
  entries.erase(found);
  return true;
}

std::vector<std::string> DataSet::keys() const {
  std::vector<std::string> result;
  result.reserve(entries.size());
  for (const auto &entry : entries)
    result.push_back(entry.first);
  return result;
}

std::string DataSet::typeName(const std::string &key) const {
  const Value *found = find(key);
  return found ? DataSetWriter::typeName(*found) : std::string();
}

bool DataSet::operator==(const DataSet &other) const { return entries == other.entries; }

std::string DataSet::toString() const { return DataSetWriter().write(*this); }

bool DataSet::fromString(const std::string &text, DataSet &result, std::string *error) {
  // The reader keeps a reference to the text, which is enough here because it is gone by the end
  // of this statement.
  return DataSetReader(text).read(result, error);
}

} // namespace dov
