#ifndef DOVREL_OGL_SCREENRECT_H
#define DOVREL_OGL_SCREENRECT_H

namespace dov {

// A rectangle of viewport pixels, origin at the viewport's top-left corner, y growing downwards:
// the coordinates that Camera::worldTo2DViewport returns. A point pick is a 1 x 1 rectangle whose
// centre is the pixel centre (x + 0.5, y + 0.5).
struct ScreenRect {
  float x = 0;
  float y = 0;
  float width = 1;
  float height = 1;

  constexpr ScreenRect() = default;
  constexpr ScreenRect(float left, float top, float w, float h)
      : x(left), y(top), width(w), height(h) {}
  // The 1 x 1 rectangle of the pixel at (px, py).
  static constexpr ScreenRect pixel(int px, int py) {
    return ScreenRect(static_cast<float>(px), static_cast<float>(py), 1, 1);
  }

  float right() const { return x + width; }
  float bottom() const { return y + height; }
  float centerX() const { return x + width / 2; }
  float centerY() const { return y + height / 2; }
  bool contains(float px, float py) const {
    return px >= x && px <= right() && py >= y && py <= bottom();
  }
};

} // namespace dov

#endif
