#ifndef ZELVANEMAPSVIEW_SIMPLIFYPOLYFILE_H
#define ZELVANEMAPSVIEW_SIMPLIFYPOLYFILE_H

#include <QString>

namespace dov {

// Writes a thinned copy of a .poly file beside it and prints "create : <output name>" on the
// standard output. The copy's name is the file's name with "_<definition>" before every ".poly"
// (in any case: "MAP.POLY" gives "MAP_0.5.POLY"), or with "_<definition>.poly" after it when it
// holds none; the folders of the path stay as they are. A vertex within `definition` degrees of the
// last one written is dropped and, wherever it occurs again (a border shared by two polygons),
// written as the vertex it was dropped for, so neighbours keep a common border. Polygons come in
// the byte order of their names; a later polygon of the same name replaces an earlier one.
// The copy replaces an earlier one at once and whole (an earlier copy survives a failed write), and
// the input is never written. False, with the reason in *errorText (when given), when the input
// cannot be read or is too large (PolygonFileLines.h), the copy's name is a link to the input, the
// definition is not a finite number, or the copy cannot be written; the line is printed only when
// the copy is about to be written.
bool simplifyPolyFile(QString fileName, float definition, QString *errorText = nullptr);

} // namespace dov

#endif
