// The heap of all run-time objects. Functions here take and give data addresses, not headers.

#pragma once

#include <cstdint>

#include "runtime/client/object.h"

namespace kvr::heap {

bool KrtInitializeHeap();
bool IsStarted();
void Decommit();

// Null for 0 bytes. The count is the number of bytes and the info word 1 until the caller sets them.
void* Allocate(uint32_t bytes);
void* AllocateZeroed(uint32_t bytes);

// Whether this is a block in use, as opposed to null, a literal, a freed block or foreign memory.
bool IsLive(const void* object);

// Passes over anything that is not live.
void Free(void* object);

// Both need a live object and at least one byte. They keep its count and info word, and may move it.
void* Resize(void* object, uint32_t bytes);
void* ResizeZeroed(void* object, uint32_t bytes);

inline uint32_t CapacityOf(const void* object) { return HeaderOf(object).blockSize - sizeof(ObjectHeader); }

// count x size, or a size that is sure to be refused where that would wrap.
inline uint32_t SizeFor(uint32_t count, uint32_t size) {
  uint32_t bytes;
  return __builtin_mul_overflow(count, size, &bytes) ? UINT32_MAX : bytes;
}

}  // namespace kvr::heap
