#ifndef TESTS_MAPSERVICE_WEB_NAMELOOKUPS_H
#define TESTS_MAPSERVICE_WEB_NAMELOOKUPS_H

#include <QString>

// The program that links NameLookups.cpp records every name it asks the system resolver for
// (getaddrinfo, which Qt's name lookups and the web engine use). Names ending in
// kProbeNameSuffix are answered "unknown" at once, so that probing for lookups sends no query out.
namespace NameLookups {

constexpr const char *kProbeNameSuffix = ".lookup-probe.invalid";

// Since the last forgetAll.
bool wasLookedUp(const QString &name);
void forgetAll();

} // namespace NameLookups

#endif
