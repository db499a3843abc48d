#ifndef ZELVANEMAPSVIEW_ZELVANEMAPVIEWRESOURCE_H
#define ZELVANEMAPSVIEW_ZELVANEMAPVIEWRESOURCE_H

namespace dov {

// Registers the plug-in's resources (":/planisphere.jpg", the globe texture,
// ":/help-contents.png", the help buttons' icon, and ":/MAPAGR4.txt", the default polygon map).
// They live in a static library, whose registration the linker would drop unless something calls
// it; calling it more than once is harmless.
void initZelvaneMapViewResource();

} // namespace dov

#endif
