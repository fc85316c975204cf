// An entry point that runs out of room part-way frees the temporaries it was handed: the caller, unwound, never
// frees them itself. The heap is filled but for a chosen room, and each entry point is run with ever more of it.

#include <windows.h>

#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "runtime/client/object.h"
#include "runtime/client/string.h"
#include "tests/runtime/fixtures.h"

namespace kvr {
namespace {

// Catches whatever is raised below it: the frames between are unwound, then the test goes on after Raises.
struct Catcher {
  struct Record {
    Record* next;
    void* handler;
  } record;
  void* resume[5];
};

Catcher* catcher = nullptr;

int __cdecl CatchAll(EXCEPTION_RECORD* exception, void* frame, CONTEXT*, void*) {
  if (exception->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) return ExceptionContinueSearch;
  RtlUnwind(frame, nullptr, exception, nullptr);
  __builtin_longjmp(catcher->resume, 1);
}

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

bool IsLive(const void* object) { return HeaderOf(object).previous & 0x80000000u; }

// The run-time's heap with all of its room taken but for one block, whose room a test chooses.
class FullHeap {
 public:
  FullHeap() {
    spare_ = Take(kSpareBytes);
    for (uint32_t bytes = 1u << 28; bytes > 0; bytes /= 2) {
      while (void* block = Take(bytes)) filler_.push_back(block);
    }
  }
  ~FullHeap() {
    Close();
    for (void* block : filler_) FreeObject(block);
    FreeObject(spare_);
  }

  // Frees the spare block and takes back all of it but `bytes`, from its low end, in the smallest blocks.
  void Open(uint32_t bytes) {
    uint32_t left = HeaderOf(spare_).blockSize;
    FreeObject(std::exchange(spare_, nullptr));
    for (; left >= bytes + kSmallestBlock; left -= kSmallestBlock) plugs_.push_back(Take(1));
  }
  // Takes the spare block again, and whatever an entry point freed elsewhere, so that the next run has only the
  // room it is given.
  void Close() {
    for (void* plug : plugs_) FreeObject(plug);
    plugs_.clear();
    if (!spare_) spare_ = Take(kSpareBytes);
    while (void* block = Take(1)) filler_.push_back(block);
  }

 private:
  static constexpr uint32_t kSpareBytes = 4096;
  static constexpr uint32_t kSmallestBlock = 32;

  static void* Take(uint32_t bytes) {
    void* block = nullptr;
    const bool refused = Raises([&] {
      asm volatile("call \"%%____malloc\"" : "=S"(block) : "0"(bytes) : "memory", "cc");
    });
    return refused ? nullptr : block;
  }

  void* spare_ = nullptr;
  std::vector<void*> filler_, plugs_;
};

using Concat = char*(__cdecl*)(int32_t mode, char* right, char* left);

char* Made(std::string_view text) { return String(text).release(); }

// The joins that need a new block: with a temporary left operand its block cannot grow, as the heap is full around
// it. Modes: 2 hands over the right operand, 4 the left one.
TEST(Unwind, AJoinThatRunsOutOfRoomFreesTheOperandsItWasHanded) {
  const auto concat = reinterpret_cast<Concat>(EntryPoint("main.concat"));
  ASSERT_TRUE(concat);
  const std::string_view longText = "a text long enough to need a block of its own";
  struct Case {
    const char* name;
    int32_t mode;
    bool same;  // a variable joined to itself: one string on both sides
  };
  const Case cases[] = {
      {"kept + kept", 0, false},           {"kept + temporary", 2, false}, {"temporary + kept", 4, false},
      {"temporary + temporary", 6, false}, {"itself + itself", 6, true},
  };
  for (const Case& c : cases) {
    // Operands for every run, made while there is room; each run that raises must free the ones it was handed.
    std::vector<std::pair<char*, char*>> operands;
    for (int i = 0; i < 64; ++i) {
      char* const left = Made(longText);
      operands.emplace_back(left, c.same ? left : Made(longText));
    }
    FullHeap heap;
    bool finished = false;
    size_t run = 0;
    for (uint32_t room = 32; room <= 2048 && !finished; room += 32, ++run) {
      auto [left, right] = operands[run];
      heap.Open(room);
      char* result = nullptr;
      finished = !Raises([&] { result = concat(c.mode, right, left); });
      if (finished) {
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(std::string_view(result, CountOf(result)), std::string(longText) + std::string(longText)) << c.name;
        FreeObject(result);
        if (!(c.mode & 4)) FreeObject(left);
        if (!(c.mode & 2) && !c.same) FreeObject(right);
      } else {
        EXPECT_EQ(IsLive(left), !(c.mode & 4)) << c.name << " with room for " << room;
        EXPECT_EQ(IsLive(right), !(c.mode & 2) && !(c.same && (c.mode & 4))) << c.name << " with room for " << room;
        if (IsLive(left)) FreeObject(left);
        if (IsLive(right) && right != left) FreeObject(right);
      }
      heap.Close();
    }
    EXPECT_TRUE(finished) << c.name << " needs more room than the test gives";
    for (size_t i = run; i < operands.size(); ++i) {
      FreeObject(operands[i].first);
      if (operands[i].second != operands[i].first) FreeObject(operands[i].second);
    }
  }
}

}  // namespace
}  // namespace kvr
