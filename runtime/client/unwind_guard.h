// The run-time's exceptions are the system's structured exceptions, and an unwind past C++ frames runs none of their
// destructors. A guard registers itself with the system for as long as it lives, and the system calls it when an
// unwind passes, so that the working objects of a function are freed also then. It needs nothing but the thread's
// information block, so that the intrinsics linked into each program can use it too.

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <tuple>

namespace kvr {

class UnwindGuard {
 public:
  // `cleanup` is called with no arguments, only during an unwind, and must outlive the guard.
  template <typename Cleanup>
  explicit UnwindGuard(Cleanup& cleanup) : run_(&Run<Cleanup>), cleanup_(&cleanup) {
    Link();
  }
  UnwindGuard(const UnwindGuard&) = delete;
  UnwindGuard& operator=(const UnwindGuard&) = delete;
  ~UnwindGuard() { Unlink(); }

  // The system's handler signature: exception record, this guard's record, context, dispatcher context. The flags
  // of the record, its second word, say whether an unwind is passing.
  static int __cdecl Handle(void* exception, void* record, void*, void*) {
    constexpr uint32_t kUnwinding = 2 | 4;  // unwinding to a handler, or to the program's exit
    if (static_cast<const uint32_t*>(exception)[1] & kUnwinding) {
      auto* const guard = static_cast<UnwindGuard*>(record);
      guard->run_(guard->cleanup_);
    }
    return 1;  // go on searching
  }

 private:
  // The system's registration record; the system finds the guard through it, so it comes first.
  struct Record {
    Record* next;
    void* handler;
  };

  template <typename Cleanup>
  static void Run(void* cleanup) {
    (*static_cast<Cleanup*>(cleanup))();
  }

  // The head of the chain of registration records is the first word of the thread's information block.
  static Record* Head() {
    Record* head;
    asm volatile("movl %%fs:0, %0" : "=r"(head));
    return head;
  }
  static void SetHead(Record* head) { asm volatile("movl %0, %%fs:0" : : "r"(head) : "memory"); }

  void Link() {
    static_assert(offsetof(UnwindGuard, record_) == 0, "the system hands the handler the record's address");
    record_.next = Head();
    record_.handler = reinterpret_cast<void*>(&Handle);
    SetHead(&record_);
  }
  // An unwind has taken the record out of the chain already; a normal return does it here.
  void Unlink() {
    if (Head() == &record_) SetHead(record_.next);
  }

  Record record_;
  void (*run_)(void*);
  void* cleanup_;
};

// Destroys the objects given, in that order, when an unwind passes: what their destructors would have done on a
// normal return. Declare it right after the last of them, so that it never outlives one.
template <typename... Objects>
class DestroyedOnUnwind {
 public:
  explicit DestroyedOnUnwind(Objects&... objects) : objects_(&objects...), guard_(*this) {}

  void operator()() const {
    std::apply([](auto*... each) { (std::destroy_at(each), ...); }, objects_);
  }

 private:
  std::tuple<Objects*...> objects_;
  UnwindGuard guard_;
};

}  // namespace kvr
