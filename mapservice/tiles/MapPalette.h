/*
 * Holds the fixed colours that the renderers pass to the painters for fills, strokes and text.
 * They are inline constants, so sources that include them share one object per colour. The numbers
 * are red, green, blue and, where given, alpha; a colour with an alpha below 255 blends with what
 * was painted before it, so its look depends on the drawing order.
 */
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
// Alpha 170 of 255 lets about a third of the relief under the border show through.
inline const QColor kTerrainBorder(0x6e, 0x5a, 0x72, 170);
inline const QColor kHybridBorder(0xff, 0xe6, 0xa0, 200);

// Lakes, rivers, glaciers and the borders of states and provinces.
inline const QColor kRoadRiver(0x86, 0xb9, 0xd8);
inline const QColor kRoadGlacier(0xfc, 0xfd, 0xff);
inline const QColor kRoadRegionBorder(0xb9, 0xab, 0xc4);
inline const QColor kTerrainLake(0xa7, 0xcf, 0xeb);
inline const QColor kTerrainRiver(0x6c, 0xa2, 0xcc);
// At alpha 100 the white covers about 39 percent, so what lies underneath stays visible.
inline const QColor kTerrainGlacier(0xff, 0xff, 0xff, 100);
inline const QColor kTerrainRegionBorder(0x6e, 0x5a, 0x72, 110);
inline const QColor kHybridLake(0x1d, 0x3d, 0x66, 140);
inline const QColor kHybridShore(0x9c, 0xc8, 0xea, 150);
inline const QColor kHybridRegionBorder(0xff, 0xe6, 0xa0, 120);

inline const QColor kLabelText(0x2b, 0x2b, 0x2b);
inline const QColor kLabelHalo(0xff, 0xff, 0xff, 215);
inline const QColor kCountryText(0x74, 0x63, 0x82);
inline const QColor kPlaceDot(0x45, 0x45, 0x45);
inline const QColor kHybridText(0xff, 0xff, 0xff);
inline const QColor kHybridHalo(0, 0, 0, 170);
inline const QColor kHybridCountryText(0xff, 0xe8, 0xb0);

} // namespace mapservice::palette

#endif
