#ifndef MAPSERVICE_NAMEFOLDING_H
#define MAPSERVICE_NAMEFOLDING_H

#include <QStringView>

#include <string>
#include <string_view>

namespace mapservice {

// The form in which place names and address terms are compared: case folded, accents and
// apostrophes removed, every other non-alphanumeric run one blank, no blank at either end, a few
// words in one spelling ("Saint", "St." -> "st"), and letters written apart joined ("D.C." -> "dc").
// Gazetteer names and user input go through the same function, so they meet whatever the input's
// case, accents or punctuation.
std::string foldName(QStringView text);

// Same result for UTF-8 input; pure ASCII takes a fast path (most gazetteer names).
std::string foldName(std::string_view utf8);

} // namespace mapservice

#endif
