// See arrays.h. A multi-dimensional array is a tree: its upper levels hold pointers to the arrays of the next
// dimension, and its leaves hold the elements. Every level is allocated zeroed, so elements start as 0 and null.

#include "runtime/arrays/arrays.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "runtime/client/errors.h"
#include "runtime/client/unwind_guard.h"
#include "runtime/memory/heap.h"

namespace kvr {
namespace {

constexpr int32_t kMostDimensions = 8;

struct Shape {
  InfoWord leaf;
  std::span<const int32_t> bounds;  // outermost first

  bool IsLeafLevel(size_t level) const { return level + 1 >= bounds.size(); }
  InfoWord InfoOf(size_t level) const { return IsLeafLevel(level) ? leaf : leaf.ForUpperLevel(); }
};

// The bytes of n elements, or a size that the heap refuses where that would wrap.
uint32_t BytesOf(int32_t count, InfoWord info) { return heap::SizeFor(count, info.elementSize()); }

void* NewLevel(int32_t count, InfoWord info) {
  void* const level = heap::AllocateZeroed(BytesOf(count, info));
  if (!level) return nullptr;
  HeaderOf(level).count = count;
  HeaderOf(level).info = info;
  return level;
}

void* Build(const Shape& shape, size_t level) {
  const int32_t count = shape.bounds[level] < 0 ? 0 : shape.bounds[level] + 1;
  if (count <= 0) return nullptr;
  void* const array = NewLevel(count, shape.InfoOf(level));
  if (!array || shape.IsLeafLevel(level)) return array;
  // A sub-array that cannot be had unwinds this frame; what was built of the level goes with it.
  auto freeLevel = [array] { FreeTree(array); };
  const UnwindGuard guard(freeLevel);
  for (void*& slot : std::span(static_cast<void**>(array), count)) {
    slot = Build(shape, level + 1);
    if (!slot) {
      // An empty sub-array makes the whole level empty; what was built of it goes too.
      FreeTree(array);
      return nullptr;
    }
  }
  return array;
}

std::span<void*> SlotsOf(void* array) { return {static_cast<void**>(array), CountOf(array)}; }

// Whether the tree has the shape of the request, so that REDIM can refuse before it changes anything.
bool Matches(void* array, const Shape& shape, size_t level) {
  if (!array) return true;
  const bool subArrays = HeaderOf(array).info.hasSubArrays();
  if (shape.IsLeafLevel(level)) return subArrays == shape.leaf.hasSubArrays();
  if (!subArrays) return false;
  for (void* slot : SlotsOf(array)) {
    if (!Matches(slot, shape, level + 1)) return false;
  }
  return true;
}

// Resizes one level to `count` elements, freeing the objects that go and zeroing what comes.
void* ResizeLevel(void* array, int32_t count) {
  const InfoWord info = HeaderOf(array).info;
  if (info.holdsObjects()) {
    for (void*& slot : SlotsOf(array).subspan(std::min<uint32_t>(count, CountOf(array)))) {
      FreeTree(std::exchange(slot, nullptr));
    }
  }
  if (count == 0) {
    heap::Free(array);
    return nullptr;
  }
  array = heap::ResizeZeroed(array, BytesOf(count, info));
  if (array) HeaderOf(array).count = count;
  return array;
}

// Below an upper level whose bound is negative, nothing grows: levels keep their length, null slots stay null,
// and only what lies beyond the bounds goes. Leaves take their new length in either case.
void* Reshape(void* array, const Shape& shape, size_t level, bool grow) {
  if (!array) return grow ? Build(shape, level) : nullptr;
  const int32_t bound = shape.bounds[level];
  if (shape.IsLeafLevel(level)) return ResizeLevel(array, bound < 0 ? 0 : bound + 1);
  if (bound < 0 || !grow) {
    std::span<void*> slots = SlotsOf(array);
    for (size_t i = 0; i < slots.size(); ++i) {
      if (bound >= 0 && i > static_cast<size_t>(bound)) {
        FreeTree(std::exchange(slots[i], nullptr));
      } else {
        slots[i] = Reshape(slots[i], shape, level + 1, false);
      }
    }
    return array;
  }
  // The sub-arrays are reshaped and the new ones built before the level itself moves, so that an allocation that
  // fails on the way leaves every pointer that the caller and the upper levels hold as it was.
  const uint32_t count = CountOf(array);
  const uint32_t wanted = static_cast<uint32_t>(bound) + 1;
  for (void*& slot : SlotsOf(array).first(std::min(count, wanted))) slot = Reshape(slot, shape, level + 1, true);
  std::vector<void*> added;
  added.reserve(wanted > count ? wanted - count : 0);
  auto freeAdded = [&added] {
    for (void* each : added) FreeTree(each);
    std::destroy_at(&added);
  };
  const UnwindGuard guard(freeAdded);
  for (uint32_t i = count; i < wanted; ++i) added.push_back(Build(shape, level + 1));
  void* const resized = ResizeLevel(array, static_cast<int32_t>(wanted));
  if (!resized) {
    for (void* each : added) FreeTree(each);
    return nullptr;
  }
  std::ranges::copy(added, SlotsOf(resized).begin() + std::min(count, wanted));
  return resized;
}

template <typename Body>
void* WithBounds(int32_t dimensions, uint32_t leafInfo, va_list arguments, Body body) {
  if (dimensions < 1 || dimensions > kMostDimensions) {
    RaiseInvalidArgument();
    return nullptr;
  }
  int32_t bounds[kMostDimensions];
  for (int32_t i = 0; i < dimensions; ++i) bounds[i] = va_arg(arguments, int32_t);
  return body(Shape{{leafInfo}, std::span<const int32_t>(bounds, dimensions)});
}

template <typename T>
void CopyIn(char* destination, const char* source, uint32_t bytes) {
  for (; bytes >= sizeof(T); bytes -= sizeof(T), destination += sizeof(T), source += sizeof(T)) {
    std::memcpy(destination, source, sizeof(T));
  }
  if (bytes) std::memcpy(destination, source, bytes);
}

}  // namespace

// The old array goes only once the new one is whole: the caller keeps it when an error unwinds the build.
void* DimArray(void* old, int32_t dimensions, uint32_t leafInfo, uint32_t unused, ...) {
  va_list arguments;
  va_start(arguments, unused);
  void* const array = WithBounds(dimensions, leafInfo, arguments, [](const Shape& shape) { return Build(shape, 0); });
  va_end(arguments);
  FreeTree(old);
  return array;
}

void* RedimArray(void* old, int32_t dimensions, uint32_t leafInfo, uint32_t unused, ...) {
  va_list arguments;
  va_start(arguments, unused);
  void* const array = WithBounds(dimensions, leafInfo, arguments, [old](const Shape& shape) {
    return Matches(old, shape, 0) ? Reshape(old, shape, 0, true) : reinterpret_cast<void*>(-1);
  });
  va_end(arguments);
  return array;
}

int32_t FreeTree(void* object) {
  if (!object) return 0;
  if (!heap::IsLive(object)) return IsLiteral(object) ? 0 : -1;
  if (HeaderOf(object).info.holdsObjects()) {
    for (void* slot : SlotsOf(object)) {
      if (FreeTree(slot) != 0) return -1;
    }
  }
  heap::Free(object);
  return 0;
}

void FreeArray(Registers& r) { r.esi.bits = FreeTree(r.esi.pointer()); }

void AssignComposite(Registers& r) {
  char* const destination = r.edi.pointer();
  const char* const source = r.esi.pointer();
  const uint32_t bytes = r.ecx.bits;
  if (!destination) return;
  if (!source) {
    std::memset(destination, 0, bytes);
    return;
  }
  // The unit follows the alignment of both addresses, so that a field is never read or written in halves.
  const uint32_t alignment = (r.edi.bits | r.esi.bits) & 3;
  if (alignment & 1) {
    CopyIn<char>(destination, source, bytes);
  } else if (alignment == 2) {
    CopyIn<uint16_t>(destination, source, bytes);
  } else {
    CopyIn<uint32_t>(destination, source, bytes);
  }
}

void KrtSwapMemory(void* a, void* b, uint32_t bytes) {
  if (bytes == 0 || a == b) return;
  auto* const first = static_cast<char*>(a);
  auto* const second = static_cast<char*>(b);
  // Two separate blocks, which is all that SWAP of two variables or elements gives, trade places through a
  // small buffer on the stack: SWAP in a sort's inner loop then costs no allocation.
  if (first + bytes <= second || second + bytes <= first) {
    char buffer[256];
    for (uint32_t done = 0; done < bytes; done += sizeof buffer) {
      const uint32_t chunk = std::min<uint32_t>(sizeof buffer, bytes - done);
      std::memcpy(buffer, first + done, chunk);
      std::memcpy(first + done, second + done, chunk);
      std::memcpy(second + done, buffer, chunk);
    }
    return;
  }
  void* const held = heap::Allocate(bytes);
  if (!held) return;
  std::memcpy(held, a, bytes);
  std::memmove(a, b, bytes);
  std::memcpy(b, held, bytes);
  heap::Free(held);
}

namespace {

template <char kFill, bool kFreeString>
void AssignCompositeString(Registers& r) {
  char* const field = r.edi.pointer();
  const uint32_t fieldLength = r.ecx.bits;
  const std::string_view text = TextOf(r.esi.pointer());
  if (field && fieldLength > 0) {
    const uint32_t copied = std::min<uint32_t>(text.size(), fieldLength);
    std::memcpy(field, text.data(), copied);
    std::memset(field + copied, kFill, fieldLength - copied);
  }
  if (kFreeString) heap::Free(r.esi.pointer());
}

}  // namespace

void AssignStringKept(Registers& r) { AssignCompositeString<' ', false>(r); }
void AssignStringTemporary(Registers& r) { AssignCompositeString<' ', true>(r); }
void AssignStringletKept(Registers& r) { AssignCompositeString<'\0', false>(r); }
void AssignStringletTemporary(Registers& r) { AssignCompositeString<'\0', true>(r); }

}  // namespace kvr
