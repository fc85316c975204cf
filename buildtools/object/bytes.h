// Little-endian fields in byte strings, read with a bound check and written by appending.

#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace object {

// Reads fixed-width fields from a view. A read past the end gives zero and marks the reader as failed, so that a
// parser checks once per record instead of once per field.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes, size_t at = 0) : bytes_(bytes), at_(at) {}

  bool ok() const { return ok_; }
  size_t at() const { return at_; }
  void Seek(size_t at) { at_ = at; }

  uint8_t U8() { return static_cast<uint8_t>(Take(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Take(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Take(4)); }
  std::string_view Bytes(size_t count) {
    if (!Fits(count)) return {};
    std::string_view part = bytes_.substr(at_, count);
    at_ += count;
    return part;
  }

 private:
  bool Fits(size_t count) {
    if (at_ > bytes_.size() || bytes_.size() - at_ < count) ok_ = false;
    return ok_;
  }
  uint64_t Take(int count) {
    if (!Fits(count)) return 0;
    uint64_t value = 0;
    for (int i = 0; i < count; ++i) value |= uint64_t{static_cast<uint8_t>(bytes_[at_ + i])} << (8 * i);
    at_ += count;
    return value;
  }

  std::string_view bytes_;
  size_t at_;
  bool ok_ = true;
};

inline uint16_t Read16(const void* at) {
  const auto* p = static_cast<const uint8_t*>(at);
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
inline uint32_t Read32(const void* at) {
  const auto* p = static_cast<const uint8_t*>(at);
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
inline void Write16(void* at, uint16_t value) {
  auto* p = static_cast<uint8_t*>(at);
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
}
inline void Write32(void* at, uint32_t value) {
  auto* p = static_cast<uint8_t*>(at);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

inline void Put8(std::string& out, uint8_t value) { out.push_back(static_cast<char>(value)); }
inline void Put16(std::string& out, uint16_t value) {
  Put8(out, static_cast<uint8_t>(value));
  Put8(out, static_cast<uint8_t>(value >> 8));
}
inline void Put32(std::string& out, uint32_t value) {
  Put16(out, static_cast<uint16_t>(value));
  Put16(out, static_cast<uint16_t>(value >> 16));
}
// Writes `text` into a field of `width` bytes, padded with zeros; the caller makes sure it fits.
inline void PutFixed(std::string& out, std::string_view text, size_t width) {
  out.append(text.substr(0, width));
  out.append(width - std::min(width, text.size()), '\0');
}

}  // namespace object
