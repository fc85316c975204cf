// Reporting failure the run-time's way: through its error number, or by raising one of its exceptions.

#pragma once

#include <cstdint>

#include "runtime/core/error_number.h"

namespace kvr {

// What ERROR does: stores the number, unless it is -1, and gives the one from before.
inline int32_t ExchangeError(int32_t number) {
  asm volatile("call \"%%_error\"" : "+a"(number) : : "memory", "cc");
  return number;
}

inline int32_t CurrentError() { return ExchangeError(-1); }

// Sets the error number and gives -1, the result by which most library functions fail.
inline int32_t Fail(int32_t number) {
  ExchangeError(number);
  return -1;
}

// An exception runs no C++ destructors, so free what you own first. A raiser returns only if a handler resumes.
inline void RaiseInvalidArgument() { asm volatile("call \"%%_InvalidFunctionCall\"" : : : "memory", "cc"); }
inline void RaiseOverflow() { asm volatile("call \"%%_eeeOverflow\"" : : : "memory", "cc"); }

}  // namespace kvr
