#ifndef MAPSERVICE_MAPPALETTE_H
#define MAPSERVICE_MAPPALETTE_H

#include <QColor>

// Colours of the four map styles, in one place so that they stay consistent.
namespace mapservice::palette {

inline const QColor kRoadLand(0xf2, 0xef, 0xe6);
inline const QColor kRoadSea(0xa9, 0xd0, 0xe3);
inline const QColor kRoadCoast(0x7d, 0xa7, 0xc6);
inline const QColor kRoadBorder(0x9a, 0x86, 0xa6);
inline const QColor kTerrainCoast(0x5d, 0x88, 0xa8);
inline const QColor kTerrainBorder(0x6e, 0x5a, 0x72, 170);
inline const QColor kHybridBorder(0xff, 0xe6, 0xa0, 200);

inline const QColor kLabelText(0x2b, 0x2b, 0x2b);
inline const QColor kLabelHalo(0xff, 0xff, 0xff, 215);
inline const QColor kCountryText(0x74, 0x63, 0x82);
inline const QColor kPlaceDot(0x45, 0x45, 0x45);
inline const QColor kHybridText(0xff, 0xff, 0xff);
inline const QColor kHybridHalo(0, 0, 0, 170);
inline const QColor kHybridCountryText(0xff, 0xe8, 0xb0);

} // namespace mapservice::palette

#endif
