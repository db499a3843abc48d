#ifndef DOVREL_CORE_IO_GRAPHMLNODEIDS_H
#define DOVREL_CORE_IO_GRAPHMLNODEIDS_H

#include "dovrel/core/io/KeyIndex.h"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace dov {

// The ids of a document's nodes, by their place in it. Ids that are "n0", "n1", … in order, as
// most tools write them, are kept as a count and found by their number; the texts are kept (and
// those generated ids written out) only from the first id of another form on.
class GraphMLNodeIds {
public:
  static constexpr std::size_t none = KeyIndex::none;

  // Adds the id of the next node; returns `none`, or the place of an earlier node of that id (the
  // id is then not added).
  std::size_t add(std::string_view id);
  // The place of the node of that id, or `none`.
  std::size_t find(std::string_view id) const;
  std::size_t size() const { return count; }
  // Whether the ids are "n0", "n1", … in order.
  bool allGenerated() const { return texts.empty() && count == generatedCount; }
  // The id of the node at a place.
  std::string id(std::size_t place) const;

private:
  // The number of a generated id, or `none` for an id of another form.
  static std::size_t generatedNumber(std::string_view id);
  void keepGeneratedTexts();

  std::size_t count = 0;
  std::size_t generatedCount = 0;
  // Stable texts for the index: a deque never moves its strings.
  std::deque<std::string> texts;
  KeyIndex index;
};

} // namespace dov

#endif
