#ifndef DOVREL_CORE_IO_XMLTEXT_H
#define DOVREL_CORE_IO_XMLTEXT_H

#include <string>

namespace dov::xmltext {

// Where a piece of an XML document stands, which decides what it may hold and what it means.
enum class Place {
  Content,   // text between tags: references replaced, line ends made "\n"; no "]]>"
  Attribute, // an attribute value between its quotes: references replaced, every blank (line
             // ends included) made a space; no '<'
  Raw        // the inside of a comment or a CDATA section: taken as it is, line ends made "\n"
};

// Checks [from, to) against XML 1.0's rules for its place: only characters of XML's set in valid
// UTF-8, and references only to the five predefined entities or to characters of that set.
// Appends what the text means to `out` when `out` is given. False when the text breaks a rule.
bool decode(const char *from, const char *to, Place place, std::string *out);

// XML's blanks: space, tab, line feed and carriage return.
inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

} // namespace dov::xmltext

#endif
