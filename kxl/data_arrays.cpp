// The text has one pair of braces for each array level. The pretty form puts each data level on lines of its own,
// indented two blanks for each level, with a fixed number of values to a line for each type.

#include "kxl/data_arrays.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "kxl/core/data_text.h"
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

// The arrays of a level that the text reader gave, converted to the type. Upper levels are built only once all
// their sub-arrays are, so that an overflow in a conversion frees what was made so far.
AnyArray Built(const DataLevel& level, TypeNumber type) {
  if (!level.upper) return Converted(level.items, type);
  std::vector<AnyArray> elements;
  const DestroyedOnUnwind guard(elements);
  for (const DataLevel& sub : level.levels) elements.push_back(Built(sub, type));
  AnyArray built(elements.size(), kUpperLevel);
  for (size_t i = 0; i < elements.size(); ++i) built.elements<AnyArray>()[i] = std::move(elements[i]);
  return built;
}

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
  const std::string text = TreeText(*loaded);
  std::optional<DataLevel> tree = ReadDataTree(text);
  const DestroyedOnUnwind guard(tree, text, loaded);
  if (!tree) return -1;
  AnyArray built = Built(*tree, type);
  values = std::move(built);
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
  const std::string text = FlatText(*loaded);
  const std::vector<std::string_view> items = FlatItems(text);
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
