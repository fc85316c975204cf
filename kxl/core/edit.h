// Editing one text: replacing, counting, trimming, and removing or translating bytes. Matching is exact.

#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kxl {

// Occurrences are found from the left and never overlap. An empty `find` stands for one blank.
size_t Tally(std::string_view text, std::string_view find);

// Replaces the first `count` occurrences, or all of them when `count` is below 1, and gives their number.
// -1 when either text is empty or `find` is the longer one.
int32_t Replace(std::string& text, std::string_view find, std::string_view replacement, int32_t count = 0);

// Puts `insert` in place of `count` bytes from the 1-based `start`. Nothing when that stretch ends before the text.
std::optional<std::string> MergeStrings(std::string_view text, std::string_view insert, int32_t start, int32_t count);

// Whether the language's TRIM$ keeps the byte.
constexpr bool IsPrintable(char c) { return c > ' ' && c < '\x7F'; }

using ByteSet = std::bitset<256>;
enum class Ends { Left, Right, Both };

// Cuts the bytes that are not printable, or that are not in `kept`.
std::string_view Trim(std::string_view text, Ends ends = Ends::Both);
std::string_view Trim(std::string_view text, Ends ends, const ByteSet& kept);

// The text without the bytes of `set`; with `keep`, without all the others.
std::string StripChars(std::string_view text, std::string_view set, bool keep = false);

// `from` and `to` are equally long. A byte that stands in `from` twice takes its last partner.
std::string TranslateChars(std::string_view text, std::string_view from, std::string_view to);

// Reduces each run of the delimiter to one byte. A delimiter outside 0 to 255 matches nothing.
std::string RemoveExcessDelimiters(std::string_view text, int32_t delimiter);

}  // namespace kxl
