#pragma once
// Fixed-size blocks carved from large slabs and handed out in address order,
// so objects made one after another (a hierarchy cloned in one go) lie side by
// side in memory and a pass over them walks it in a row. Freed blocks are
// reused last-freed first. The scene lives on one thread; so does the pool.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

template <size_t BlockSize, size_t BlockAlign, size_t BlocksPerSlab = 512>
class SlabPool {
 public:
  void* Allocate() {
    if (free_) {
      Block* block = free_;
      free_ = block->next;
      return block;
    }
    if (slabs_.empty() || used_ == BlocksPerSlab) {
      slabs_.push_back(std::make_unique<Storage[]>(BlocksPerSlab));
      used_ = 0;
    }
    return &slabs_.back()[used_++];
  }

  void Free(void* pointer) {
    Block* block = static_cast<Block*>(pointer);
    block->next = free_;
    free_ = block;
  }

 private:
  struct Block {
    Block* next;
  };
  struct alignas(BlockAlign) Storage {
    std::byte bytes[BlockSize < sizeof(Block) ? sizeof(Block) : BlockSize];
  };
  std::vector<std::unique_ptr<Storage[]>> slabs_;
  size_t used_ = 0;
  Block* free_ = nullptr;
};

}  // namespace engine
