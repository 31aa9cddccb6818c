#include <gtest/gtest.h>

#include <vector>

#include "engine/render/AddressSet.h"

namespace {

using engine::AddressSet;

// Addresses that share their low bits, as objects from one slab do, more of
// them than the smallest table holds; each list assigned in turn must be held
// exactly, with nothing of the one before lingering.
TEST(AddressSetTest, HoldsExactlyTheLastAssignedAddresses) {
  std::vector<double> storage(4096);
  const auto every = [&](size_t offset) {
    std::vector<const double*> list;
    for (size_t i = offset; i < storage.size(); i += 16) list.push_back(&storage[i]);
    return list;
  };
  struct Case {
    std::vector<const double*> list;
    bool (*held)(size_t index);
  };
  const Case cases[] = {
      {every(0), [](size_t i) { return i % 16 == 0; }},
      {every(8), [](size_t i) { return i % 16 == 8; }},  // as many: the same table size
      {{&storage[1], &storage[1], nullptr, &storage[32]}, [](size_t i) { return i == 1 || i == 32; }},
  };

  AddressSet<double> set;
  EXPECT_FALSE(set.Contains(&storage[0]));
  for (const Case& c : cases) {
    set.Assign(c.list);
    for (size_t i = 0; i < storage.size(); ++i) EXPECT_EQ(set.Contains(&storage[i]), c.held(i)) << i;
    EXPECT_FALSE(set.Contains(nullptr));
  }
}

}  // namespace
