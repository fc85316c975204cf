#include "buildtools/resources/layouts.h"

namespace resources {
namespace {

// Unicode of the bytes 0x80 to 0x9F of the Western Windows code page; the other bytes keep their values.
constexpr std::array<uint16_t, 32> kWindowsWestern = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

std::u16string Widen(std::string_view bytes) {
  std::u16string wide;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    wide += static_cast<char16_t>(byte >= 0x80 && byte < 0xA0 ? kWindowsWestern[byte - 0x80] : byte);
  }
  return wide;
}

void PutWord(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}
void PutDword(std::string& out, uint32_t value) {
  PutWord(out, value & 0xFFFF);
  PutWord(out, value >> 16);
}
void PutWide(std::string& out, std::u16string_view text) {
  for (const char16_t c : text) PutWord(out, c);
}
void PadToDword(std::string& out) { out.append((4 - out.size() % 4) % 4, '\0'); }

uint32_t ReadWord(std::string_view bytes, size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}
uint32_t ReadDword(std::string_view bytes, size_t at) { return ReadWord(bytes, at) | ReadWord(bytes, at + 2) << 16; }

std::string EncodeVersionNode(const VersionNode& node) {
  std::string out(6, '\0');
  PutWide(out, Widen(node.key));
  PutWord(out, 0);
  PadToDword(out);
  out += node.value;
  for (const VersionNode& child : node.children) {
    PadToDword(out);
    out += EncodeVersionNode(child);
  }
  out[0] = static_cast<char>(out.size() & 0xFF);
  out[1] = static_cast<char>(out.size() >> 8);
  out[2] = static_cast<char>(node.valueLength & 0xFF);
  out[3] = static_cast<char>(node.valueLength >> 8);
  out[4] = node.isText ? 1 : 0;
  return out;
}

std::optional<IconFile> ReadIconFile(std::string_view bytes) {
  if (bytes.size() < 6 || ReadWord(bytes, 0) != 0 || ReadWord(bytes, 2) != 1) return std::nullopt;
  const size_t count = ReadWord(bytes, 4);
  if (count == 0 || bytes.size() < 6 + 16 * count) return std::nullopt;
  IconFile icon;
  for (size_t i = 0; i < count; ++i) {
    const size_t entry = 6 + 16 * i;
    const size_t size = ReadDword(bytes, entry + 8), offset = ReadDword(bytes, entry + 12);
    if (offset > bytes.size() || size > bytes.size() - offset) return std::nullopt;
    icon.images.push_back({std::string(bytes.substr(entry, 12)), std::string(bytes.substr(offset, size))});
  }
  return icon;
}

std::string EncodeStringBlock(const std::array<std::optional<std::u16string>, 16>& strings) {
  std::string data;
  for (const std::optional<std::u16string>& text : strings) {
    PutWord(data, text ? static_cast<uint32_t>(text->size()) : 0);
    if (text) PutWide(data, *text);
  }
  return data;
}

}  // namespace resources
