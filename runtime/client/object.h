// Run-time objects as every module sees them. A string or an array is addressed by its first data byte and has a
// header in front; null is the empty string and the empty array. The functions here call the run-time's register
// entry points, so they work alike in kvr.dll, in its clients and in the intrinsics linked into a Kova program.

#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/core/type_number.h"

namespace kvr {

struct InfoWord {
  static constexpr uint32_t kElementSizeField = 0xFFFF;
  static constexpr uint32_t kNotCopied = 1u << 24;
  static constexpr uint32_t kSubArrays = 1u << 29;
  static constexpr uint32_t kArray = 1u << 30;
  static constexpr uint32_t kObject = 1u << 31;

  static constexpr InfoWord OfArray(TypeNumber type, uint32_t elementSize) {
    return {kObject | kArray | static_cast<uint32_t>(type) << 16 | elementSize};
  }

  constexpr uint32_t elementSize() const { return bits & kElementSizeField; }
  constexpr TypeNumber type() const { return static_cast<TypeNumber>(bits >> 16 & 0xFF); }
  constexpr bool isArray() const { return bits & kArray; }
  constexpr bool hasSubArrays() const { return bits & kSubArrays; }
  // Whether the elements are themselves objects, which the array owns.
  constexpr bool holdsObjects() const { return hasSubArrays() || (isArray() && type() == TypeNumber::String); }

  constexpr InfoWord ForCopy() const { return {bits & ~kNotCopied}; }
  constexpr InfoWord ForUpperLevel() const { return {(bits & ~kElementSizeField) | kSubArrays | sizeof(uint32_t)}; }

  uint32_t bits;
};

inline constexpr InfoWord kStringInfo{0x80130001};

struct ObjectHeader {
  uint32_t blockSize;  // with the header
  uint32_t previous;   // the heap's own; 0 in a literal, which is read-only and never freed
  uint32_t count;      // characters or elements
  InfoWord info;
};

inline ObjectHeader& HeaderOf(void* object) { return static_cast<ObjectHeader*>(object)[-1]; }
inline const ObjectHeader& HeaderOf(const void* object) { return static_cast<const ObjectHeader*>(object)[-1]; }
inline uint32_t CountOf(const void* object) { return object ? HeaderOf(object).count : 0; }
inline uint32_t ByteSizeOf(const void* object) {
  return object ? HeaderOf(object).count * HeaderOf(object).info.elementSize() : 0;
}
inline bool IsLiteral(const void* object) { return object && HeaderOf(object).previous == 0; }

// A zero byte always follows the text.
inline std::string_view TextOf(const char* string) { return {string ? string : "", CountOf(string)}; }

// A zeroed object. Failure raises the memory allocation exception.
inline void* NewObject(uint32_t bytes, uint32_t count, InfoWord info) {
  void* object;
  asm volatile("call \"%%____calloc\"" : "=S"(object) : "0"(bytes) : "memory", "cc");
  if (object) {
    HeaderOf(object).count = count;
    HeaderOf(object).info = info;
  }
  return object;
}

// Zeroed, and an object even for the length 0.
inline char* NewString(uint32_t length) {
  return static_cast<char*>(NewObject(length == UINT32_MAX ? length : length + 1, length, kStringInfo));
}

// Keeps the count, zeroes what is gained, and frees the object for 0 bytes.
inline void* ResizeObject(void* object, uint32_t bytes) {
  asm volatile("call \"%%____recalloc\"" : "+S"(object) : "D"(bytes) : "memory", "cc");
  return object;
}

inline void FreeObject(void* object) {
  if (object) asm volatile("call \"%%____free\"" : "+S"(object) : : "memory", "cc");
}

// Frees an array with the strings and sub-arrays in it.
inline void FreeObjectTree(void* array) {
  if (array) asm volatile("call \"%%_FreeArray\"" : "+S"(array) : : "memory", "cc");
}

}  // namespace kvr
