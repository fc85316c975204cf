#include "kxl/editing.h"

#include <string>
#include <utility>

#include "kxl/core/edit.h"
#include "kxl/core/find.h"
#include "kxl/string_lists.h"
#include "kxl/unwind_guard.h"

namespace kxl {
namespace {

// A trim table is indexed by byte value with 32-bit entries; any other array is refused.
std::optional<ByteSet> KeptBytes(const AnyArray& table) {
  const kvr::TypeNumber type = table.info().type();
  const bool wordType =
      type == kvr::TypeNumber::Slong || type == kvr::TypeNumber::Ulong || type == kvr::TypeNumber::Klong;
  if (!wordType || table.info().hasSubArrays() || table.size() < 256) return std::nullopt;
  const auto* entries = static_cast<const int32_t*>(table.data());
  ByteSet kept;
  for (size_t i = 0; i < 256; ++i) kept[i] = entries[i] != 0;
  return kept;
}

int32_t TrimBy(String& text, const AnyArray& table, Ends ends, int32_t whenEmpty) {
  if (text.empty()) return whenEmpty;
  if (table.empty()) {
    text = Trim(text.view(), ends);
    return 0;
  }
  const std::optional<ByteSet> kept = KeptBytes(table);
  if (!kept) return -1;
  text = Trim(text.view(), ends, *kept);
  return 0;
}

// A literal is read-only, so it is replaced rather than changed.
void Overwrite(String& text, std::string_view bytes) {
  if (kvr::IsLiteral(text.data()) || bytes.size() != text.size()) {
    text = bytes;
  } else {
    std::ranges::copy(bytes, text.data());
  }
}

}  // namespace

int32_t KstReplace(String& text, std::string_view find, std::string_view replacement, int32_t count) {
  std::string edited(text.view());
  const int32_t replaced = Replace(edited, find, replacement, count);
  if (replaced > 0) text = Transferred(std::move(edited));
  return replaced;
}

int32_t KstReplaceArray(int32_t flags, StringArray& lines, std::string_view find, std::string_view replacement,
                        int32_t& line, int32_t& column, int32_t& found) {
  found = 0;
  if (lines.empty() || find.empty()) return 0;
  Place place{line, column};
  const std::vector<std::string_view> views = Views(lines);
  const std::optional<Splice> splice = ReplaceArray(views, find, replacement, FindOptions::FromFlags(flags), place);
  if (!splice) return 0;
  StringArray edited;
  const DestroyedOnUnwind guard(views, splice, edited);
  edited = Spliced(lines, *splice);
  lines = std::move(edited);
  line = place.line;
  column = place.column;
  found = -1;
  return 0;
}

String KstMergeStrings(std::string_view text, std::string_view insert, int32_t start, int32_t count) {
  const std::optional<std::string> merged = MergeStrings(text, insert, start, count);
  if (!merged) {
    kvr::RaiseInvalidArgument();
    return {};
  }
  return String(*merged);
}

int32_t KstTally(std::string_view text, std::string_view find) {
  return text.empty() ? -1 : static_cast<int32_t>(Tally(text, find));
}

int32_t KstLTRIM(String& text, const AnyArray& table) { return TrimBy(text, table, Ends::Left, -1); }
int32_t KstRTRIM(String& text, const AnyArray& table) { return TrimBy(text, table, Ends::Right, 0); }
int32_t KstTRIM(String& text, const AnyArray& table) { return TrimBy(text, table, Ends::Both, 0); }

int32_t KstStripChars(String& text, std::string_view set, int32_t keep) {
  if (text.empty() || set.empty()) return -1;
  text = Transferred(StripChars(text.view(), set, keep != 0));
  return 0;
}

int32_t KstTranslateChars(String& text, std::string_view from, std::string_view to) {
  if (text.empty() || from.empty() || to.empty() || from.size() != to.size()) return -1;
  Overwrite(text, TranslateChars(text.view(), from, to));
  return 0;
}

String KstRemoveExcessDelimiters(std::string_view text, int32_t delimiter) {
  return Transferred(RemoveExcessDelimiters(text, delimiter));
}

}  // namespace kxl
