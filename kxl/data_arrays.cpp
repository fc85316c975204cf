// The text has one pair of braces for each array level. The pretty form puts each data level on lines of its own,
// indented two blanks for each level, with a fixed number of values to a line for each type.

#include "kxl/data_arrays.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "kxl/core/edit.h"
#include "kxl/core/lines.h"
#include "kxl/numbers.h"
#include "kxl/unwind_guard.h"
#include "kxl/whole_files.h"

namespace kxl {
namespace {

using kvr::InfoWord;
using kvr::TypeNumber;

// Upper levels that the reader makes hold 4-byte pointers and are typed KLONG, whatever their leaves hold.
constexpr InfoWord kUpperLevel{0xE0080004};

int32_t ValuesPerLine(TypeNumber type) {
  switch (type) {
    case TypeNumber::Sbyte:
    case TypeNumber::Ubyte:
      return 30;
    case TypeNumber::Sshort:
    case TypeNumber::Ushort:
      return 20;
    case TypeNumber::Slong:
    case TypeNumber::Ulong:
    case TypeNumber::Klong:
      return 15;
    case TypeNumber::Single:
      return 10;
    default:
      return 8;
  }
}

// Every level of the tree must be numeric before anything is written.
bool IsNumericTree(const AnyArray& level) {
  if (level.empty()) return true;
  if (!IsNumberType(level.info().type())) return false;
  if (!level.info().hasSubArrays()) return true;
  for (const AnyArray& sub : level.elements<AnyArray>()) {
    if (!IsNumericTree(sub)) return false;
  }
  return true;
}

struct Writer {
  bool pretty;
  std::string text;

  // An empty sub-array is written as an empty pair of braces, which reads back as an empty sub-array.
  void Level(const AnyArray& level, int depth) {
    const std::string indent = pretty ? std::string(2 * depth, ' ') : std::string();
    if (level.empty()) {
      text += pretty ? indent + "{  }" : "{}";
      return;
    }
    if (level.info().hasSubArrays()) {
      text += pretty ? indent + "{\r\n" : "{";
      const auto subs = level.elements<AnyArray>();
      for (size_t i = 0; i < subs.size(); ++i) {
        Level(subs[i], depth + 1);
        if (i + 1 < subs.size()) text += pretty ? ",\r\n" : ",";
      }
      text += pretty ? "\r\n" + indent + "}" : "}";
      return;
    }
    const TypeNumber type = level.info().type();
    const uint32_t size = level.info().elementSize();
    const size_t perLine = ValuesPerLine(type);
    text += pretty ? indent + "{ " : "{";
    for (size_t i = 0; i < level.size(); ++i) {
      text += NumberText(type, level.bytes().data() + i * size);
      if (i + 1 == level.size()) break;
      text += pretty ? ", " : ",";
      if (pretty && (i + 1) % perLine == 0) text += "\r\n" + indent + "  ";
    }
    text += pretty ? " }" : "}";
  }
};

bool IsDataArrayType(int32_t type) { return type != 9 && type != 10 && type != 11 && IsNumberType(TypeNumber(type)); }

AnyArray Converted(const std::vector<std::string_view>& items, TypeNumber type) {
  const uint32_t size = NumberSize(type);
  AnyArray values(items.size(), InfoWord::OfArray(type, size));
  const DestroyedOnUnwind guard(values);
  for (size_t i = 0; i < items.size(); ++i) StoreNumber(type, items[i], values.bytes().data() + i * size);
  return values;
}

// Reads the levels of a text with its blanks removed. A text that ends inside a list is refused.
struct Reader {
  std::string_view text;
  size_t position;
  size_t last;
  TypeNumber type;

  std::optional<AnyArray> DataList() {
    const size_t close = text.find('}', position);
    if (close == text.npos) return std::nullopt;
    const std::string_view list = text.substr(position, close - position);
    position = close + 1;
    const std::vector<std::string_view> items = ParseStringToStringArray(list, ",");
    const DestroyedOnUnwind guard(items);
    return Converted(items, type);
  }

  std::optional<AnyArray> UpperLevel() {
    std::vector<AnyArray> elements;
    const DestroyedOnUnwind guard(elements);
    bool closed = false;
    while (position <= last && position < text.size() && !closed) {
      const char c = text[position++];
      if (c == '}') {
        closed = true;
      } else if (c == '{') {
        std::optional<AnyArray> element = position < text.size() && text[position] == '{' ? UpperLevel() : DataList();
        if (!element) return std::nullopt;
        elements.push_back(std::move(*element));
      }
    }
    AnyArray level(elements.size(), kUpperLevel);
    for (size_t i = 0; i < elements.size(); ++i) level.elements<AnyArray>()[i] = std::move(elements[i]);
    return level;
  }
};

// The source is a file name unless it holds a comma.
std::optional<std::string> SourceText(std::string_view source) {
  if (source.find(',') != source.npos) return std::string(source);
  String loaded;
  if (LoadBytes(source, loaded) != 0) return std::nullopt;
  return std::string(loaded.view());
}

}  // namespace

int32_t KstSaveDataArray(const AnyArray& values, String& fileOrText, int32_t pretty) {
  if (values.empty() || !IsNumericTree(values)) return -1;
  Writer writer{pretty != 0, {}};
  writer.Level(values, 0);
  if (fileOrText.view().find('.') == std::string_view::npos) {
    fileOrText = std::string_view(writer.text);
    return 0;
  }
  return SaveBytes(fileOrText.view(), writer.text, true);
}

int32_t KstBuildDataArray(AnyArray& values, std::string_view source, int32_t typeNumber) {
  if (!IsDataArrayType(typeNumber)) return -1;
  const auto type = static_cast<TypeNumber>(typeNumber);
  if (!values.empty() && values.info().type() != type) return -1;
  if (source.empty()) return -1;
  const std::optional<std::string> loaded = SourceText(source);
  if (!loaded) return -1;
  const std::string text = StripChars(*loaded, " \t\r\n");
  if (text.empty()) return -1;
  const DestroyedOnUnwind guard(text, loaded);

  Reader reader{text, 0, text.size() - 1, type};
  if (text[0] == '{') {
    reader.position = 1;
    reader.last = text.size() >= 2 ? text.size() - 2 : 0;
  }
  std::optional<AnyArray> built;
  if (reader.position < text.size() && text[reader.position] == '{') {
    built = reader.UpperLevel();
  } else {
    const size_t end = std::min(text.find('}', reader.position), reader.last + 1);
    const std::vector<std::string_view> items =
        ParseStringToStringArray(std::string_view(text).substr(reader.position, end - reader.position), ",");
    const DestroyedOnUnwind itemsGuard(items);
    built = Converted(items, type);
  }
  if (!built) return -1;
  values = std::move(*built);
  return 0;
}

int32_t KstLoadData(AnyArray& values, std::string_view source, int32_t typeNumber) {
  if (source.empty()) return -1;
  if (typeNumber == -1) typeNumber = static_cast<int32_t>(TypeNumber::Klong);
  if (typeNumber == 0) {
    if (values.empty()) return -1;
    typeNumber = static_cast<int32_t>(values.info().type());
  }
  if (!IsDataArrayType(typeNumber)) return -1;
  const auto type = static_cast<TypeNumber>(typeNumber);
  if (!values.empty() && (values.info().type() != type || values.info().hasSubArrays())) return -1;
  const std::optional<std::string> loaded = SourceText(source);
  if (!loaded) return -1;
  const std::string text = StripChars(*loaded, "{}\r\n");
  const std::vector<std::string_view> items = ParseStringToStringArray(text, ",");
  const DestroyedOnUnwind guard(items, text, loaded);
  const AnyArray added = Converted(items, type);

  const uint32_t size = NumberSize(type);
  AnyArray joined(values.size() + added.size(), values.empty() ? added.info() : values.info().ForCopy());
  if (!joined.empty()) {
    std::memcpy(joined.bytes().data(), values.bytes().data(), values.size() * size);
    std::memcpy(joined.bytes().data() + values.size() * size, added.bytes().data(), added.size() * size);
  }
  values = std::move(joined);
  return 0;
}

}  // namespace kxl
