#ifndef ZELVANEMAPSVIEW_SIMPLIFYPOLYFILE_H
#define ZELVANEMAPSVIEW_SIMPLIFYPOLYFILE_H

#include <QString>

namespace dov {

// Writes a thinned copy of a .poly file beside it (every ".poly" of the name becomes
// "_<definition>.poly") and prints "create : <output name>" on the standard output. A vertex within
// `definition` degrees of the last one written is dropped and, wherever it occurs again (a border
// shared by two polygons), written as the vertex it was dropped for, so neighbours keep a common
// border. Polygons come in the byte order of their names; a later polygon of the same name replaces
// an earlier one. Nothing is written when the input cannot be read.
void simplifyPolyFile(QString fileName, float definition);

} // namespace dov

#endif
