// The floating-point faults that the FPU would raise under the program's control word. The emulator we test on
// sets only the status bits for an unmasked x87 exception, so the run-time raises them itself, and only when the
// caller's control word unmasks them.

#pragma once

#include <cstdint>

#include "runtime/core/fpu.h"

namespace kvr {

enum class FloatFault : uint16_t { DivideByZero = 0x04, Overflow = 0x08, Underflow = 0x10 };

// Register entry points of kvr.dll; each raises its exception and returns if a handler resumes.
inline void RaiseFloatFault(FloatFault fault, uint16_t controlWord = fpu::ControlWord()) {
  if (controlWord & static_cast<uint16_t>(fault)) return;
  switch (fault) {
    case FloatFault::DivideByZero:
      asm volatile("call \"%%_eeeFloatDivideByZero\"" : : : "memory", "cc");
      break;
    case FloatFault::Overflow:
      asm volatile("call \"%%_eeeFloatOverflow\"" : : : "memory", "cc");
      break;
    case FloatFault::Underflow:
      asm volatile("call \"%%_eeeFloatUnderflow\"" : : : "memory", "cc");
      break;
  }
}

// Raises what storing a value of this range would raise.
inline void RaiseForDouble(double value, bool exactIsZeroOrInfinite, uint16_t controlWord = fpu::ControlWord()) {
  if (exactIsZeroOrInfinite) return;
  const double magnitude = value < 0 ? -value : value;
  if (magnitude > 1.7976931348623157e308) RaiseFloatFault(FloatFault::Overflow, controlWord);
  if (magnitude < 2.2250738585072014e-308) RaiseFloatFault(FloatFault::Underflow, controlWord);
}

}  // namespace kvr

namespace kvr {

struct Registers;
void RaiseFloatDivideByZero(Registers& r);
void RaiseFloatOverflow(Registers& r);
void RaiseFloatUnderflow(Registers& r);

}  // namespace kvr
