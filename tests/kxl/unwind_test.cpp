// Exceptions that pass through the library: a guard's clean-up runs during the unwind, and a conversion that
// raises leaves the caller's array as it was.

#include <windows.h>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "kxl/imports.h"
#include "kxl/unwind_guard.h"
#include "runtime/client/slots.h"

namespace kxl {
namespace {

// Catches whatever is raised below it: the frames between are unwound, then the test goes on after Catching.
struct Catcher {
  struct Record {
    Record* next;
    void* handler;
  } record;
  void* resume[5];
};

Catcher* catcher = nullptr;
DWORD raisedCode = 0;

int __cdecl CatchAll(EXCEPTION_RECORD* exception, void* frame, CONTEXT*, void*) {
  if (exception->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) return ExceptionContinueSearch;
  raisedCode = exception->ExceptionCode;
  RtlUnwind(frame, nullptr, exception, nullptr);
  __builtin_longjmp(catcher->resume, 1);
}

// Runs the work under a catcher, and says whether something was raised.
template <typename Work>
bool Raises(Work work) {
  Catcher here{{reinterpret_cast<Catcher::Record*>(__readfsdword(0)), reinterpret_cast<void*>(&CatchAll)}, {}};
  catcher = &here;
  __writefsdword(0, reinterpret_cast<DWORD>(&here.record));
  bool raised = true;
  if (__builtin_setjmp(here.resume) == 0) {
    work();
    raised = false;
  }
  __writefsdword(0, reinterpret_cast<DWORD>(here.record.next));
  return raised;
}

int cleanups = 0;

[[gnu::noinline]] void GuardedRaise(bool raise) {
  auto count = [] { ++cleanups; };
  const UnwindGuard guard(count);
  if (raise) RaiseException(0xE0000042, 0, 0, nullptr);
}

TEST(Unwind, RunsTheCleanUpOnlyWhenAnExceptionPasses) {
  cleanups = 0;
  EXPECT_FALSE(Raises([] { GuardedRaise(false); }));
  EXPECT_EQ(cleanups, 0);
  EXPECT_TRUE(Raises([] { GuardedRaise(true); }));
  EXPECT_EQ(cleanups, 1);
  EXPECT_FALSE(Raises([] {})) << "the chain is whole again";
}

struct Counted {
  ~Counted() { ++destroyed; }
  static inline int destroyed = 0;
};

[[gnu::noinline]] void DestroyingRaise(bool raise) {
  Counted first, second;
  const DestroyedOnUnwind guard(first, second);
  if (raise) RaiseException(0xE0000042, 0, 0, nullptr);
}

TEST(Unwind, ObjectsAreDestroyedOnceWhetherOrNotAnExceptionPasses) {
  Counted::destroyed = 0;
  EXPECT_FALSE(Raises([] { DestroyingRaise(false); }));
  EXPECT_EQ(Counted::destroyed, 2) << "by their own destructors";
  EXPECT_TRUE(Raises([] { DestroyingRaise(true); }));
  EXPECT_EQ(Counted::destroyed, 4) << "by the guard";
}

TEST(Unwind, AConversionThatOverflowsLeavesTheArray) {
  Array<int32_t> kept = Array<int32_t>::From(std::vector<int32_t>{5});
  AnyArray values;
  *reinterpret_cast<void**>(&values) = kept.release();
  EXPECT_TRUE(Raises([&] { dll::KstBuildDataArray(values, "{{1,2},{3,99999999999}}", 8); }));
  EXPECT_EQ(values.size(), 1u);
  EXPECT_EQ(values.elements<int32_t>()[0], 5);
  EXPECT_EQ(dll::KstBuildDataArray(values, "7,8", 8), 0) << "the library works on afterwards";
  EXPECT_EQ(values.size(), 2u);
}

int32_t Doubled(int32_t value) {
  if (value == 1) throw std::bad_alloc();
  if (value == 2) return static_cast<int32_t>(std::string().substr(5).size());  // throws out_of_range
  return value * 2;
}

TEST(Unwind, ACppExceptionLeavesAnEntryPointAsTheAllocationFault) {
  for (const int32_t value : {1, 2}) {
    int32_t slot = value;
    raisedCode = 0;
    EXPECT_TRUE(Raises([&] { kvr::Export<Doubled>::Run(reinterpret_cast<std::byte*>(&slot)); })) << value;
    EXPECT_EQ(raisedCode, 0xE000001Au) << value;
  }
  int32_t slot = 21;
  int32_t result = 0;
  EXPECT_FALSE(Raises([&] { result = kvr::Export<Doubled>::Run(reinterpret_cast<std::byte*>(&slot)); }));
  EXPECT_EQ(result, 42);
}

}  // namespace
}  // namespace kxl
