#ifndef ZELVANEMAPSVIEW_PLANISPHEREENTITY_H
#define ZELVANEMAPSVIEW_PLANISPHEREENTITY_H

namespace dov {

class GlMainWidget;
class GlSimpleEntity;

// The globe: a sphere of radius 50 at the origin wearing the Earth texture ":/planisphere.jpg",
// registered with the texture manager as "Planisphere" (north pole on +z, latitude 0 / longitude 0
// on +x, longitude 90 east on +y). The texture is uploaded once for every framework GL context;
// the entity is new and owned by the caller.
GlSimpleEntity *buildPlanisphereEntity(GlMainWidget *mainWidget);

} // namespace dov

#endif
