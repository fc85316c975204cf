#include "runtime/client/unwind_guard.h"

#include <windows.h>

#include <cstddef>

namespace kvr {

void UnwindGuard::Link() {
  static_assert(offsetof(UnwindGuard, record_) == 0, "the system hands the handler the record's address");
  record_.next = reinterpret_cast<Record*>(__readfsdword(0));
  record_.handler = reinterpret_cast<void*>(&Handle);
  __writefsdword(0, reinterpret_cast<DWORD>(&record_));
}

// An unwind has taken the record out of the chain already; a normal return does it here.
void UnwindGuard::Unlink() {
  if (__readfsdword(0) == reinterpret_cast<DWORD>(&record_)) __writefsdword(0, reinterpret_cast<DWORD>(record_.next));
}

int __cdecl UnwindGuard::Handle(void* exception, void* record, void*, void*) {
  if (static_cast<EXCEPTION_RECORD*>(exception)->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) {
    auto* const guard = static_cast<UnwindGuard*>(record);
    guard->run_(guard->cleanup_);
  }
  return ExceptionContinueSearch;
}

}  // namespace kvr
