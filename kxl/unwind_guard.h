// The library's functions free their working objects also when an exception unwinds them; see the guards in the
// run-time's client.

#pragma once

#include <string>
#include <string_view>

#include "runtime/client/string.h"
#include "runtime/client/unwind_guard.h"

namespace kxl {

using kvr::DestroyedOnUnwind;
using kvr::UnwindGuard;

// A C++ text copied into a run-time string. The text is freed also when the string's allocation raises.
inline kvr::String Transferred(std::string text) {
  const DestroyedOnUnwind guard(text);
  return kvr::String(std::string_view(text));
}

}  // namespace kxl
