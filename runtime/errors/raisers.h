// The run-time's own faults, as structured exceptions without parameters.

#pragma once

#include <cstdint>

namespace kvr {

enum class Fault : uint32_t {
  OutOfBounds = 0xC000008C,
  FloatDivideByZero = 0xC000008E,
  IntOverflow = 0xC0000095,
  MemoryAllocation = 0xE000001A,
  NodeNotEmpty = 0xE000001B,
  ArrayDimension = 0xE000001C,
  InvalidArgument = 0xE000001D,
};

// Returns only if a handler resumes execution.
void Raise(Fault fault);

template <Fault fault>
void Raiser() {
  Raise(fault);
}

inline void RaiseMemoryAllocation() { Raise(Fault::MemoryAllocation); }

}  // namespace kvr
