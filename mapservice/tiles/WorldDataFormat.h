#ifndef MAPSERVICE_WORLDDATAFORMAT_H
#define MAPSERVICE_WORLDDATAFORMAT_H

#include <QtGlobal>

// The compact files under data/tiles/, written by tools/tiles-data and read by WorldData.
// Each vector file is a qCompress'ed QDataStream (Qt 5.15, big-endian) that starts with a magic
// number and a version. Coordinates are whole micro-degrees; within a ring or line every point
// after the first is stored as the difference to the previous one, which compresses well.
namespace mapservice::worldformat {

constexpr int kStreamVersion = 21; // QDataStream::Qt_5_15
constexpr double kMicroDegrees = 1e6;

// world-<resolution>.bin: land rings (closed, last point not repeated), then land borders
// between countries (open lines).
constexpr quint32 kWorldMagic = 0x5a4d5731; // "ZMW1"
// places.bin: name, latitude, longitude, population (0 when unknown), kind; most important first.
constexpr quint32 kPlacesMagic = 0x5a4d5031; // "ZMP1"
// country-labels.bin: name, anchor longitude and latitude, Mercator width and height of the
// largest part of the country (fractions of the world width).
constexpr quint32 kLabelsMagic = 0x5a4d4c31; // "ZML1"
// features-<detail>.bin: four sections, each a count and its lines: lakes (rings; an island in
// a lake is a ring inside it), glaciers (rings), rivers (open lines), borders between the
// first-level regions of countries (open lines).
constexpr quint32 kFeaturesMagic = 0x5a4d4631; // "ZMF1"
constexpr quint32 kVersion = 1;

enum PlaceKind : quint8 { OrdinaryPlace = 0, RegionSeat = 1, Capital = 2 };

} // namespace mapservice::worldformat

#endif
