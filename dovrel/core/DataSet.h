#ifndef DOVREL_CORE_DATASET_H
#define DOVREL_CORE_DATASET_H

#include "dovrel/core/Color.h"
#include "dovrel/core/Coord.h"
#include "dovrel/core/Size.h"

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace dov {

class DataSet;

namespace detail {

// Holds a nested record by pointer, since a record cannot contain itself by value; copies deeply.
class NestedDataSet {
public:
  explicit NestedDataSet(const DataSet &value);
  explicit NestedDataSet(DataSet &&value);
  NestedDataSet(const NestedDataSet &other);
  NestedDataSet(NestedDataSet &&other) noexcept = default;
  NestedDataSet &operator=(const NestedDataSet &other);
  NestedDataSet &operator=(NestedDataSet &&other) noexcept = default;
  ~NestedDataSet();

  const DataSet &get() const { return *value; }
  bool operator==(const NestedDataSet &other) const;
  bool operator!=(const NestedDataSet &other) const { return !(*this == other); }

private:
  std::unique_ptr<DataSet> value;
};

} // namespace detail

// An ordered record of typed values: the state a view or panel saves and restores.
//
// Keys keep the order in which they were first set; setting an existing key replaces its value
// (and possibly its type) in place. Reading is strict: `get` succeeds only for the exact type that
// was stored, so an int is not read as a double and a float is not read as a double. That keeps a
// saved record meaning the same thing after a round trip through its text form.
//
// Stored types: bool, int, unsigned, long long, double, float, std::string, Coord, Size, Color,
// a nested DataSet, and std::vector of any of these but DataSet. `set` with a string literal
// stores a std::string.
class DataSet {
public:
  // The deepest nesting `fromString` accepts; the outermost record is depth 1.
  static constexpr int maxNestingDepth = 64;

  DataSet();
  DataSet(const DataSet &other);
  DataSet(DataSet &&other) noexcept;
  DataSet &operator=(const DataSet &other);
  DataSet &operator=(DataSet &&other) noexcept;
  ~DataSet();

  template <class T> void set(const std::string &key, const T &value) {
    static_assert(isStorable<T>(), "DataSet cannot store this type");
    if constexpr (std::is_same_v<T, DataSet>)
      setValue(key, Value(std::in_place_type<detail::NestedDataSet>, value));
    else
      setValue(key, Value(std::in_place_type<T>, value));
  }
  void set(const std::string &key, const char *value) { set(key, std::string(value)); }

  // False, and `value` untouched, when the key is absent or holds another type.
  template <class T> bool get(const std::string &key, T &value) const {
    static_assert(isStorable<T>(), "DataSet cannot store this type");
    const Value *found = find(key);
    if (!found)
      return false;
    if constexpr (std::is_same_v<T, DataSet>) {
      if (const auto *nested = std::get_if<detail::NestedDataSet>(found)) {
        value = nested->get();
        return true;
      }
    } else if (const T *stored = std::get_if<T>(found)) {
      value = *stored;
      return true;
    }
    return false;
  }

  bool exist(const std::string &key) const { return find(key) != nullptr; }
  // True when the key was there.
  bool remove(const std::string &key);
  void clear() { entries.clear(); }
  // Keys in their order.
  std::vector<std::string> keys() const;
  std::size_t size() const { return entries.size(); }
  bool empty() const { return entries.empty(); }
  // The type word of the key's value as the text form writes it ("int", "coord", "string[]",
  // "dataset"...), or an empty string for an absent key.
  std::string typeName(const std::string &key) const;

  // Same keys in the same order with equal values (a NaN is unequal to itself, as for doubles).
  bool operator==(const DataSet &other) const;
  bool operator!=(const DataSet &other) const { return !(*this == other); }

  // Text form, one entry per line:
  //   {
  //     "viewType": int 2,
  //     "center": coord (1.5, -2, 0),
  //     "label": string "Gen\xe8ve \"old town\"\n",
  //     "weights": double[] [0.1, 2],
  //     "cameras": dataset {
  //       "zoom": double 1.25
  //     }
  //   }
  // The same record always gives the same text; numbers are written in their shortest exact
  // form, so every value reads back equal (NaN reads back as NaN). Strings may hold any bytes:
  // quotes, backslashes, control bytes and bytes that are not valid UTF-8 are escaped.
  std::string toString() const;
  // Reads a text written by `toString` (blanks between tokens are free). On failure returns
  // false, leaves `result` untouched and, when `error` is given, sets it to
  // "line L, column C: what was wrong".
  static bool fromString(const std::string &text, DataSet &result, std::string *error = nullptr);

private:
  using Value = std::variant<bool, int, unsigned, long long, double, float, std::string, Coord,
                             Size, Color, detail::NestedDataSet, std::vector<bool>,
                             std::vector<int>, std::vector<unsigned>, std::vector<long long>,
                             std::vector<double>, std::vector<float>, std::vector<std::string>,
                             std::vector<Coord>, std::vector<Size>, std::vector<Color>>;

  template <class T, std::size_t I = 0> static constexpr bool isStorable() {
    if constexpr (I == std::variant_size_v<Value>)
      return std::is_same_v<T, DataSet>;
    else if constexpr (std::is_same_v<std::variant_alternative_t<I, Value>, T>)
      return !std::is_same_v<T, detail::NestedDataSet>;
    else
      return isStorable<T, I + 1>();
  }

  const Value *find(const std::string &key) const;
  void setValue(const std::string &key, Value &&value);

  friend class DataSetWriter;
  friend class DataSetReader;

  // A record holds few keys; a linear scan keeps the order without a second index.
  std::vector<std::pair<std::string, Value>> entries;
};

} // namespace dov

#endif
