/*
 * Maps node ids to places and back, in one of two modes. While each id is the prefix plus its own
 * place, two equal counters hold everything and lookups just parse the number. The first other id
 * makes add() write out the earlier ids, and from then on each place is also an index into the
 * texts.
 */
#include "dovrel/core/io/GraphMLNodeIds.h"

#include "dovrel/core/io/GraphMLFormat.h"

#include <charconv>
#include <cstring>

namespace dov {

std::size_t GraphMLNodeIds::generatedNumber(std::string_view id) {
  const std::size_t prefix = std::strlen(graphml::kNodeIdPrefix);
  if (id.size() <= prefix || id.compare(0, prefix, graphml::kNodeIdPrefix) != 0)
    return none;
  const char *digits = id.data() + prefix, *end = id.data() + id.size();
  // Only the text std::to_string gives: no sign, no leading zero.
  if (*digits < '0' || *digits > '9' || (*digits == '0' && end - digits > 1))
    return none;
  std::size_t number = 0;
  // A number too large for size_t yields none, so such an id is treated as ordinary text.
  const auto result = std::from_chars(digits, end, number);
  return result.ec == std::errc() && result.ptr == end ? number : none;
}

void GraphMLNodeIds::keepGeneratedTexts() {
  for (std::size_t place = 0; place < count; ++place)
    index.insert(texts.emplace_back(id(place)), place);
}

std::size_t GraphMLNodeIds::add(std::string_view id) {
  if (allGenerated()) {
    if (generatedNumber(id) == count) {
      ++count;
      ++generatedCount;
      return none;
    }
    keepGeneratedTexts();
  }
  const std::size_t earlier = index.insert(texts.emplace_back(id), count);
  if (earlier != none) {
    // The index kept the earlier place, so the unused text goes and texts stays aligned with the
    // places.
    texts.pop_back();
    return earlier;
  }
  ++count;
  return none;
}

std::size_t GraphMLNodeIds::find(std::string_view id) const {
  if (!allGenerated())
    return index.find(id);
  const std::size_t number = generatedNumber(id);
  return number < count ? number : none;
}

std::string GraphMLNodeIds::id(std::size_t place) const {
  if (place < generatedCount)
    return graphml::kNodeIdPrefix + std::to_string(place);
  return texts[place];
}

} // namespace dov
