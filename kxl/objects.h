// What every export of the library shares: making run-time strings and arrays from the portable cores' results,
// and reporting failure through the run-time's error number.

#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "kxl/unwind_guard.h"
#include "runtime/client/array.h"
#include "runtime/client/errors.h"
#include "runtime/client/string.h"

namespace kxl {

using kvr::AnyArray;
using kvr::Array;
using kvr::String;
using kvr::StringArray;

// The composed error numbers that the library sets: the object in the high byte, the nature in the low one.
enum class Error : int32_t {
  Empty = 4,
  InvalidValue = 82,
  FileExists = 774,
  FileNonexistent = 808,
  FileInvalidArgument = 825,
  FileInvalidName = 838,
  ArrayInvalidType = 2897,
  ImageInvalidFormat = 3136,
  ArgumentEmpty = 8964,
  FunctionInvalidArgument = 9529,
  ClipboardInvalidType = 10321,
  DirectoryContention = 10528,
  DirectoryInvalidArgument = 10553,
  DirectoryInvalidName = 10566,
};

inline int32_t Fail(Error error) { return kvr::Fail(static_cast<int32_t>(error)); }

// Sets the run-time's error number from the system's last error and gives -1.
int32_t FailFromSystem();

// The same from a system error number that was taken earlier.
int32_t FailFromSystem(uint32_t systemError);

// A new string array from any list of texts; null when the list is empty. If a string cannot be made, the part
// built so far is freed on the way out.
template <typename List>
StringArray MakeStringArray(const List& texts) {
  StringArray array(std::ranges::size(texts));
  const DestroyedOnUnwind guard(array);
  String* element = array.begin();
  for (const auto& text : texts) *element++ = std::string_view(text);
  return array;
}

// The elements of a string array as views, for the cores that take lists of texts.
inline std::vector<std::string_view> Views(const StringArray& array) { return {array.begin(), array.end()}; }

// The address that Kova code passes as a KLONG.
template <typename T = char>
T* Address(int32_t value) {
  return reinterpret_cast<T*>(static_cast<uintptr_t>(static_cast<uint32_t>(value)));
}

}  // namespace kxl
