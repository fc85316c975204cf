// Splitting gives views into the text; joining sums the lengths first and allocates once.

#include "kxl/core/lines.h"

#include <algorithm>

#include "kxl/core/edit.h"

namespace kxl {
namespace {

// Splits texts into lines, joins lines into a text, and works out sections and changes of a list
// by index. `StringToStringArray` builds on the general split and then strips the CRs. Places and
// ranges from the caller are brought into bounds by small helpers before the list is indexed.
// Changes come back as a `Splice`; the list itself is left as it was.
Place NotNegative(Place place) { return {std::max(place.line, 0), std::max(place.column, 0)}; }

// The list must not be empty and the place not negative, which is why `NotNegative` runs first.
Place Within(Lines lines, Place place) {
  if (place.line >= lines.size()) place = {lines.size() - 1, INT32_MAX};
  return {place.line, std::min(place.column, static_cast<int32_t>(lines[place.line].size()))};
}

// Makes the start lie in the list or just behind it, and the count explicit. The end may still lie beyond the list.
LineRange Resolve(LineRange range, int32_t size) {
  const int32_t start = std::clamp(range.start, 0, size);
  return {start, range.count < 0 ? size - start : range.count};
}

}  // namespace

std::vector<std::string_view> ParseStringToStringArray(std::string_view text, std::string_view delimiter) {
  if (text.empty()) return {};
  if (delimiter.empty()) delimiter = " ";
  std::vector<std::string_view> pieces;
  pieces.reserve(Tally(text, delimiter) + 1);
  for (size_t at; (at = text.find(delimiter)) != text.npos; text.remove_prefix(at + delimiter.size())) {
    pieces.push_back(text.substr(0, at));
  }
  pieces.push_back(text);
  return pieces;
}

std::vector<std::string_view> StringToStringArray(std::string_view text) {
  std::vector<std::string_view> lines = ParseStringToStringArray(text, "\n");
  // The CR of a final LF CR would be left as a line of its own: "a\n\r" gives "a" alone, whereas
  // "a\n" gives "a" and an empty line.
  if (text.ends_with("\n\r")) lines.pop_back();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0 && lines[i].starts_with('\r')) lines[i].remove_prefix(1);
    if (lines[i].ends_with('\r')) lines[i].remove_suffix(1);
  }
  return lines;
}

std::string StringArrayToString(Lines lines, std::string_view lineBreak) {
  size_t length = 0;
  for (int32_t i = 0; i < lines.size(); ++i) length += lines[i].size() + lineBreak.size();
  std::string text;
  text.reserve(length);
  for (int32_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += lineBreak;
    text += lines[i];
  }
  return text;
}

std::vector<std::string_view> StringArraySection(Lines lines, Place start, Place end) {
  if (lines.empty()) return {};
  start = Within(lines, NotNegative(start));
  end = Within(lines, NotNegative(end));
  if (end < start) std::swap(start, end);
  std::vector<std::string_view> section;
  for (int32_t line = start.line; line <= end.line; ++line) section.push_back(lines[line]);
  // The end is cut first, since both columns count from the start of the uncut line. For "abcdef"
  // from 2 to 4 this gives "abcd", then "cd"; the other way round would give "cdef".
  section.back() = section.back().substr(0, end.column);
  section.front().remove_prefix(start.column);
  return section;
}

Splice ReplaceLines(Lines destination, Lines source, LineRange replaced, LineRange taken) {
  replaced = Resolve(replaced, destination.size());
  taken = Resolve(taken, source.size());
  if (taken.start == source.size()) taken.count = 0;

  Splice splice{.first = replaced.start};
  const int32_t available = std::min(taken.count, source.size() - taken.start);
  for (int32_t i = 0; i < available; ++i) splice.inserted.emplace_back(source[taken.start + i]);
  if (destination.empty()) return splice;

  // A range inside the destination takes on the source's count; one that runs past its end never shrinks.
  splice.removed = std::min(replaced.count, destination.size() - replaced.start);
  const int32_t places = splice.removed == replaced.count ? taken.count : std::max(replaced.count, available);
  for (int32_t i = available; i < std::min(places, splice.removed); ++i) {
    splice.inserted.emplace_back(destination[replaced.start + i]);
  }
  splice.padding = places - static_cast<int32_t>(splice.inserted.size());
  return splice;
}

std::optional<Splice> DeleteLines(Lines lines, int32_t first, int32_t count) {
  if (count < 1 || first < 0 || first >= lines.size()) return std::nullopt;
  // Comparing with what is left of the list, rather than adding, keeps a huge count from
  // overflowing.
  return Splice{.first = first, .removed = std::min(count, lines.size() - first)};
}

}  // namespace kxl
