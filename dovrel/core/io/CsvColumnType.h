#ifndef DOVREL_CORE_IO_CSVCOLUMNTYPE_H
#define DOVREL_CORE_IO_CSVCOLUMNTYPE_H

#include <string>
#include <string_view>
#include <vector>

namespace dov {

// The value type of a table column, inferred from its cells: int when every non-empty cell is a
// 32-bit integer, else double when every one is a number, else bool when every one is true or false
// (any case), else string. Numbers with a leading zero ("007", "01000") are codes, not numbers, so
// that postal codes and the like keep their text. With a separator other than ',' a decimal comma
// ("45,75") is read as a number too. The numbers are kept as they are read, so that a column is
// read once.
class CsvColumnType {
public:
  enum Kind { Empty, Int, Double, Bool, String };

  // `rows` is the number of cells to come, for which room is made.
  CsvColumnType(bool decimalComma, std::size_t rows);
  // The cell of the next row.
  void add(std::string_view cell);
  Kind kind() const;
  // The cells' values by row (0 for an empty cell) when the kind is Int, or Int or Double.
  std::vector<int> takeInts() { return std::move(ints); }
  std::vector<double> takeDoubles() { return std::move(doubles); }

  // The one type that holds the cells of both kinds (Empty gives way to any other).
  static Kind common(Kind a, Kind b);
  // Property type name of a kind; an all-empty column is a string column.
  static const char *typeName(Kind kind);

  static bool parseInt(std::string_view text, int &value);
  static bool parseDouble(std::string_view text, bool decimalComma, double &value);
  static bool parseBool(std::string_view text, bool &value);

private:
  bool decimalComma;
  std::vector<int> ints;
  std::vector<double> doubles;
  bool any = false;
  bool allInt = true;
  bool allDouble = true;
  bool allBool = true;
};

} // namespace dov

#endif
