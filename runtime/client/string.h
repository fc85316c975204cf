// The owner of a run-time string. It is exactly the pointer that Kova code holds, so it can stand for an argument
// slot or an array element. None may have static storage: the heap is gone before destructors run.

#pragma once

#include <algorithm>
#include <string_view>
#include <utility>

#include "runtime/client/object.h"

namespace kvr {

class String {
 public:
  String() = default;
  explicit String(std::string_view text) : String(Zeroed(text.size())) { std::ranges::copy(text, object_); }
  String(String&& other) noexcept : object_(other.release()) {}
  ~String() { FreeObject(object_); }

  // The new value is stored before the old one is freed, so it may be a piece of the old one.
  String& operator=(String other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  String& operator=(std::string_view text) { return *this = String(text); }

  static String Adopt(char* object) {
    String string;
    string.object_ = object;
    return string;
  }
  static String Zeroed(size_t length) { return Adopt(length == 0 ? nullptr : NewString(length)); }

  size_t size() const { return CountOf(object_); }
  bool empty() const { return size() == 0; }
  std::string_view view() const { return TextOf(object_); }
  operator std::string_view() const { return view(); }
  const char* c_str() const { return view().data(); }

  // Null when empty. A caller's string may be a literal, so write only into one that you made.
  char* data() const { return object_; }
  char* release() { return std::exchange(object_, nullptr); }

 private:
  char* object_ = nullptr;
};

}  // namespace kvr
