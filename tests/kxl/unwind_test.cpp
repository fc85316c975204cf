// Exceptions that pass through the library: a guard's clean-up runs during the unwind, and a conversion that
// raises leaves the caller's array as it was.

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kxl/imports.h"
#include "kxl/unwind_guard.h"
#include "runtime/client/slots.h"
#include "tests/harness/full_heap.h"

namespace kxl {
namespace {

using test::FullHeap;
using test::IsLive;
using test::Raises;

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
    test::ForgetRaisedCode();
    EXPECT_TRUE(Raises([&] { kvr::Export<Doubled>::Run(reinterpret_cast<std::byte*>(&slot)); })) << value;
    EXPECT_EQ(test::RaisedCode(), 0xE000001Au) << value;
  }
  int32_t slot = 21;
  int32_t result = 0;
  EXPECT_FALSE(Raises([&] { result = kvr::Export<Doubled>::Run(reinterpret_cast<std::byte*>(&slot)); }));
  EXPECT_EQ(result, 42);
}

// A string object as the compiler lays out a literal, which freeing leaves alone. A caller's string of this kind
// gives no room back when a function replaces it, so whatever the function makes must come out of the room given.
struct alignas(16) Literal {
  uint32_t header[4];
  char text[16];
};
Literal literals[5] = {{{32, 0, 6, 0x80130001}, "kept 0"},
                       {{32, 0, 6, 0x80130001}, "kept 1"},
                       {{32, 0, 6, 0x80130001}, "kept 2"},
                       {{32, 0, 6, 0x80130001}, "kept 3"},
                       {{32, 0, 6, 0x80130001}, "kept 4"}};

// The entry points with their texts given as run-time strings made beforehand, so that a call allocates nothing
// before the library does.
const kvr::Import<int32_t(const String&, String&, String&, String&, String&, int32_t&)> GetPathComponents{
    dll::KstGetPathComponentsEntry};
const kvr::Import<int32_t(const String&, String&, String&, String&, String&, String&)> DecomposePathname{
    dll::KstDecomposePathnameEntry};
const kvr::Import<int32_t(int32_t, StringArray&, const String&, const String&, int32_t&, int32_t&, int32_t&)>
    ReplaceArray{dll::KstReplaceArrayEntry};
const kvr::Import<int32_t(const String&, const StringArray&, String&, int32_t&)> FindFile{dll::KstFindFileEntry};

// Each function runs with ever more room until it finishes. Each time it runs out it must give back what it made,
// and leave the caller's strings and arrays as they were: the caller, unwound, never takes the new ones, and would
// be left holding freed ones.
TEST(Unwind, AFunctionThatRunsOutOfRoomFreesWhatItMadeAndKeepsTheCallersObjects) {
  struct Objects {
    String text[5] = {String::Adopt(literals[0].text), String::Adopt(literals[1].text), String::Adopt(literals[2].text),
                      String::Adopt(literals[3].text), String::Adopt(literals[4].text)};
    StringArray lines = StringArray::From(std::vector<std::string_view>{"one two", "two three", "two"});
    String path{R"(C:\some folder\some file.txt)"}, two{"two"}, longer{"a much longer text"}, file{"win.ini"};
    StringArray dirs = StringArray::From(std::vector<std::string_view>{"C:\\nowhere", "C:\\windows"});
    int32_t numbers[3] = {};
  };
  const std::pair<const char*, void (*)(Objects&)> calls[] = {
      {"KstGetPathComponents",
       [](Objects& o) { GetPathComponents(o.path, o.text[0], o.text[1], o.text[2], o.text[3], o.numbers[0]); }},
      {"KstDecomposePathname",
       [](Objects& o) { DecomposePathname(o.path, o.text[0], o.text[1], o.text[2], o.text[3], o.text[4]); }},
      {"KstGetDateAndTimeFormatted",
       [](Objects& o) { dll::KstGetDateAndTimeFormatted(0, 0, o.text[0], 0, o.text[1]); }},
      {"KstReplaceArray",
       [](Objects& o) { ReplaceArray(0, o.lines, o.two, o.longer, o.numbers[0], o.numbers[1], o.numbers[2]); }},
      {"KstGetExecutionPathArray", [](Objects& o) { dll::KstGetExecutionPathArray(o.lines); }},
      {"KstFindFile", [](Objects& o) { FindFile(o.file, o.dirs, o.text[0], o.numbers[0] = 0); }},
      {"KstGetOSVersion",
       [](Objects& o) { dll::KstGetOSVersion(o.numbers[0], o.numbers[1], o.numbers[2], o.text[0], o.text[1]); }},
  };
  for (const auto& entry : calls) {
    const char* const name = entry.first;
    void (*const call)(Objects&) = entry.second;
    Objects objects;
    const void* const lines = objects.lines.data();
    FullHeap heap;
    bool finished = false;
    for (uint32_t room = 32; room <= 2048 && !finished; room += 32) {
      heap.Open(room);
      const uint32_t before = FullHeap::Room();
      finished = !Raises([&] { call(objects); });
      if (!finished) {
        EXPECT_EQ(FullHeap::Room(), before) << name << " with room for " << room;
        EXPECT_EQ(objects.text[0].data(), literals[0].text) << name << " with room for " << room;
        EXPECT_TRUE(IsLive(lines) && objects.lines.data() == lines && objects.lines[1].view() == "two three")
            << name << " with room for " << room;
      }
      heap.Close();
    }
    EXPECT_TRUE(finished) << name << " needs more room than the test gives";
  }
}

}  // namespace
}  // namespace kxl
