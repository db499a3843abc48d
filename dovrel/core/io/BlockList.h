#ifndef DOVREL_CORE_IO_BLOCKLIST_H
#define DOVREL_CORE_IO_BLOCKLIST_H

#include <cstddef>
#include <memory>
#include <vector>

namespace dov {

// A list that grows by blocks that never move: appending to millions of elements neither copies
// them nor touches more memory than they take, as a growing vector does.
template <typename T> class BlockList {
public:
  void push_back(const T &value) {
    if (used == kBlockSize) {
      blocks.push_back(std::make_unique<T[]>(kBlockSize));
      used = 0;
    }
    blocks.back()[used++] = value;
  }
  const T &operator[](std::size_t i) const { return blocks[i / kBlockSize][i % kBlockSize]; }
  std::size_t size() const { return blocks.empty() ? 0 : (blocks.size() - 1) * kBlockSize + used; }
  void clear() {
    blocks.clear();
    used = kBlockSize;
  }

private:
  static constexpr std::size_t kBlockSize = std::size_t(1) << 16;
  std::vector<std::unique_ptr<T[]>> blocks;
  std::size_t used = kBlockSize;
};

} // namespace dov

#endif
