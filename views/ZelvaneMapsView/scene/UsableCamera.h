#ifndef ZELVANEMAPSVIEW_USABLECAMERA_H
#define ZELVANEMAPSVIEW_USABLECAMERA_H

namespace dov {

class Camera;

// Whether a camera, for a view of width x height pixels, gives a picture: its numbers are finite,
// its transformation stays finite in the single precision OpenGL draws with, and its position is
// fine enough to tell neighbouring pixels of its view apart. A camera too far out for that shows
// nothing and cannot be navigated back, as if it were not finite.
bool isUsableCamera(const Camera &camera, int width, int height);

} // namespace dov

#endif
