#ifndef ZELVANEMAPSVIEW_SCRIPTSTRINGLITERAL_H
#define ZELVANEMAPSVIEW_SCRIPTSTRINGLITERAL_H

#include <QString>

namespace dov {

// A double-quoted script string literal that evaluates to exactly `text`: every UTF-16 unit
// outside [A-Za-z0-9 ] is written as \uXXXX, so no character of the text (quotes, backslashes,
// line breaks, U+2028, U+2029, lone surrogates) can end the literal or change its meaning.
QString scriptStringLiteral(const QString &text);

} // namespace dov

#endif
