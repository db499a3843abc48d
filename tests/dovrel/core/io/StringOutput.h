#ifndef TESTS_DOVREL_CORE_IO_STRINGOUTPUT_H
#define TESTS_DOVREL_CORE_IO_STRINGOUTPUT_H

#include <QtTest>

#include <string>

// Failed comparisons of std::string show both texts.
namespace QTest {
template <> inline char *toString(const std::string &text) { return qstrdup(text.c_str()); }
} // namespace QTest

#endif
