// The owners of run-time arrays. Like String, each is exactly the pointer that Kova code holds.

#pragma once

#include <algorithm>
#include <concepts>
#include <ranges>
#include <span>

#include "runtime/client/string.h"

namespace kvr {

// An array whose element type only its info word tells.
class AnyArray {
 public:
  AnyArray() = default;
  // Zeroed; null for the count 0.
  AnyArray(size_t count, InfoWord info) : object_(NewObject(Bytes(count, info), count, info)) {}
  AnyArray(AnyArray&& other) noexcept : object_(other.release()) {}
  ~AnyArray() { FreeObjectTree(object_); }

  AnyArray& operator=(AnyArray&& other) noexcept {
    FreeObjectTree(std::exchange(object_, other.release()));
    return *this;
  }

  size_t size() const { return CountOf(object_); }
  bool empty() const { return size() == 0; }
  InfoWord info() const { return object_ ? HeaderOf(object_).info : InfoWord{}; }
  void* data() const { return object_; }
  void* release() { return std::exchange(object_, nullptr); }

  // T is String for a string array and AnyArray for a level of sub-arrays.
  template <typename T>
  std::span<T> elements() const {
    return {static_cast<T*>(object_), size()};
  }
  std::span<char> bytes() const { return {static_cast<char*>(object_), ByteSizeOf(object_)}; }

  // Frees the elements that go and zeroes those that come. `infoIfNull` is used when there is no array yet.
  void Resize(size_t count, InfoWord infoIfNull) {
    if (!object_) {
      *this = AnyArray(count, infoIfNull);
      return;
    }
    if (info().holdsObjects() && count < size()) {
      for (AnyArray& element : elements<AnyArray>().subspan(count)) element = {};
    }
    object_ = ResizeObject(object_, Bytes(count, info()));
    if (object_) HeaderOf(object_).count = count;
  }

 private:
  // A size that would wrap becomes one that the heap is sure to refuse.
  static uint32_t Bytes(size_t count, InfoWord info) {
    return static_cast<uint32_t>(std::min<uint64_t>(uint64_t{count} * info.elementSize(), UINT32_MAX));
  }

  void* object_ = nullptr;
};

template <typename T>
consteval TypeNumber TypeNumberOf() {
  if (std::same_as<T, int8_t>) return TypeNumber::Sbyte;
  if (std::same_as<T, uint8_t>) return TypeNumber::Ubyte;
  if (std::same_as<T, int16_t>) return TypeNumber::Sshort;
  if (std::same_as<T, uint16_t>) return TypeNumber::Ushort;
  if (std::same_as<T, int32_t>) return TypeNumber::Klong;
  if (std::same_as<T, uint32_t>) return TypeNumber::Ulong;
  if (std::same_as<T, int64_t>) return TypeNumber::Giant;
  if (std::same_as<T, float>) return TypeNumber::Single;
  if (std::same_as<T, double>) return TypeNumber::Double;
  if (std::same_as<T, long double>) return TypeNumber::LongDouble;
  if (std::same_as<T, String>) return TypeNumber::String;
  return TypeNumber::FirstUserType;
}

// A one-dimensional array of numbers, strings or plain structs.
template <typename T>
class Array : public AnyArray {
 public:
  static constexpr InfoWord kInfo = InfoWord::OfArray(TypeNumberOf<T>(), sizeof(T));

  Array() = default;
  explicit Array(size_t count, InfoWord info = kInfo) : AnyArray(count, info) {}

  // Copies a container; for strings, one of anything that converts to std::string_view.
  template <std::ranges::sized_range Values>
  static Array From(const Values& values) {
    Array array(std::ranges::size(values));
    T* element = array.begin();
    for (const auto& value : values) {
      if constexpr (std::same_as<T, String>) {
        *element++ = std::string_view(value);
      } else {
        *element++ = value;
      }
    }
    return array;
  }

  T* begin() const { return static_cast<T*>(data()); }
  T* end() const { return begin() + size(); }
  T& operator[](size_t index) const { return begin()[index]; }
  void Resize(size_t count) { AnyArray::Resize(count, kInfo); }
};

using StringArray = Array<String>;

}  // namespace kvr
