#ifndef DOVREL_CORE_PROPERTYTYPES_H
#define DOVREL_CORE_PROPERTYTYPES_H

#include "dovrel/core/Color.h"
#include "dovrel/core/Coord.h"
#include "dovrel/core/Size.h"

#include <string>
#include <vector>

namespace dov {

// Value types of properties with their type name and their text form (C locale, round-trip exact
// for numbers). `fromString` returns false and leaves the value untouched for malformed text.
struct DoubleType {
  using RealType = double;
  static const char *typeName() { return "double"; }
  static std::string toString(double value);
  static bool fromString(double &value, const std::string &text);
};

struct IntegerType {
  using RealType = int;
  static const char *typeName() { return "int"; }
  static std::string toString(int value);
  static bool fromString(int &value, const std::string &text);
};

struct BooleanType {
  using RealType = bool;
  static const char *typeName() { return "bool"; }
  static std::string toString(bool value);
  static bool fromString(bool &value, const std::string &text);
};

struct StringType {
  using RealType = std::string;
  static const char *typeName() { return "string"; }
  static std::string toString(const std::string &value) { return value; }
  static bool fromString(std::string &value, const std::string &text) {
    value = text;
    return true;
  }
};

// "(x,y,z)"
struct PointType {
  using RealType = Coord;
  static const char *typeName() { return "layout"; }
  static std::string toString(const Coord &value);
  static bool fromString(Coord &value, const std::string &text);
};

// "((x,y,z),(x,y,z))", the bends of an edge; "()" for none.
struct LineType {
  using RealType = std::vector<Coord>;
  static const char *typeName() { return "layout"; }
  static std::string toString(const std::vector<Coord> &value);
  static bool fromString(std::vector<Coord> &value, const std::string &text);
};

// "(w,h,d)"
struct SizeType {
  using RealType = Size;
  static const char *typeName() { return "size"; }
  static std::string toString(const Size &value);
  static bool fromString(Size &value, const std::string &text);
};

// "(r,g,b,a)" with components 0..255; "#rrggbb" and "#rrggbbaa" are read as well.
struct ColorType {
  using RealType = Color;
  static const char *typeName() { return "color"; }
  static std::string toString(const Color &value);
  static bool fromString(Color &value, const std::string &text);
};

// Shortest text that reads back as the same double, C locale.
std::string formatDouble(double value);
// Whole text must be a number (surrounding blanks allowed), C locale.
bool parseDouble(const std::string &text, double &value);

} // namespace dov

#endif
