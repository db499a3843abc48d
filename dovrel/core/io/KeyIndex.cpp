/*
 * Implements an open-addressing hash table from key text to row. Insertion and lookup both hash
 * the key, then walk the slots from its home position to a match or the first empty slot. The
 * table keeps a power-of-two size and always some empty slots, which is what ends each walk.
 */
#include "dovrel/core/io/KeyIndex.h"

#include <algorithm>
#include <cstring>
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

KeyIndex::Probe KeyIndex::probeOf(std::string_view key) {
  Probe probe{std::hash<std::string_view>()(key), 0};
  std::memcpy(&probe.head, key.data(), std::min(key.size(), sizeof probe.head));
  return probe;
}

// The capacity must be a power of two, since the mask replaces a modulo. Stored keys are distinct
// and carry their hash, so rehashing needs no text comparison.
void KeyIndex::resize(std::size_t capacity) {
  std::vector<Slot> old(capacity);
  old.swap(table);
  mask = capacity - 1;
  for (const Slot &slot : old)
    if (slot.row != kEmpty) {
      std::size_t i = std::size_t(slot.hash) & mask;
      while (table[i].row != kEmpty)
        i = (i + 1) & mask;
      table[i] = slot;
    }
}

std::size_t KeyIndex::slotOf(std::string_view key, const Probe &probe) const {
  constexpr std::size_t headBytes = sizeof probe.head;
  for (std::size_t i = std::size_t(probe.hash) & mask;; i = (i + 1) & mask) {
    const Slot &slot = table[i];
    if (slot.row == kEmpty)
      return i;
    if (slot.hash == probe.hash && slot.head == probe.head && slot.length == key.size() &&
        (key.size() <= headBytes ||
         std::memcmp(slot.text + headBytes, key.data() + headBytes, key.size() - headBytes) == 0))
      return i;
  }
}

std::size_t KeyIndex::insert(std::string_view key, std::size_t row) {
  const Probe probe = probeOf(key);
  Slot *slot = &table[slotOf(key, probe)];
  if (slot->row != kEmpty)
    return slot->row;
  // Growth comes only after the duplicate check. With 16 slots, the 12th key needs 12 + 6 = 18, so
  // the table doubles to 32 and the slot must be looked up again.
  if (capacityFor(count + 1) > table.size()) {
    resize(table.size() * 2);
    slot = &table[slotOf(key, probe)];
  }
  *slot = {probe.hash, probe.head, key.data(), std::uint32_t(key.size()), std::uint32_t(row)};
  ++count;
  return none;
}

std::size_t KeyIndex::find(std::string_view key) const {
  const Slot &slot = table[slotOf(key, probeOf(key))];
  return slot.row == kEmpty ? none : slot.row;
}

} // namespace dov
