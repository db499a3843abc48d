#ifndef ZELVANEMAPSVIEW_WORLDCOPIES_H
#define ZELVANEMAPSVIEW_WORLDCOPIES_H

#include <vector>

#include "dovrel/core/BoundingBox.h"
#include "dovrel/core/Coord.h"

namespace dov {

class Camera;

// The web map repeats the world every 360 degrees of longitude, which is this many map-plane units
// (x = 2 x longitude).
constexpr float kMapPlaneWorldWidth = 720;

// Beyond this many copies on either side of the graph a map zoomed far out shows no more detail.
constexpr int kMaxWorldCopiesEachSide = 8;

// The offsets, in whole world widths along x, from west to east, at which a copy of `content` lies
// at least partly in what `camera` shows on a viewport of width x height pixels; the content
// itself (offset 0) is not among them. None when the content or the view is not a finite region.
std::vector<Coord> worldCopyOffsets(const Camera &camera, int width, int height,
                                    const BoundingBox &content);

} // namespace dov

#endif
