#include "dovrel/core/io/KeyIndex.h"

#include <functional>

namespace dov {

namespace {

// Room for this many keys without growing: probes stay short below two thirds full.
std::size_t capacityFor(std::size_t keys) {
  std::size_t capacity = 16;
  while (capacity < keys + keys / 2)
    capacity *= 2;
  return capacity;
}

} // namespace

KeyIndex::KeyIndex(std::size_t expectedKeys) { resize(capacityFor(expectedKeys)); }

void KeyIndex::resize(std::size_t capacity) {
  std::vector<Slot> old(capacity);
  old.swap(table);
  mask = capacity - 1;
  for (const Slot &slot : old)
    if (slot.row != none)
      table[slotOf(slot.key, slot.hash)] = slot;
}

std::size_t KeyIndex::slotOf(std::string_view key, std::uint64_t hash) const {
  std::size_t i = std::size_t(hash) & mask;
  while (table[i].row != none && (table[i].hash != hash || table[i].key != key))
    i = (i + 1) & mask;
  return i;
}

std::size_t KeyIndex::insert(std::string_view key, std::size_t row) {
  const std::uint64_t hash = std::hash<std::string_view>()(key);
  Slot *slot = &table[slotOf(key, hash)];
  if (slot->row != none)
    return slot->row;
  if (capacityFor(count + 1) > table.size()) {
    resize(table.size() * 2);
    slot = &table[slotOf(key, hash)];
  }
  *slot = {hash, key, row};
  ++count;
  return none;
}

std::size_t KeyIndex::find(std::string_view key) const {
  return table[slotOf(key, std::hash<std::string_view>()(key))].row;
}

} // namespace dov
