#ifndef FUZZ_POLYGONFILES_POLYGONMAPCHECKS_H
#define FUZZ_POLYGONFILES_POLYGONMAPCHECKS_H

#include <QString>

namespace dov {
class GlComposite;
}

// What every polygon map a reader returns must satisfy: null only with a reason, otherwise
// entities that are all complex polygons, each ring of three points at least, and an even-odd
// test that answers anywhere (at the box's centre, its corners and every vertex of a first ring).
// Deletes the map.
void checkPolygonMap(dov::GlComposite *map, const QString &errorText);

#endif
