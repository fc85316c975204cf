// An entry point that runs out of room part-way frees the temporaries it was handed: the caller, unwound, never
// frees them itself. The heap is filled but for a chosen room, and each entry point is run with ever more of it.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/client/object.h"
#include "runtime/client/string.h"
#include "runtime/imports.h"
#include "tests/harness/full_heap.h"
#include "tests/harness/scratch.h"
#include "tests/runtime/fixtures.h"

namespace kvr {
namespace {

using test::FullHeap;
using test::IsLive;
using test::Raises;

char* Made(std::string_view text) { return String(text).release(); }

template <typename Entry>
Entry Named(const char* name) {
  return reinterpret_cast<Entry>(EntryPoint(name));
}

using Concat = char*(__cdecl*)(int32_t mode, char* right, char* left);
using Justify = char*(__cdecl*)(char* s, int32_t width);
using Measure = char*(__cdecl*)(char* s);
using Stuff = char*(__cdecl*)(char* s, char* inserted, int32_t start, int32_t n);

// Entry points that need a new block while they hold one or two operands. A temporary left operand of a join
// cannot grow in place, as the heap is full around it. Join modes: 2 hands over the right operand, 4 the left one.
TEST(Unwind, AnEntryPointThatRunsOutOfRoomFreesTheOperandsItWasHanded) {
  static const std::string_view kText = "a text long enough to need a block of its own";
  static const std::string kTwice = std::string(kText) + std::string(kText);
  static const std::string kPadded = std::string(kText) + std::string(200 - kText.size(), ' ');
  struct Case {
    const char* name;
    bool leftTaken, rightTaken;
    bool same;  // one string on both sides, as for a variable joined to itself
    char* (*call)(char* left, char* right);
    const std::string* expected;
  };
  static Concat concat = Named<Concat>("main.concat");
  const Case cases[] = {
      {"kept + kept", false, false, false, [](char* l, char* r) { return concat(0, r, l); }, &kTwice},
      {"kept + temporary", false, true, false, [](char* l, char* r) { return concat(2, r, l); }, &kTwice},
      {"temporary + kept", true, false, false, [](char* l, char* r) { return concat(4, r, l); }, &kTwice},
      {"temporary + temporary", true, true, false, [](char* l, char* r) { return concat(6, r, l); }, &kTwice},
      {"itself + itself", true, true, true, [](char* l, char* r) { return concat(6, r, l); }, &kTwice},
      {"LJUST$ of a temporary", true, false, false,
       [](char* l, char*) { return Named<Justify>("%_ljust.d.s")(l, 200); }, &kPadded},
      {"CSIZE$ of a temporary", true, false, false, [](char* l, char*) { return Named<Measure>("%_csize.d.s")(l); },
       nullptr},
      {"TAB of a PRINT line", true, false, false,
       [](char* l, char*) {
         RegisterSet r = MarkedRegisters();
         r.eax = reinterpret_cast<uint32_t>(l);
         r.ebx = 201;
         return reinterpret_cast<char*>(CallEntry("%_print.tab.a0.eq.a0.tab.a1", r).eax);
       },
       &kPadded},
      {"STUFF$ of a temporary into a kept string", false, true, false,
       [](char* l, char* r) { return Named<Stuff>("%_stuff.d.vs")(l, r, 1, 1000); }, nullptr},
  };
  for (const Case& c : cases) {
    // Operands for every run, made while there is room.
    std::vector<std::pair<char*, char*>> operands;
    for (int i = 0; i < 64; ++i) {
      char* const left = Made(kText);
      operands.emplace_back(left, c.same ? left : Made(kText));
    }
    const auto release = [&c](char* left, char* right) {
      if (IsLive(left)) FreeObject(left);
      if (!c.same && IsLive(right)) FreeObject(right);
    };
    FullHeap heap;
    bool finished = false;
    size_t run = 0;
    for (uint32_t room = 32; room <= 2048 && !finished; room += 32, ++run) {
      char* const left = operands[run].first;
      char* const right = operands[run].second;
      heap.Open(room);
      char* result = nullptr;
      finished = !Raises([&] { result = c.call(left, right); });
      if (finished) {
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(std::string_view(result, CountOf(result)), c.expected ? *c.expected : std::string(kText)) << c.name;
        if (result != left) release(left, right);
        FreeObject(result);
      } else {
        const bool leftFreed = c.leftTaken, rightFreed = c.rightTaken || (c.same && c.leftTaken);
        EXPECT_EQ(IsLive(left), !leftFreed) << c.name << " with room for " << room;
        EXPECT_EQ(IsLive(right), !rightFreed) << c.name << " with room for " << room;
        release(left, right);
      }
      heap.Close();
    }
    EXPECT_TRUE(finished) << c.name << " needs more room than the test gives";
    for (size_t i = run; i < operands.size(); ++i) release(operands[i].first, operands[i].second);
  }
}

using Dim = void* (*)(void* old, int32_t dimensions, uint32_t leafInfo, uint32_t unused, ...);

// A DIM of three dimensions that runs out part-way gives back every level it made, and the caller keeps its old
// array: the caller, unwound, never stores the new one.
TEST(Unwind, ADimThatRunsOutOfRoomFreesItsLevelsAndKeepsTheOldArray) {
  const auto dim = Named<Dim>("%_DimArray");
  constexpr uint32_t kLongs = 0xC0080004;
  void* const old = dim(nullptr, 1, kLongs, 0, 3);
  ASSERT_TRUE(old);
  static_cast<int32_t*>(old)[2] = 42;
  FullHeap heap;
  bool finished = false;
  for (uint32_t room = 32; room <= 4096 && !finished; room += 64) {
    heap.Open(room);
    const uint32_t before = FullHeap::Room();
    void* array = nullptr;
    finished = !Raises([&] { array = dim(old, 3, kLongs, 0, 2, 3, 4); });
    if (finished) {
      ASSERT_TRUE(array);
      EXPECT_EQ(CountOf(array), 3u);
      EXPECT_EQ(CountOf(static_cast<void**>(static_cast<void**>(array)[2])[3]), 5u);
      EXPECT_FALSE(IsLive(old)) << "the old array goes once the new one is whole";
      heap.Close();
      RegisterSet r = MarkedRegisters();
      r.esi = reinterpret_cast<uint32_t>(array);
      EXPECT_EQ(CallEntry("%_FreeArray", r).esi, 0u);
      break;
    }
    EXPECT_EQ(FullHeap::Room(), before) << "with room for " << room;
    EXPECT_TRUE(IsLive(old) && static_cast<int32_t*>(old)[2] == 42) << "with room for " << room;
    heap.Close();
  }
  EXPECT_TRUE(finished) << "the DIM needs more room than the test gives";
}

// A REDIM that adds rows and runs out part-way leaves the array whole where the caller holds it, and gives back
// the rows it made. The rows it has keep their length, so that they take no room.
TEST(Unwind, ARedimThatRunsOutOfRoomLeavesTheArrayAsItWas) {
  const auto dim = Named<Dim>("%_DimArray");
  const auto redim = Named<Dim>("%_RedimArray");
  constexpr uint32_t kLongs = 0xC0080004;
  void* array = dim(nullptr, 2, kLongs, 0, 1, 3);
  ASSERT_TRUE(array);
  const auto rows = [&array] { return static_cast<void**>(array); };
  static_cast<int32_t*>(rows()[1])[2] = 42;
  FullHeap heap;
  bool finished = false;
  for (uint32_t room = 32; room <= 4096 && !finished; room += 32) {
    heap.Open(room);
    const uint32_t before = FullHeap::Room();
    void* grown = nullptr;
    finished = !Raises([&] { grown = redim(array, 2, kLongs, 0, 5, 3); });
    if (finished) {
      ASSERT_TRUE(grown);
      array = grown;
      EXPECT_EQ(CountOf(array), 6u);
      EXPECT_EQ(CountOf(rows()[5]), 4u);
      EXPECT_EQ(static_cast<int32_t*>(rows()[1])[2], 42);
    } else {
      EXPECT_EQ(FullHeap::Room(), before) << "with room for " << room;
      EXPECT_TRUE(IsLive(array) && CountOf(array) == 2 && IsLive(rows()[0]) && IsLive(rows()[1]))
          << "with room for " << room;
      EXPECT_EQ(static_cast<int32_t*>(rows()[1])[2], 42) << "with room for " << room;
    }
    heap.Close();
  }
  EXPECT_TRUE(finished) << "the REDIM needs more room than the test gives";
  RegisterSet r = MarkedRegisters();
  r.esi = reinterpret_cast<uint32_t>(array);
  EXPECT_EQ(CallEntry("%_FreeArray", r).esi, 0u);
}

// A line of a numbered file that finds no room for its string is not lost: the next read gives it.
TEST(Unwind, AFileLineWithoutRoomIsReadAgainOnceThereIsRoom) {
  const test::Scratch scratch;
  const std::string line(300, 'q');
  const int32_t file = dll::KrtOpen(scratch.Write("lines", "one\n" + line + "\nlast"), 0);
  ASSERT_GT(file, 2);
  EXPECT_EQ(dll::KrtInfile(file).view(), "one");
  {
    FullHeap heap;
    heap.Open(32);
    EXPECT_TRUE(Raises([&] { dll::KrtInfile(file); }));
    heap.Close();
  }
  EXPECT_EQ(dll::KrtPof(file), 4);
  EXPECT_EQ(dll::KrtInfile(file).view(), line);
  EXPECT_EQ(dll::KrtClose(file), 0);
}

}  // namespace
}  // namespace kvr
