/*
 * A plain RGBA value, opaque black by default, whose components are stored as bytes and can also
 * be read as floats from 0 to 1.
 */
#ifndef DOVREL_CORE_COLOR_H
#define DOVREL_CORE_COLOR_H

namespace dov {

// An 8-bit RGBA colour.
struct Color {
  unsigned char r = 0;
  unsigned char g = 0;
  unsigned char b = 0;
  unsigned char a = 255;

  constexpr Color() = default;
  constexpr Color(unsigned char red, unsigned char green, unsigned char blue,
                  unsigned char alpha = 255)
      : r(red), g(green), b(blue), a(alpha) {}

  unsigned char getR() const { return r; }
  unsigned char getG() const { return g; }
  unsigned char getB() const { return b; }
  unsigned char getA() const { return a; }
  void setR(unsigned char value) { r = value; }
  void setG(unsigned char value) { g = value; }
  void setB(unsigned char value) { b = value; }
  void setA(unsigned char value) { a = value; }
  // The float divisor matters: 51 gives 0.2 and 255 gives exactly 1, where an integer division
  // would give 0 for everything below 255.
  float getRGL() const { return r / 255.f; }
  float getGGL() const { return g / 255.f; }
  float getBGL() const { return b / 255.f; }
  float getAGL() const { return a / 255.f; }

  bool operator==(const Color &o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const Color &o) const { return !(*this == o); }
};

} // namespace dov

#endif
