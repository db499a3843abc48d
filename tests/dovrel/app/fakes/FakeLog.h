#ifndef TESTS_DOVREL_APP_FAKES_FAKELOG_H
#define TESTS_DOVREL_APP_FAKES_FAKELOG_H

#include <QStringList>

// What the fake view and tools went through, in order, across objects.
QStringList &fakeLog();

#endif
