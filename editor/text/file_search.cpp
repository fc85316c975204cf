#include "editor/text/file_search.h"

#include <algorithm>
#include <utility>

#include "base/ascii.h"
#include "base/path.h"
#include "editor/text/lines.h"

namespace quade {
namespace {

// "[x-y]" or "[!x-y]". Any other set matches nothing.
size_t MatchRange(unsigned char c, std::string_view pattern) {
  const bool negated = pattern.starts_with("[!");
  const std::string_view range = pattern.substr(1 + negated, 4);
  if (range.size() < 4 || range[1] != '-' || range[3] != ']') return 0;
  const unsigned char low = range[0], high = range[2];
  return low <= high && (low <= c && c <= high) != negated ? 1 + negated + range.size() : 0;
}

// The length of the element at the front of the pattern when it matches the character, else 0.
size_t MatchElement(char c, std::string_view pattern) {
  if (pattern.empty()) return 0;
  switch (pattern[0]) {
    case '?':
      return 1;
    case '#':
      return base::IsDigit(c);
    case '$':
      return base::IsLetter(c);
    case '[':
      return MatchRange(c, pattern);
    case '\\':
      return pattern.size() > 1 && pattern[1] == c ? 2 : 0;
    default:
      return pattern[0] == c;
  }
}

}  // namespace

bool MatchWildcard(std::string_view text, std::string_view pattern) {
  if (text.empty()) return false;
  // After a mismatch the last "*" takes one more character. Earlier ones never need to.
  std::optional<std::string_view> afterStar;
  std::string_view retry;
  while (!text.empty()) {
    if (pattern.starts_with('*')) {
      pattern.remove_prefix(1);
      afterStar = pattern;
      retry = text.substr(1);
    } else if (const size_t length = MatchElement(text[0], pattern)) {
      pattern.remove_prefix(length);
      text.remove_prefix(1);
    } else if (afterStar) {
      pattern = *afterStar;
      text = retry;
      retry.remove_prefix(!retry.empty());
    } else {
      return false;
    }
  }
  return pattern.find_first_not_of('*') == pattern.npos;
}

bool MatchesFilter(std::string_view path, std::string_view filter) {
  const std::string lowerPath = base::ToLower(path), pattern = base::ToLower(filter);
  return MatchWildcard(lowerPath, pattern) || MatchWildcard(base::FileNameOf(lowerPath), pattern);
}

SearchExpression ParseSearchExpression(std::string_view text) {
  SearchExpression terms;
  bool negate = false;
  for (std::string_view word; !(word = TakeWord(text)).empty();) {
    const std::string lower = base::ToLower(word);
    if (IsOneOf(lower, {"|", "or"})) {
      if (!terms.empty()) terms.back().orNext = true;
    } else if (IsOneOf(lower, {"-", "not"})) {
      negate = true;
    } else if (!IsOneOf(lower, {"+", "and"})) {
      const char mark = word[0];
      if (mark == '-' || mark == '|' || (mark == '+' && word.size() > 2)) word.remove_prefix(1);
      terms.push_back({std::string(word), std::exchange(negate, false) || mark == '-', mark == '|'});
    }
  }
  if (!terms.empty()) terms.back().orNext = false;
  return terms;
}

std::optional<size_t> FindWord(std::string_view text, std::string_view word, bool wholeWord) {
  const auto isLetterAt = [&](size_t at) { return at < text.size() && base::IsLetter(text[at]); };
  for (size_t at = 0; !word.empty() && at + word.size() <= text.size(); ++at) {
    if (base::ToLower(text[at]) != base::ToLower(word[0])) continue;
    if (wholeWord && ((at > 0 && isLetterAt(at - 1)) || isLetterAt(at + word.size()))) continue;
    if (base::StartsWithIgnoringCase(text.substr(at), word)) return at;
  }
  return std::nullopt;
}

std::optional<size_t> Evaluate(const SearchExpression& expression, std::string_view text, bool wholeWords) {
  size_t position = 0;
  bool satisfied = false;  // by an earlier one of the current alternatives
  for (const SearchTerm& term : expression) {
    if (!satisfied) {
      const std::optional<size_t> found = FindWord(text, term.word, wholeWords);
      position = found.value_or(0);
      satisfied = found.has_value() != term.excluded;
    }
    if (!term.orNext && !std::exchange(satisfied, false)) return std::nullopt;
  }
  return position;
}

std::string MatchLine(std::string_view path, size_t position) {
  return base::Concat(path, "(-1): Match found at(", std::to_string(position), ')');
}

}  // namespace quade
