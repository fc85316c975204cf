// A seeded random run of allocations, resizes and frees through the allocator's register entry points, checked
// against a model of what each object must hold, and against the heap's own bookkeeping in the block headers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "runtime/client/object.h"
#include "tests/runtime/fixtures.h"

namespace kvr {
namespace {

constexpr uint32_t kInUse = 0x80000000u;

struct Held {
  char* object;
  uint32_t bytes;  // what was asked for, the count word
  char fill;
};

char* Allocate(uint32_t bytes) {
  RegisterSet r = MarkedRegisters();
  r.esi = bytes;
  return reinterpret_cast<char*>(CallEntry("%____malloc", r).esi);
}

char* Resize(char* object, uint32_t bytes) {
  RegisterSet r = MarkedRegisters();
  r.esi = reinterpret_cast<uint32_t>(object);
  r.edi = bytes;
  return reinterpret_cast<char*>(CallEntry("%____realloc", r).esi);
}

void Free(char* object) {
  RegisterSet r = MarkedRegisters();
  r.esi = reinterpret_cast<uint32_t>(object);
  CallEntry("%____free", r);
}

// Whether the first `bytes` of the object all hold the fill byte: they do when they equal themselves shifted by one.
bool HoldsFill(const char* object, uint32_t bytes, char fill) {
  return bytes == 0 || (object[0] == fill && std::memcmp(object, object + 1, bytes - 1) == 0);
}

const ObjectHeader& Header(const void* block) { return *static_cast<const ObjectHeader*>(block); }

// What each block header says of itself and of its neighbours.
void CheckBlock(const Held& held) {
  const ObjectHeader& header = HeaderOf(held.object);
  const uint32_t size = header.blockSize;
  ASSERT_EQ(size % 16, 0u);
  ASSERT_GE(size, 32u);
  ASSERT_GE(size - 16, held.bytes);
  ASSERT_TRUE(header.previous & kInUse);
  ASSERT_EQ(header.count, held.bytes);
  const char* const block = held.object - 16;
  const ObjectHeader& above = Header(block + size);
  ASSERT_EQ(above.previous & ~kInUse, size);
  if (!(above.previous & kInUse)) {
    // Two free blocks are never neighbours.
    const ObjectHeader& next = Header(block + size + above.blockSize);
    ASSERT_TRUE(next.previous & kInUse);
    ASSERT_EQ(next.previous & ~kInUse, above.blockSize);
  }
  const uint32_t belowSize = header.previous & ~kInUse;
  ASSERT_NE(belowSize, 0u);  // the heap's first block is never handed out
  ASSERT_EQ(Header(block - belowSize).blockSize, belowSize);
  ASSERT_TRUE(HoldsFill(held.object, held.bytes, held.fill));
}

TEST(Heap, RandomRunAgainstAModel) {
  std::mt19937 random(20261229);
  std::vector<Held> model;
  const auto size = [&] {
    // Mostly strings, sometimes larger blocks, now and then one of several hundred kilobytes.
    const uint32_t kind = random() % 100;
    if (kind < 70) return 1 + random() % 256;
    if (kind < 97) return 257 + random() % 4000;
    return 100000 + random() % 600000;
  };
  for (int step = 0; step < 20000; ++step) {
    const uint32_t action = random() % 10;
    if (model.empty() || action < 4) {
      const uint32_t bytes = size();
      Held held{Allocate(bytes), bytes, static_cast<char>(random())};
      ASSERT_NE(held.object, nullptr);
      std::memset(held.object, held.fill, bytes);
      model.push_back(held);
    } else if (action < 7) {
      Held& held = model[random() % model.size()];
      const uint32_t bytes = size();
      held.object = Resize(held.object, bytes);
      ASSERT_NE(held.object, nullptr);
      // The count word stays that of the object; the model keeps only what both sizes hold.
      HeaderOf(held.object).count = bytes;
      const uint32_t kept = std::min(held.bytes, bytes);
      ASSERT_TRUE(HoldsFill(held.object, kept, held.fill)) << step;
      std::memset(held.object, held.fill, bytes);
      held.bytes = bytes;
    } else {
      const size_t index = random() % model.size();
      Free(model[index].object);
      model[index] = model.back();
      model.pop_back();
    }
    if (step % 500 == 0) {
      for (const Held& held : model) ASSERT_NO_FATAL_FAILURE(CheckBlock(held)) << step;
    }
  }
  for (const Held& held : model) ASSERT_NO_FATAL_FAILURE(CheckBlock(held));
  for (const Held& held : model) Free(held.object);
}

TEST(Heap, BlockSizesFollowTheRequest) {
  const struct {
    uint32_t bytes, blockSize;
  } cases[] = {{1, 32}, {16, 32}, {17, 48}, {256, 272}, {257, 320}, {1000, 1152}};
  for (const auto& c : cases) {
    char* const object = Allocate(c.bytes);
    EXPECT_EQ(HeaderOf(object).blockSize, c.blockSize) << c.bytes;
    EXPECT_EQ(HeaderOf(object).info.bits, 1u);
    Free(object);
  }
  EXPECT_EQ(Allocate(0), nullptr);
}

TEST(Heap, FreedNeighboursMergeInAnyOrder) {
  const int orders[][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (const auto& order : orders) {
    // Three neighbours, found among successive allocations, with one in use above them.
    std::vector<char*> spare;
    char* blocks[3] = {Allocate(40), Allocate(40), Allocate(40)};
    while (blocks[1] != blocks[0] + 64 || blocks[2] != blocks[1] + 64) {
      ASSERT_LT(spare.size(), 1000u);
      spare.push_back(blocks[0]);
      blocks[0] = blocks[1];
      blocks[1] = blocks[2];
      blocks[2] = Allocate(40);
    }
    char* const above = Allocate(40);
    for (int index : order) Free(blocks[index]);
    const ObjectHeader& merged = Header(blocks[0] - 16);
    EXPECT_FALSE(merged.previous & kInUse);
    EXPECT_GE(merged.blockSize, 3 * 64u);
    const ObjectHeader& next = Header(blocks[0] - 16 + merged.blockSize);
    EXPECT_TRUE(next.previous & kInUse);
    EXPECT_EQ(next.previous & ~kInUse, merged.blockSize);
    Free(above);
    for (char* each : spare) Free(each);
  }
}

TEST(Heap, LiteralsAndDeadBlocksAreLeftAlone) {
  alignas(16) static uint32_t literal[8] = {32, 0, 3, 0x80130001, 'a', 0, 0, 0};
  Free(reinterpret_cast<char*>(literal + 4));
  EXPECT_EQ(literal[1], 0u);
  RegisterSet r = MarkedRegisters();
  r.esi = reinterpret_cast<uint32_t>(literal + 4);
  r.edi = 10;
  EXPECT_EQ(CallEntry("%____realloc", r).esi, UINT32_MAX);
  r.esi = reinterpret_cast<uint32_t>(Allocate(20));
  r.edi = 0;
  EXPECT_EQ(CallEntry("%____realloc", r).esi, 0u);
}

TEST(Heap, RecallocZeroesEverythingBeyondTheKeptBytes) {
  RegisterSet r = MarkedRegisters();
  r.esi = 0;
  r.edi = 10;
  char* object = reinterpret_cast<char*>(CallEntry("%____recalloc", r).esi);
  ASSERT_NE(object, nullptr);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(object[i], 0);
  std::memset(object, 'x', 16);
  HeaderOf(object).count = 10;
  r.esi = reinterpret_cast<uint32_t>(object);
  r.edi = 500;
  object = reinterpret_cast<char*>(CallEntry("%____recalloc", r).esi);
  const uint32_t capacity = HeaderOf(object).blockSize - 16;
  for (uint32_t i = 0; i < capacity; ++i) ASSERT_EQ(object[i], i < 10 ? 'x' : 0) << i;
  Free(object);
}

TEST(Heap, ZeroMemoryTakesTheAddressesInEitherOrder) {
  uint32_t words[6] = {1, 2, 3, 4, 5, 6};
  RegisterSet r = MarkedRegisters();
  r.esi = reinterpret_cast<uint32_t>(words + 4);
  r.edi = reinterpret_cast<uint32_t>(words + 1);
  CallEntry("%_ZeroMemory", r);
  EXPECT_EQ(std::vector<uint32_t>(words, words + 6), (std::vector<uint32_t>{1, 0, 0, 0, 5, 6}));
  r.esi = r.edi;
  CallEntry("%_ZeroMemory", r);
  EXPECT_EQ(words[4], 5u);
}

}  // namespace
}  // namespace kvr
