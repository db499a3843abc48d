#ifndef DOVREL_CORE_IO_KEYINDEX_H
#define DOVREL_CORE_IO_KEYINDEX_H

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace dov {

// Rows by key text, for the millions of lookups of a large edge table: one flat array probed
// linearly, each slot holding a key's first bytes, so that a lookup costs about one cache miss and
// reads the key's text only for keys longer than those bytes. It grows past the expected number of
// keys as needed. Rows and key lengths stay below 2^32. The key texts are not copied: they must
// outlive the index.
class KeyIndex {
public:
  static constexpr std::size_t none = std::size_t(-1);

  explicit KeyIndex(std::size_t expectedKeys = 0);
  // Maps the key to the row and returns `none`, or returns the row that already has the key.
  std::size_t insert(std::string_view key, std::size_t row);
  // The row of the key, or `none`.
  std::size_t find(std::string_view key) const;

private:
  static constexpr std::uint32_t kEmpty = UINT32_MAX;
  struct Slot {
    std::uint64_t hash = 0;
    std::uint64_t head = 0; // the key's first 8 bytes, zero-padded
    const char *text = nullptr;
    std::uint32_t length = 0;
    std::uint32_t row = kEmpty;
  };
  struct Probe {
    std::uint64_t hash;
    std::uint64_t head;
  };
  static Probe probeOf(std::string_view key);
  std::size_t slotOf(std::string_view key, const Probe &probe) const;
  void resize(std::size_t capacity);

  std::vector<Slot> table;
  std::size_t mask = 0;
  std::size_t count = 0;
};

} // namespace dov

#endif
