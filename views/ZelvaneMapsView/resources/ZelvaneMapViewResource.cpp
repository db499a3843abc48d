#include "views/ZelvaneMapsView/resources/ZelvaneMapViewResource.h"

#include <QtGlobal>

// Q_INIT_RESOURCE names a function of the global namespace.
static void initResources() { Q_INIT_RESOURCE(ZelvaneMapViewResource); }

namespace dov {

void initZelvaneMapViewResource() { initResources(); }

} // namespace dov
