// The binary layouts inside resources, and the little-endian bytes they are made of.

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace resources {

// Script text is in the Western Windows code page; resources hold UTF-16.
std::u16string Widen(std::string_view bytes);

void PutWord(std::string& out, uint32_t value);
void PutDword(std::string& out, uint32_t value);
void PutWide(std::string& out, std::u16string_view text);
void PadToDword(std::string& out);
uint32_t ReadWord(std::string_view bytes, size_t at);
uint32_t ReadDword(std::string_view bytes, size_t at);

// One node of a version resource: a key, a value and the nodes inside it.
struct VersionNode {
  std::string key;
  bool isText = false;
  std::string value;         // the encoded value
  uint16_t valueLength = 0;  // in characters for text, else in bytes
  std::vector<VersionNode> children;
};

// Each node is its length, its value's length, a type (1 for text), the key in UTF-16 and then the value and the
// nodes inside it, each of these three starting on a multiple of 4 bytes.
std::string EncodeVersionNode(const VersionNode& node);

// The images of an .ico file become icon resources; the group lists them under the icon's own name.
struct IconFile {
  struct Image {
    std::string header;  // the directory entry without its file offset
    std::string bytes;
  };
  std::vector<Image> images;
};

std::optional<IconFile> ReadIconFile(std::string_view bytes);

// Sixteen strings, each its length in UTF-16 units and the units, with no end mark; a missing one has length 0.
std::string EncodeStringBlock(const std::array<std::optional<std::u16string>, 16>& strings);

}  // namespace resources
