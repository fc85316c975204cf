// One reserved stretch of address space, committed as it is needed and tiled with blocks. Every block knows its own
// size and that of the block below, so a freed block merges with its free neighbours at once. Free blocks lie on 16
// lists of one small size each, and one list for all larger ones. A sentinel that is always in use ends the tiling.

#include "runtime/memory/heap.h"

#include <windows.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "runtime/errors/raisers.h"
#include "runtime/system/start.h"

namespace kvr::heap {
namespace {

constexpr uint32_t kReservation = 512 << 20;
constexpr uint32_t kFirstCommit = 8 << 20;
constexpr uint32_t kCommitStep = 1 << 20;
constexpr uint32_t kGrain = 16;
constexpr uint32_t kSmallestBlock = 32;
constexpr uint32_t kLargestSmallBlock = 272;
constexpr uint32_t kLargeList = 16;
constexpr uint32_t kInUse = 1u << 31;
constexpr std::string_view kMarker = "Kova kvr.dll";

// The heap's view of an ObjectHeader: while a block is free, its last two words link it into its list.
struct [[gnu::may_alias]] Block {
  Block* Offset(int32_t bytes) { return reinterpret_cast<Block*>(reinterpret_cast<char*>(this) + bytes); }
  Block* above() { return Offset(size); }
  Block* below() { return Offset(-(belowSizeAndUse & ~kInUse)); }
  bool inUse() const { return belowSizeAndUse & kInUse; }
  void* data() { return this + 1; }

  // Keeps the block above in step. That one is in use, or is about to be marked so.
  void SetSize(uint32_t bytes) {
    size = bytes;
    above()->belowSizeAndUse = bytes | kInUse;
  }

  uint32_t size;
  uint32_t belowSizeAndUse;
  Block* next;
  Block* previous;
};
static_assert(sizeof(Block) == sizeof(ObjectHeader));

struct {
  Block* first;
  Block* sentinel;
  Block* lists[kLargeList + 1];
  uint32_t filledLists;  // one bit for each list that has a member
} state;

Block* BlockOf(const void* object) { return static_cast<Block*>(const_cast<void*>(object)) - 1; }
uint32_t CommittedSize() { return (state.sentinel + 1 - state.first) * sizeof(Block); }
uint32_t RoundDown(uint32_t bytes) { return bytes & ~(kGrain - 1); }
uint32_t NeededSize(uint32_t bytes) { return RoundDown(bytes - 1) + kSmallestBlock; }
uint32_t WithSlack(uint32_t size) { return RoundDown(size + size / 8); }
uint32_t ListOf(uint32_t size) { return std::min((size - kSmallestBlock) / kGrain, kLargeList); }

void Link(Block* block) {
  const uint32_t list = ListOf(block->size);
  block->next = state.lists[list];
  block->previous = nullptr;
  if (block->next) block->next->previous = block;
  state.lists[list] = block;
  state.filledLists |= 1u << list;
}

void Unlink(Block* block) {
  if (block->next) block->next->previous = block->previous;
  if (block->previous) {
    block->previous->next = block->next;
    return;
  }
  const uint32_t list = ListOf(block->size);
  state.lists[list] = block->next;
  if (!block->next) state.filledLists &= ~(1u << list);
}

void KrtFreeBlock(Block* block) {
  block->belowSizeAndUse &= ~kInUse;
  Block* const above = block->above();
  Block* const below = block->below();
  if (above <= block || below >= block) return RaiseMemoryAllocation();
  uint32_t size = block->size;
  if (!above->inUse()) {
    Unlink(above);
    size += above->size;
  }
  if (!below->inUse()) {
    Unlink(below);
    size += below->size;
    block = below;
  }
  block->SetSize(size);
  Link(block);
}

// Cuts a block in use down to `size`, if the rest is enough for a block of its own.
void Trim(Block* block, uint32_t size) {
  const uint32_t surplus = block->size - size;
  if (surplus < kSmallestBlock) return;
  block->SetSize(size);
  Block* const rest = block->above();
  rest->size = surplus;
  KrtFreeBlock(rest);
}

// Commits enough for a block of `size` at the top. The old sentinel becomes the header of what is gained.
bool Grow(uint32_t size) {
  Block* const gained = state.sentinel;
  const uint32_t freeTop = gained->below()->inUse() ? 0 : gained->below()->size;
  const uint32_t bytes = (size - freeTop + kCommitStep - 1) / kCommitStep * kCommitStep;
  if (bytes > kReservation - CommittedSize() || !VirtualAlloc(gained + 1, bytes, MEM_COMMIT, PAGE_READWRITE)) {
    return false;
  }
  gained->SetSize(bytes);
  state.sentinel = gained->above();
  KrtFreeBlock(gained);
  return true;
}

// A free block, and how much of it to keep.
struct Choice {
  Block* block;
  uint32_t size;
};

Choice ChooseSmall(uint32_t size) {
  const uint32_t list = ListOf(size);
  const uint32_t candidates = state.filledLists >> list;
  return {candidates == 0 ? nullptr : state.lists[list + std::countr_zero(candidates)], size};
}

// A large block gets an eighth of slack to grow into. One that is only a little larger still is taken whole;
// failing that, the smallest that will do is split.
Choice ChooseLarge(uint32_t size) {
  const uint32_t least = WithSlack(size);
  const uint32_t most = RoundDown(size + size / 8 + size / 4);
  Block* best = nullptr;
  for (Block* block = state.lists[kLargeList]; block; block = block->next) {
    if (block->size < least) continue;
    if (block->size <= most) return {block, block->size};
    if (!best || block->size < best->size) best = block;
  }
  return {best, least};
}

Choice Choose(uint32_t size) { return size <= kLargestSmallBlock ? ChooseSmall(size) : ChooseLarge(size); }

void* Refuse() {
  RaiseMemoryAllocation();
  return nullptr;
}

bool ResizeInPlace(Block* block, uint32_t size) {
  if (block->size < size) {
    Block* const above = block->above();
    if (above->inUse() || block->size + above->size < size) return false;
    Unlink(above);
    block->SetSize(block->size + above->size);
  }
  if (size <= kLargestSmallBlock) {
    Trim(block, size);
  } else if (2 * (block->size - size) >= size) {
    Trim(block, WithSlack(size));
  }
  return true;
}

}  // namespace

bool KrtInitializeHeap() {
  void* const base = VirtualAlloc(nullptr, kReservation, MEM_RESERVE, PAGE_NOACCESS);
  if (!base) return false;
  if (!VirtualAlloc(base, kFirstCommit, MEM_COMMIT, PAGE_READWRITE)) {
    VirtualFree(base, 0, MEM_RELEASE);
    return false;
  }

  // The first block is never freed, so every block that can be has a neighbour below.
  state.first = static_cast<Block*>(base);
  state.first->belowSizeAndUse = kInUse;
  state.first->SetSize(kSmallestBlock);
  HeaderOf(state.first->data()).count = kMarker.size();
  HeaderOf(state.first->data()).info = kStringInfo;
  std::ranges::copy(kMarker, static_cast<char*>(state.first->data()));

  Block* const rest = state.first->above();
  rest->SetSize(kFirstCommit - kSmallestBlock - sizeof(Block));
  state.sentinel = rest->above();
  KrtFreeBlock(rest);
  return true;
}

bool IsStarted() { return state.first != nullptr; }

void Decommit() {
  if (!IsStarted()) return;
  VirtualFree(state.first, CommittedSize(), MEM_DECOMMIT);
  state = {};
}

void* Allocate(uint32_t bytes) {
  if (bytes == 0) return nullptr;
  if (bytes > kReservation || (!IsStarted() && !KrtKstInitialize())) return Refuse();
  Choice choice = Choose(NeededSize(bytes));
  if (!choice.block && Grow(choice.size)) choice = Choose(NeededSize(bytes));
  Block* const block = choice.block;
  if (!block || block->inUse()) return Refuse();

  Unlink(block);
  block->belowSizeAndUse |= kInUse;
  Trim(block, choice.size);
  HeaderOf(block->data()).count = bytes;
  HeaderOf(block->data()).info = {1};
  return block->data();
}

void* AllocateZeroed(uint32_t bytes) {
  void* const object = Allocate(bytes);
  if (!object) return nullptr;
  // Most strings fit the smallest block, whose fixed size is cleared without a call.
  constexpr uint32_t kSmallestCapacity = kSmallestBlock - sizeof(Block);
  if (CapacityOf(object) == kSmallestCapacity) return std::memset(object, 0, kSmallestCapacity);
  return std::memset(object, 0, CapacityOf(object));
}

bool IsLive(const void* object) {
  const auto address = reinterpret_cast<uintptr_t>(object);
  return address % kGrain == 0 && address > reinterpret_cast<uintptr_t>(state.first) + sizeof(Block) &&
         address < reinterpret_cast<uintptr_t>(state.sentinel) && BlockOf(object)->inUse();
}

void Free(void* object) {
  if (IsLive(object)) KrtFreeBlock(BlockOf(object));
}

void* Resize(void* object, uint32_t bytes) {
  if (bytes > kReservation) return Refuse();
  if (ResizeInPlace(BlockOf(object), NeededSize(bytes))) return object;
  void* const moved = Allocate(bytes);
  if (!moved) return nullptr;
  HeaderOf(moved).count = HeaderOf(object).count;
  HeaderOf(moved).info = HeaderOf(object).info;
  std::memcpy(moved, object, CapacityOf(object));
  KrtFreeBlock(BlockOf(object));
  return moved;
}

void* ResizeZeroed(void* object, uint32_t bytes) {
  const uint32_t kept = std::min(ByteSizeOf(object), bytes);
  object = Resize(object, bytes);
  if (object) std::memset(static_cast<char*>(object) + kept, 0, CapacityOf(object) - kept);
  return object;
}

}  // namespace kvr::heap
