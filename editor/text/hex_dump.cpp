#include "editor/text/hex_dump.h"

#include "editor/text/lines.h"

namespace quade {

std::string HexDump(std::string_view bytes) {
  constexpr size_t kRowLength = 16;
  std::string dump;
  for (size_t offset = 0; offset < bytes.size(); offset += kRowLength) {
    const std::string_view row = bytes.substr(offset, kRowLength);
    AppendHex(dump, offset, 8);
    dump += "  ";
    for (size_t i = 0; i < row.size(); ++i) {
      AppendHex(dump, static_cast<unsigned char>(row[i]), 2);
      dump += i + 1 == kRowLength / 2 ? '-' : ' ';
    }
    dump.append(3 * (kRowLength - row.size()) + 2, ' ');
    for (const char c : row) dump += c >= ' ' && c <= '~' ? c : '.';
    dump += kLineEnd;
  }
  return dump;
}

void AppendHex(std::string& text, size_t value, int digits) {
  while (digits-- > 0) text += "0123456789ABCDEF"[value >> 4 * digits & 15];
}

}  // namespace quade
