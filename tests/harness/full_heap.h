// For tests of what an entry point does when the run-time's heap runs out part-way: a catcher that survives the
// raise, and the heap filled but for a room that the test chooses.
#pragma once

#include <windows.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/client/object.h"

namespace test {

namespace raise_detail {

// Catches whatever is raised below it: the frames between are unwound, then the test goes on after Raises.
struct Catcher {
  struct Record {
    Record* next;
    void* handler;
  } record;
  void* resume[5];
};

inline Catcher* catcher = nullptr;
inline DWORD raisedCode = 0;

inline int __cdecl CatchAll(EXCEPTION_RECORD* exception, void* frame, CONTEXT*, void*) {
  if (exception->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) return ExceptionContinueSearch;
  raisedCode = exception->ExceptionCode;
  RtlUnwind(frame, nullptr, exception, nullptr);
  __builtin_longjmp(catcher->resume, 1);
}

}  // namespace raise_detail

// Runs the work under a catcher, and says whether something was raised.
template <typename Work>
bool Raises(Work work) {
  using raise_detail::Catcher;
  Catcher here{{reinterpret_cast<Catcher::Record*>(__readfsdword(0)), reinterpret_cast<void*>(&raise_detail::CatchAll)},
               {}};
  raise_detail::catcher = &here;
  __writefsdword(0, reinterpret_cast<DWORD>(&here.record));
  bool raised = true;
  if (__builtin_setjmp(here.resume) == 0) {
    work();
    raised = false;
  }
  __writefsdword(0, reinterpret_cast<DWORD>(here.record.next));
  return raised;
}

// The code of the last exception that Raises caught.
inline DWORD RaisedCode() { return raise_detail::raisedCode; }
inline void ForgetRaisedCode() { raise_detail::raisedCode = 0; }

inline bool IsLive(const void* object) { return kvr::HeaderOf(object).previous & 0x80000000u; }

// The run-time's heap with all of its room taken but for one block, whose room a test chooses. The next allocation
// beyond that room raises the run-time's allocation fault.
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
    for (void* block : filler_) kvr::FreeObject(block);
    kvr::FreeObject(spare_);
  }
  FullHeap(const FullHeap&) = delete;
  FullHeap& operator=(const FullHeap&) = delete;

  // Frees the spare block and takes back all of it but `bytes`, from its low end, in the smallest blocks.
  void Open(uint32_t bytes) {
    if (!spare_) return;
    uint32_t left = kvr::HeaderOf(spare_).blockSize;
    kvr::FreeObject(std::exchange(spare_, nullptr));
    for (; left >= bytes + kSmallestBlock; left -= kSmallestBlock) plugs_.push_back(Take(1));
  }
  // Takes the spare block again, and whatever an entry point freed elsewhere, so that the next run has only the
  // room it is given.
  void Close() {
    for (void* plug : plugs_) kvr::FreeObject(plug);
    plugs_.clear();
    if (!spare_) spare_ = Take(kSpareBytes);
    while (void* block = Take(1)) filler_.push_back(block);
  }

  // How many bytes of blocks can be had; measured by taking them.
  static uint32_t Room() {
    std::vector<void*> taken;
    uint32_t bytes = 0;
    while (void* block = Take(1)) {
      taken.push_back(block);
      bytes += kvr::HeaderOf(block).blockSize;
    }
    for (void* block : taken) kvr::FreeObject(block);
    return bytes;
  }

 private:
  static constexpr uint32_t kSpareBytes = 4096;
  static constexpr uint32_t kSmallestBlock = 32;

  // Not zeroed, so that filling the heap touches no more than the block headers.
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

}  // namespace test
