// A fixed string's commas and braces are written as the bytes 255, 254 and 253, so that they cannot be taken for
// the text's own separators.

#include "kxl/composite_arrays.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "kxl/core/back_string.h"
#include "kxl/core/edit.h"
#include "kxl/core/lines.h"
#include "kxl/numbers.h"
#include "kxl/unwind_guard.h"
#include "kxl/whole_files.h"
#include "runtime/imports.h"

namespace kxl {
namespace {

using kvr::TypeNumber;

// Why a call failed, as the error-code argument tells it.
enum class Code : int32_t {
  Success = 0,
  EmptyTypeText = 1,
  EmptyArray = 2,
  NotOneDimension = 4,
  BadFirstWord = 5,
  ComplexField = 6,
  UnknownFieldWhenSaving = 7,
  SizeMismatch = 8,
  UnknownFieldWhenLoading = 9,
  NoFile = 10,
  NotWritten = 11,
  UnevenBraces = 12,
  NotComposite = 13,
  BadStringLength = 14,
  BadItemCount = 15,
};

constexpr uint8_t kFirstCompositeType = 31;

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

struct Field {
  TypeNumber type;
  uint32_t size;
  uint32_t offset;
};

uint32_t AlignOffset(uint32_t offset, uint32_t alignment) {
  return alignment < 2 ? offset : (offset + alignment - 1) / alignment * alignment;
}

// The fields of an upper-cased type text, or the code of its first fault.
Code ParseLayout(std::string_view typeText, uint32_t elementSize, Code unknownField, std::vector<Field>& fields) {
  const std::vector<std::string_view> words = ParseStringToStringArray(typeText, ",");
  if (words.empty() || (words[0] != "TYPE" && words[0] != "PACKED")) return Code::BadFirstWord;
  const bool packed = words[0] == "PACKED";
  uint32_t offset = 0, greatest = 1;
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string_view word = words[i];
    Field field{};
    uint32_t alignment = 1;
    if (word == "SCOMPLEX" || word == "DCOMPLEX") return Code::ComplexField;
    if (word.starts_with("STRING*")) {
      int32_t length = 0;
      const std::string_view digits = word.substr(7);
      const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
      if (error != std::errc() || length <= 0) return Code::BadStringLength;
      field = {TypeNumber::String, static_cast<uint32_t>(length), 0};
    } else {
      const auto kind = std::ranges::find(kFieldKinds, word, &FieldKind::word);
      if (kind == std::end(kFieldKinds)) return unknownField;
      field = {kind->type, kind->size, 0};
      alignment = kind->alignment;
    }
    if (!packed) offset = AlignOffset(offset, alignment);
    field.offset = offset;
    offset += field.size;
    greatest = std::max(greatest, alignment);
    fields.push_back(field);
  }
  const uint32_t total = packed ? offset : AlignOffset(offset, std::max<uint32_t>(4, greatest));
  return total == elementSize ? Code::Success : Code::SizeMismatch;
}

Code CheckArray(const AnyArray& records) {
  if (records.empty()) return Code::EmptyArray;
  if (!records.info().isArray() || records.info().hasSubArrays()) return Code::NotOneDimension;
  if (static_cast<uint8_t>(records.info().type()) < kFirstCompositeType) return Code::NotComposite;
  return Code::Success;
}

// A backslash is doubled only in a file, whose loader decodes escapes; handed-back text stays as it is.
void AppendFixedString(std::string& text, std::string_view bytes, bool toFile) {
  for (const char c : bytes) {
    switch (c) {
      case '\n':
        text += "\\n";
        break;
      case '\r':
        text += "\\r";
        break;
      case ',':
        text += '\xFF';
        break;
      case '{':
        text += '\xFE';
        break;
      case '}':
        text += '\xFD';
        break;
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
  std::memset(field, 0, size);
  for (size_t i = 0; i < std::min<size_t>(size, item.size()); ++i) {
    const char c = item[i];
    field[i] = c == '\xFF' ? ',' : c == '\xFE' ? '{' : c == '\xFD' ? '}' : c;
  }
}

int32_t Finish(Code result, int32_t& code) {
  code = static_cast<int32_t>(result);
  return result == Code::Success ? 0 : -1;
}

// Writes the text to a new or emptied file: an open that fails is one fault, a write or close that fails another.
Code WriteFile(std::string_view file, std::string_view text) {
  kvr::ExchangeError(0);
  const int32_t number = kvr::dll::KrtOpen(file, 3);
  if (number < 3) return Code::NoFile;
  uint32_t written = 0;
  const bool wrote =
      text.empty() || (kvr::dll::KrtWriteFile(number, reinterpret_cast<uintptr_t>(text.data()), text.size(),
                                              reinterpret_cast<uintptr_t>(&written), 0) == 0 &&
                       written == text.size());
  const int32_t cause = kvr::CurrentError();
  const bool closed = kvr::dll::KrtClose(number) == 0;
  if (!wrote && cause != 0) kvr::ExchangeError(cause);
  return wrote && closed ? Code::Success : Code::NotWritten;
}

}  // namespace

int32_t KstSaveCompositeDataArray(const AnyArray& records, String& fileOrText, std::string_view typeText,
                                  int32_t perLine, int32_t braces, int32_t& code) {
  if (typeText.empty()) return Finish(Code::EmptyTypeText, code);
  if (const Code fault = CheckArray(records); fault != Code::Success) return Finish(fault, code);
  std::vector<Field> fields;
  const Code layout =
      ParseLayout(base::ToUpper(typeText), records.info().elementSize(), Code::UnknownFieldWhenSaving, fields);
  if (layout != Code::Success) return Finish(layout, code);

  const bool toFile = !fileOrText.empty();
  const uint32_t size = records.info().elementSize();
  std::string text;
  for (size_t i = 0; i < records.size(); ++i) {
    const char* record = records.bytes().data() + i * size;
    if (braces) text += '{';
    for (size_t f = 0; f < fields.size(); ++f) {
      if (f > 0) text += ',';
      const char* at = record + fields[f].offset;
      if (fields[f].type == TypeNumber::String) {
        AppendFixedString(text, {at, fields[f].size}, toFile);
      } else {
        text += NumberText(fields[f].type, at);
      }
    }
    if (braces) text += '}';
    if (i + 1 == records.size()) break;
    text += ',';
    if (perLine > 0 && (i + 1) % perLine == 0) text += "\r\n";
  }
  if (!toFile) {
    fileOrText = std::string_view(text);
    return Finish(Code::Success, code);
  }
  return Finish(WriteFile(fileOrText.view(), text), code);
}

int32_t KstLoadCompositeDataArray(AnyArray& records, std::string_view source, std::string_view typeText,
                                  int32_t& code) {
  if (source.empty()) return Finish(Code::BadItemCount, code);
  if (typeText.empty()) return Finish(Code::EmptyTypeText, code);
  if (records.empty()) return Finish(Code::EmptyArray, code);
  if (Tally(source, "{") != Tally(source, "}")) return Finish(Code::UnevenBraces, code);

  const std::string upperType = base::ToUpper(typeText);
  std::string data;
  if (source.find(',') == source.npos) {
    String loaded;
    if (LoadBytes(source, loaded) != 0) return Finish(Code::NoFile, code);
    // The braces of a file are counted in what it holds, not in its name.
    if (Tally(loaded.view(), "{") != Tally(loaded.view(), "}")) return Finish(Code::UnevenBraces, code);
    data = StripChars(loaded.view(), "\r\n");
    if (upperType.find("STRING*") != std::string::npos) data = BackStringToBinString(data);
  } else {
    // Text that the writer handed back may break its lines after a comma.
    data = source;
    for (size_t at; (at = data.find(",\r\n")) != std::string::npos;) data.erase(at + 1, 2);
  }
  if (const Code fault = CheckArray(records); fault != Code::Success) return Finish(fault, code);
  std::vector<Field> fields;
  const uint32_t size = records.info().elementSize();
  const Code layout = ParseLayout(StripChars(upperType, "{}"), size, Code::UnknownFieldWhenLoading, fields);
  if (layout != Code::Success) return Finish(layout, code);

  const std::string items = StripChars(data, "{}");
  const std::vector<std::string_view> pieces = ParseStringToStringArray(items, ",");
  if (fields.empty() || pieces.size() % fields.size() != 0) return Finish(Code::BadItemCount, code);
  const size_t count = pieces.size() / fields.size();

  // Bytes between aligned fields keep what they held, so the new array starts as a copy of the old one.
  AnyArray loaded(count, records.info().ForCopy());
  const DestroyedOnUnwind guard(loaded, pieces, items, fields, data, upperType);
  if (count > 0) {
    std::memcpy(loaded.bytes().data(), records.bytes().data(), std::min(count, records.size()) * size);
  }
  for (size_t i = 0; i < count; ++i) {
    char* record = loaded.bytes().data() + i * size;
    for (size_t f = 0; f < fields.size(); ++f) {
      const std::string_view item = pieces[i * fields.size() + f];
      if (fields[f].type == TypeNumber::String) {
        StoreFixedString(record + fields[f].offset, fields[f].size, item);
      } else {
        StoreNumber(fields[f].type, item, record + fields[f].offset);
      }
    }
  }
  records = std::move(loaded);
  return Finish(Code::Success, code);
}

}  // namespace kxl
