// A "TYPE" text lays its fields out as the compiler does: each on a multiple of its alignment, the whole on a
// multiple of the greater of 4 and its widest alignment. "PACKED" puts each field right after the one before.

#include "kxl/core/record_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>

#include "kxl/core/edit.h"
#include "kxl/core/lines.h"

namespace kxl {
namespace {

using kvr::TypeNumber;

// One word of a type text with the type, size and alignment it stands for. `STRING*` fields carry
// their length in the word and so have no row.
struct FieldKind {
  std::string_view word;
  TypeNumber type;
  uint32_t size;
  uint32_t alignment;
};

constexpr FieldKind kFieldKinds[] = {
    {"UBYTE", TypeNumber::Ubyte, 1, 1},
    {"SBYTE", TypeNumber::Sbyte, 1, 1},
    {"USHORT", TypeNumber::Ushort, 2, 2},
    {"SSHORT", TypeNumber::Sshort, 2, 2},
    {"ULONG", TypeNumber::Ulong, 4, 4},
    {"SLONG", TypeNumber::Slong, 4, 4},
    {"KLONG", TypeNumber::Klong, 4, 4},
    {"SINGLE", TypeNumber::Single, 4, 4},
    {"GIANT", TypeNumber::Giant, 8, 8},
    {"DOUBLE", TypeNumber::Double, 8, 8},
    {"LONGDOUBLE", TypeNumber::LongDouble, 12, 4},
};

uint64_t AlignOffset(uint64_t offset, uint32_t alignment) {
  // Rounds up: offset 5 with alignment 4 gives 8.
  return alignment < 2 ? offset : (offset + alignment - 1) / alignment * alignment;
}

}  // namespace

// Lays the fields out one by one and appends them to `fields`, which keeps those found before an
// error. "TYPE,UBYTE,DOUBLE,USHORT" gives offsets 0, 8 and 16 and a size of 18, rounded up to 24;
// as "PACKED" the offsets are 0, 1 and 9 and the size is 11.
RecordCode ParseLayout(std::string_view typeText, uint32_t elementSize, RecordCode unknownField,
                       std::vector<Field>& fields) {
  const std::vector<std::string_view> words = ParseStringToStringArray(typeText, ",");
  if (words.empty() || (words[0] != "TYPE" && words[0] != "PACKED")) return RecordCode::BadFirstWord;
  const bool packed = words[0] == "PACKED";
  // Sizes are summed in 64 bits, so that huge fixed strings cannot wrap round to the element size.
  uint64_t offset = 0;
  uint32_t greatest = 1;
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string_view word = words[i];
    Field field{};
    uint32_t alignment = 1;
    if (word == "SCOMPLEX" || word == "DCOMPLEX") return RecordCode::ComplexField;
    if (word.starts_with("STRING*")) {
      int32_t length = 0;
      const std::string_view digits = word.substr(7);
      const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
      // Refuses missing digits, a number too large for `int32_t`, zero and negative lengths.
      if (error != std::errc() || length <= 0) return RecordCode::BadStringLength;
      field = {TypeNumber::String, static_cast<uint32_t>(length), 0};
    } else {
      const auto kind = std::ranges::find(kFieldKinds, word, &FieldKind::word);
      if (kind == std::end(kFieldKinds)) return unknownField;
      field = {kind->type, kind->size, 0};
      alignment = kind->alignment;
    }
    if (!packed) offset = AlignOffset(offset, alignment);
    // The cast can lose bits only when the 64-bit total is too large to equal `elementSize`, and
    // the call then does not succeed.
    field.offset = static_cast<uint32_t>(offset);
    offset += field.size;
    greatest = std::max(greatest, alignment);
    fields.push_back(field);
  }
  const uint64_t total = packed ? offset : AlignOffset(offset, std::max<uint32_t>(4, greatest));
  return total == elementSize ? RecordCode::Success : RecordCode::SizeMismatch;
}

void AppendFixedString(std::string& text, std::string_view bytes, bool toFile) {
  for (const char c : bytes) {
    switch (c) {
      case '\n':
        text += "\\n";
        break;
      case '\r':
        text += "\\r";
        break;
      // The comma and the braces give the text its structure, so inside a string they become bytes
      // that `StoreFixedString` turns back.
      case ',':
        text += '\xFF';
        break;
      case '{':
        text += '\xFE';
        break;
      case '}':
        text += '\xFD';
        break;
      // Zero bytes are left out wherever they stand; `StoreFixedString` pads with them again.
      case '\0':
        break;
      case '\\':
        text += toFile ? "\\\\" : "\\";
        break;
      default:
        text += c;
    }
  }
}

void StoreFixedString(char* field, uint32_t size, std::string_view item) {
  // Pads a short item with zeros. One that fills the field gets no closing zero, and a longer one
  // is cut.
  std::memset(field, 0, size);
  for (size_t i = 0; i < std::min<size_t>(size, item.size()); ++i) {
    const char c = item[i];
    field[i] = c == '\xFF' ? ',' : c == '\xFE' ? '{' : c == '\xFD' ? '}' : c;
  }
}

std::string JoinedRecordLines(std::string_view source) {
  std::string data;
  data.reserve(source.size());
  for (size_t at = 0; at < source.size(); ++at) {
    data += source[at];
    // Only line breaks right behind a comma go: "1,\r\n\r\n2\r\n3" becomes "1,2\r\n3".
    if (source[at] != ',') continue;
    while (source.substr(at + 1, 2) == "\r\n") at += 2;
  }
  return data;
}

std::vector<std::string_view> RecordItems(std::string_view data, std::string& text) {
  // The items are views into `text`, not `data`, so the caller must keep it alive and unchanged
  // while using them.
  text = StripChars(data, "{}");
  return ParseStringToStringArray(text, ",");
}

}  // namespace kxl
