// The run-time's exceptions are the system's structured exceptions, and an unwind past C++ frames runs none of their
// destructors. A guard registers itself with the system for as long as it lives, and the system calls it when an
// unwind passes, so that the working objects of a function are freed also then.

#pragma once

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

  // The system's handler signature: exception record, this guard's record, context, dispatcher context.
  static int __cdecl Handle(void* exception, void* record, void* context, void* dispatcher);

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

  void Link();
  void Unlink();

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
