// Every function here passes over its text a fixed number of times, so its time grows with the length alone.

#include "kxl/core/edit.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "base/ascii.h"

namespace kxl {
namespace {

// Counts, replaces, cuts, filters and maps bytes of a text. Trimming returns a view into the
// caller's text, while the other editing functions build a new string. Bytes are made unsigned
// before they index a table, because a negative char would reach outside it.
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// Ends::Both passes both tests, so the two loops run in turn; a text with nothing to keep ends up
// empty.
template <typename Predicate>
std::string_view TrimUnless(std::string_view text, Ends ends, Predicate kept) {
  while (ends != Ends::Right && !text.empty() && !kept(text.front())) text.remove_prefix(1);
  while (ends != Ends::Left && !text.empty() && !kept(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

size_t Tally(std::string_view text, std::string_view find) {
  // An empty search text would be found again at the same place, and the loop below would not end.
  if (find.empty()) find = " ";
  size_t count = 0;
  for (size_t at = text.find(find); at != text.npos; at = text.find(find, at + find.size())) ++count;
  return count;
}

int32_t Replace(std::string& text, std::string_view find, std::string_view replacement, int32_t count) {
  if (find.empty() || find.size() > text.size()) return -1;
  std::string result;
  result.reserve(text.size());
  // The search goes on in the old text behind each match, so a replacement that contains `find` is
  // not replaced again.
  std::string_view rest = text;
  int32_t replaced = 0;
  for (size_t at; (count < 1 || replaced < count) && (at = rest.find(find)) != rest.npos; ++replaced) {
    result.append(rest.substr(0, at)).append(replacement);
    rest.remove_prefix(at + find.size());
  }
  // The text changes only here, after the last use of the views into it.
  if (replaced > 0) text = std::move(result.append(rest));
  return replaced;
}

std::optional<std::string> MergeStrings(std::string_view text, std::string_view insert, int32_t start, int32_t count) {
  // Added in 64 bits so that large arguments cannot overflow. For "abcdef" with start 3 and count
  // 2 the tail starts at byte 5, which leaves "ab" and "ef" around the insert.
  const int64_t tailStart = int64_t{start} + count;
  if (tailStart < 1) return std::nullopt;
  return base::Concat(text.substr(0, std::max(start, 1) - 1), insert,
                      text.substr(std::min<int64_t>(tailStart - 1, std::ssize(text))));
}

// Bytes from 0x80 up are not printable by this test, so accented Latin-1 letters at the ends are
// cut too.
std::string_view Trim(std::string_view text, Ends ends) { return TrimUnless(text, ends, IsPrintable); }

std::string_view Trim(std::string_view text, Ends ends, const ByteSet& kept) {
  return TrimUnless(text, ends, [&kept](char c) { return kept[Byte(c)]; });
}

std::string StripChars(std::string_view text, std::string_view set, bool keep) {
  ByteSet inSet;
  for (const char c : set) inSet[Byte(c)] = true;
  std::string result(text);
  // A byte goes when its membership differs from `keep`: members by default, all others with
  // `keep`.
  std::erase_if(result, [&](char c) { return inSet[Byte(c)] != keep; });
  return result;
}

std::string TranslateChars(std::string_view text, std::string_view from, std::string_view to) {
  std::array<unsigned char, 256> partners;
  // Each byte starts as its own partner, so those not in `from` stay. Each is looked up once, so
  // "ab" to "ba" swaps them.
  std::iota(partners.begin(), partners.end(), 0);
  for (size_t i = 0; i < from.size(); ++i) partners[Byte(from[i])] = Byte(to[i]);
  std::string result(text);
  for (char& c : result) c = static_cast<char>(partners[Byte(c)]);
  return result;
}

std::string RemoveExcessDelimiters(std::string_view text, int32_t delimiter) {
  std::string result(text);
  // Other repeated bytes are left alone: with a comma, "aa,,b" becomes "aa,b".
  const auto repeats = [delimiter](char a, char b) { return a == b && Byte(a) == delimiter; };
  result.erase(std::unique(result.begin(), result.end(), repeats), result.end());
  return result;
}

}  // namespace kxl
