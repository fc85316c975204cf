// A text of one line is looked for in each line. One of several lines can only begin where its first line ends
// a line of the list, so each line offers it a single place.

#include "kxl/core/find.h"

#include <algorithm>
#include <vector>

#include "base/ascii.h"

namespace kxl {
namespace {

using FindLines = std::vector<std::string_view>;

// An offset outside the line, npos included, holds no word character.
bool IsWordCharAt(std::string_view line, size_t offset) {
  return offset < line.size() && (base::IsLetterOrDigit(line[offset]) || line[offset] == '$' || line[offset] == '#');
}

bool Matches(std::string_view a, std::string_view b, FindOptions options) {
  return options.ignoreCase ? base::EqualsIgnoringCase(a, b) : a == b;
}

// False when the search cannot start at all.
bool SettleStart(Lines lines, FindOptions options, Place& place) {
  if (options.backwards) {
    // A line outside the list means the end of the last one, so a backward search from line -1
    // covers the whole list.
    if (place.line < 0 || place.line >= lines.size()) place = {lines.size() - 1, INT32_MAX};
    if (place.column < 0) place.column = INT32_MAX;
  } else {
    if (place.line < 0) place = {-1, -1};
    if (place.line < 0 || place.line >= lines.size()) return false;
  }
  place.column = std::clamp(place.column, 0, static_cast<int32_t>(lines[place.line].size()));
  return true;
}

// The first match that begins at or after `from`; backwards, the last that begins at or before it.
std::optional<int32_t> FindInLine(std::string_view line, std::string_view find, FindOptions options, int32_t from) {
  // Negative when the find text is longer than the line; the loop then does not run.
  const auto last = static_cast<int32_t>(std::ssize(line) - std::ssize(find));
  const int32_t step = options.backwards ? -1 : 1;
  for (int32_t at = options.backwards ? std::min(from, last) : from; at >= 0 && at <= last; at += step) {
    // A cheap first test that ignores case whatever the options say; `Matches` decides. It needs a
    // find text that is not empty, which `FindArray` ensures.
    if (base::ToLower(line[at]) != base::ToLower(find[0])) continue;
    // At column 0, `at - 1` becomes a huge offset and counts as no word character. Looking for the
    // word "a1" in "a1$ a1" passes over column 0 because of the "$" and gives 4.
    if (options.wholeWords && (IsWordCharAt(line, at - 1) || IsWordCharAt(line, at + find.size()))) continue;
    if (Matches(line.substr(at, find.size()), find, options)) return at;
  }
  return std::nullopt;
}

std::optional<Place> FindInsideLines(Lines lines, std::string_view find, FindOptions options, Place start) {
  const int32_t step = options.backwards ? -1 : 1;
  int32_t from = start.column;
  for (int32_t line = start.line; line >= 0 && line < lines.size(); line += step) {
    if (const auto column = FindInLine(lines[line], find, options, from)) return Place{line, *column};
    // The start column holds for the start line alone. The lines after it are searched whole, with
    // INT32_MAX cut to the last possible column in `FindInLine`.
    from = options.backwards ? INT32_MAX : 0;
  }
  return std::nullopt;
}

// The column of the match that begins in the line `first`.
std::optional<int32_t> MatchAcrossLines(Lines lines, const FindLines& find, FindOptions options, int32_t first) {
  const auto breaks = static_cast<int32_t>(find.size() - 1);
  const std::string_view top = lines[first];
  const std::string_view bottom = lines[first + breaks];
  // The subtraction below would wrap for a shorter line.
  if (top.size() < find.front().size()) return std::nullopt;
  const size_t column = top.size() - find.front().size();
  if (!Matches(top.substr(column), find.front(), options)) return std::nullopt;
  if (!Matches(bottom.substr(0, find.back().size()), find.back(), options)) return std::nullopt;
  if (options.wholeWords && (IsWordCharAt(top, column - 1) || IsWordCharAt(bottom, find.back().size()))) {
    return std::nullopt;
  }
  // The lines between must match whole. For "b\nc\nd" in "ab", "c", "de", the first line ends with
  // "b", the last begins with "d", and the match is at column 1 of the first.
  for (int32_t i = 1; i < breaks; ++i) {
    if (!Matches(lines[first + i], find[i], options)) return std::nullopt;
  }
  return static_cast<int32_t>(column);
}

std::optional<Place> FindAcrossLines(Lines lines, const FindLines& find, FindOptions options, int32_t startLine) {
  const auto breaks = static_cast<int32_t>(find.size() - 1);
  const int32_t step = options.backwards ? -1 : 1;
  for (int32_t line = options.backwards ? startLine - breaks : startLine; line >= 0 && line + breaks < lines.size();
       line += step) {
    if (const auto column = MatchAcrossLines(lines, find, options, line)) return Place{line, *column};
  }
  return std::nullopt;
}

Place EndOfMatch(Place start, std::string_view find) {
  const FindLines findLines = StringToStringArray(find);
  if (findLines.size() == 1) return {start.line, start.column + static_cast<int32_t>(find.size())};
  return {start.line + static_cast<int32_t>(findLines.size() - 1), static_cast<int32_t>(findLines.back().size())};
}

}  // namespace

bool FindArray(Lines lines, std::string_view find, FindOptions options, Place& place) {
  // `SettleStart` indexes the list, so an empty list must be turned away first.
  if (lines.empty() || find.empty() || !SettleStart(lines, options, place)) return false;
  const FindLines findLines = StringToStringArray(find);
  const std::optional<Place> match = findLines.size() == 1 ? FindInsideLines(lines, find, options, place)
                                                           : FindAcrossLines(lines, findLines, options, place.line);
  place = match.value_or(place);
  return match.has_value();
}

std::optional<Splice> ReplaceArray(Lines lines, std::string_view find, std::string_view replacement,
                                   FindOptions options, Place& place) {
  if (!FindArray(lines, find, options, place)) return std::nullopt;
  const Place end = EndOfMatch(place, find);
  std::vector<std::string_view> newLines = StringToStringArray(replacement);
  // A replacement of one line is taken as it stands, CRs included, and an empty one still gives
  // the one line that `front` and `back` need.
  if (newLines.size() <= 1) newLines.assign(1, replacement);

  // Whole lines are exchanged, so what stood before and behind the match is added back. Replacing
  // "b\nc" by "X" in "ab", "cd" removes two lines and inserts "aXd".
  Splice splice{place.line, end.line - place.line + 1, {newLines.begin(), newLines.end()}};
  splice.inserted.front().insert(0, lines[place.line].substr(0, place.column));
  splice.inserted.back() += lines[end.line].substr(end.column);
  return splice;
}

}  // namespace kxl
