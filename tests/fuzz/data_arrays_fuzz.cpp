// The readers of array text and of record text. The input is an array text, a NUL, then a type text; its last two
// bytes give the element size that the type text is laid out against. Records are then filled from the text as the
// library fills them, into a buffer of just that size, so that a field placed outside it shows.

#include <cstring>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "kxl/core/data_text.h"
#include "kxl/core/record_text.h"
#include "tests/fuzz/entry.h"

namespace {

bool WithinText(std::string_view item, std::string_view text) {
  return item.empty() || (item.data() >= text.data() && item.data() + item.size() <= text.data() + text.size());
}

// Every item views into the text, and no path through the tree is longer than the reader allows.
void CheckLevel(const kxl::DataLevel& level, std::string_view text, int depth) {
  if (depth > kxl::kMaxDataDepth) __builtin_trap();
  for (const std::string_view item : level.items) {
    if (!WithinText(item, text)) __builtin_trap();
  }
  for (const kxl::DataLevel& sub : level.levels) CheckLevel(sub, text, depth + 1);
}

void ReadArrayText(std::string_view source) {
  const std::string tree = kxl::TreeText(source);
  if (const std::optional<kxl::DataLevel> level = kxl::ReadDataTree(tree)) CheckLevel(*level, tree, 1);
  const std::string flat = kxl::FlatText(source);
  for (const std::string_view item : kxl::FlatItems(flat)) {
    if (!WithinText(item, flat)) __builtin_trap();
  }
}

void FillRecords(std::string_view source, std::string_view typeText, uint32_t elementSize) {
  std::vector<kxl::Field> fields;
  const kxl::RecordCode layout =
      kxl::ParseLayout(base::ToUpper(typeText), elementSize, kxl::RecordCode::UnknownFieldWhenLoading, fields);
  if (layout != kxl::RecordCode::Success || fields.empty()) return;
  std::string items;
  const std::vector<std::string_view> pieces = kxl::RecordItems(kxl::JoinedRecordLines(source), items);
  std::vector<char> record(elementSize);
  for (size_t i = 0; i < pieces.size(); ++i) {
    const kxl::Field& field = fields[i % fields.size()];
    if (field.offset + uint64_t{field.size} > elementSize) __builtin_trap();
    if (field.type == kvr::TypeNumber::String) {
      kxl::StoreFixedString(record.data() + field.offset, field.size, pieces[i]);
    } else {
      std::memset(record.data() + field.offset, 0, field.size);
    }
  }
  std::string text;
  for (const kxl::Field& field : fields) {
    if (field.type == kvr::TypeNumber::String) {
      kxl::AppendFixedString(text, {record.data() + field.offset, field.size}, true);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto [source, typeText] = fuzz::SplitAtNul(fuzz::AsText(data, size));
  ReadArrayText(source);
  if (typeText.size() < 2) return 0;
  const uint32_t elementSize =
      static_cast<uint8_t>(typeText[typeText.size() - 2]) << 8 | static_cast<uint8_t>(typeText[typeText.size() - 1]);
  FillRecords(source, typeText.substr(0, typeText.size() - 2), elementSize);
  return 0;
}
