#include "kxl/string_lists.h"

namespace kxl {

StringArray Spliced(const StringArray& lines, const Splice& splice) {
  const int32_t size = static_cast<int32_t>(lines.size());
  const int32_t first = std::min(splice.first, size);
  const int32_t after = std::min(first + splice.removed, size);
  const size_t count = static_cast<size_t>(first) + splice.inserted.size() + splice.padding + (size - after);
  StringArray result(count);
  const DestroyedOnUnwind guard(result);
  size_t at = 0;
  for (int32_t i = 0; i < first; ++i) result[at++] = lines[i].view();
  for (const std::string& text : splice.inserted) result[at++] = std::string_view(text);
  at += splice.padding;
  for (int32_t i = after; i < size; ++i) result[at++] = lines[i].view();
  return result;
}

}  // namespace kxl
