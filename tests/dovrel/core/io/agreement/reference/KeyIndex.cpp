/*
 * Maps string keys to row numbers by open addressing with linear probing. The table is sized once
 * and insert does not grow it, so expectedKeys must cover the distinct keys.
 */
#include "agreement/reference/KeyIndex.h"

#include <functional>

namespace dov::reference {

KeyIndex::KeyIndex(std::size_t expectedKeys) {
  std::size_t capacity = 16;
  // The spare slots end a probe for an absent key: 100 keys need 150, giving 256.
  while (capacity < expectedKeys + expectedKeys / 2)
    capacity *= 2;
  table.resize(capacity);
  mask = capacity - 1;
}

std::size_t KeyIndex::slotOf(std::string_view key, std::uint64_t hash) const {
  std::size_t i = std::size_t(hash) & mask;
  while (table[i].row != none && (table[i].hash != hash || table[i].key != key))
    i = (i + 1) & mask;
  return i;
}

// A duplicate keeps its first row, which is returned; none means newly added.
std::size_t KeyIndex::insert(std::string_view key, std::size_t row) {
  const std::uint64_t hash = std::hash<std::string_view>()(key);
  Slot &slot = table[slotOf(key, hash)];
  if (slot.row != none)
    return slot.row;
  slot = {hash, key, row};
  return none;
}

std::size_t KeyIndex::find(std::string_view key) const {
  return table[slotOf(key, std::hash<std::string_view>()(key))].row;
}

} // namespace dov::reference
