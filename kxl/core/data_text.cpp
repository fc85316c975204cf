// The tree reader walks the text once. A "{" opens a level; when another "{" follows at once, the level is an upper
// level, and otherwise a data list that runs to the next "}". Everything else between sub-levels (their commas, and
// any stray text) is passed over, so irregular trees read as they stand.

#include "kxl/core/data_text.h"

#include <algorithm>

#include "kxl/core/edit.h"
#include "kxl/core/lines.h"

namespace kxl {
namespace {

struct TreeReader {
  std::string_view text;
  size_t position = 0;
  // The last position that an upper level reads; a data list looks for its "}" beyond it.
  size_t last = 0;

  std::optional<DataLevel> DataList() {
    const size_t close = text.find('}', position);
    if (close == text.npos) return std::nullopt;
    DataLevel level;
    level.items = ParseStringToStringArray(text.substr(position, close - position), ",");
    position = close + 1;
    return level;
  }

  // Programs make arrays of a few dimensions; the limit keeps a hostile text from exhausting the stack.
  // The level at `depth` holds levels one deeper, the top one being at depth 1.
  std::optional<DataLevel> UpperLevel(int depth) {
    if (depth >= kMaxDataDepth) return std::nullopt;
    DataLevel level;
    level.upper = true;
    while (position <= last && position < text.size()) {
      const char c = text[position++];
      if (c == '}') break;
      if (c != '{') continue;
      std::optional<DataLevel> element =
          position < text.size() && text[position] == '{' ? UpperLevel(depth + 1) : DataList();
      if (!element) return std::nullopt;
      level.levels.push_back(std::move(*element));
    }
    return level;
  }
};

}  // namespace

std::string TreeText(std::string_view source) { return StripChars(source, " \t\r\n"); }

std::optional<DataLevel> ReadDataTree(std::string_view text) {
  if (text.empty()) return std::nullopt;
  TreeReader reader{text, 0, text.size() - 1};
  // The outermost braces enclose the whole text.
  if (text[0] == '{') {
    reader.position = 1;
    reader.last = text.size() >= 2 ? text.size() - 2 : 0;
  }
  if (reader.position < text.size() && text[reader.position] == '{') return reader.UpperLevel(1);
  const size_t end = std::min(text.find('}', reader.position), reader.last + 1);
  DataLevel level;
  level.items = ParseStringToStringArray(text.substr(reader.position, end - reader.position), ",");
  return level;
}

std::string FlatText(std::string_view source) { return StripChars(source, "{}\r\n"); }

std::vector<std::string_view> FlatItems(std::string_view flatText) { return ParseStringToStringArray(flatText, ","); }

}  // namespace kxl
