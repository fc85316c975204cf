// Each entry point settles the cases that the heap itself does not take: null, 0 bytes, and blocks that are not live.

#include "runtime/memory/allocator_entries.h"

#include <algorithm>
#include <cstring>

#include "runtime/errors/raisers.h"
#include "runtime/memory/heap.h"

namespace kvr {
namespace {

// Adapts the heap to callers that pass values in registers and to callers that use C's
// conventions. The register forms read esi, and edi for a new size, and overwrite esi with the
// outcome; both resizing forms share one helper, which frees on size 0. Null has no header, so the
// header forms pass it through instead of computing an address below it.
const ObjectHeader* HeaderOrNull(void* object) { return object ? &HeaderOf(object) : nullptr; }

void ResizeInEsi(Registers& r, void* (*resize)(void* object, uint32_t bytes)) {
  // Tested first because the heap's resize needs at least one byte; even a dead object then leaves
  // 0 in esi, not -1.
  if (r.edi.bits == 0) {
    FreeInEsi(r);
  } else if (heap::IsLive(r.esi.pointer())) {
    r.esi.Set(resize(r.esi.pointer(), r.edi.bits));
  } else {
    r.esi.bits = -1;
  }
}

}  // namespace

void MallocObject(Registers& r) { r.esi.Set(heap::Allocate(r.esi.bits)); }
void CallocObject(Registers& r) { r.esi.Set(heap::AllocateZeroed(r.esi.bits)); }
void MallocHeader(Registers& r) { r.esi.Set(HeaderOrNull(heap::Allocate(r.esi.bits))); }
void CallocHeader(Registers& r) { r.esi.Set(HeaderOrNull(heap::AllocateZeroed(r.esi.bits))); }

void ReallocObject(Registers& r) { ResizeInEsi(r, heap::Resize); }

void RecallocObject(Registers& r) {
  // Null starts a new zeroed object here, whereas ReallocObject answers it with -1.
  if (r.esi.bits == 0) {
    r.esi.Set(heap::AllocateZeroed(r.edi.bits));
  } else {
    ResizeInEsi(r, heap::ResizeZeroed);
  }
}

void FreeInEsi(Registers& r) {
  heap::Free(r.esi.pointer());
  r.esi.bits = 0;
}

void ZeroBetween(Registers& r) {
  const auto [low, high] = std::minmax({r.esi.pointer(), r.edi.pointer()});
  // The addresses may come in either order, and a partial word at the end is left alone: 10 bytes
  // apart clears 8.
  std::memset(low, 0, (high - low) / 4 * 4);
}

void ZeroWords(Registers& r) { std::memset(r.edi.pointer(), 0, r.ecx.bits * 4); }

// A product that wraps becomes UINT32_MAX, which exceeds the heap's reservation and is refused.
void* Calloc(uint32_t count, uint32_t size) { return heap::AllocateZeroed(heap::SizeFor(count, size)); }

void* Realloc(void* block, uint32_t bytes) {
  if (bytes == 0) heap::Free(block);
  if (bytes == 0 || !heap::IsLive(block)) return nullptr;
  block = heap::Resize(block, bytes);
  // Resize keeps the old count, so it is updated here. If Resize returns null, the old block is
  // still live and unchanged.
  if (block) HeaderOf(block).count = bytes;
  return block;
}

void Free(void* block) {
  if (heap::IsLive(block)) {
    // Null and literals pass silently; another address that is not live raises an error.
    heap::Free(block);
  } else if (block && !IsLiteral(block)) {
    RaiseMemoryAllocation();
  }
}

}  // namespace kvr
