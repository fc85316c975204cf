// The two small languages of Find in Files: wildcard filters for names, and word expressions for contents.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quade {

// "*" any run, "?" any character, "#" a digit, "$" a letter, "[a-f]" and "[!a-f]" a range, "\x" the character x.
bool MatchWildcard(std::string_view text, std::string_view pattern);

// A filter may describe the whole path or the bare name, in any case.
bool MatchesFilter(std::string_view path, std::string_view filter);

struct SearchTerm {
  std::string word;
  bool excluded;  // the word must not occur
  bool orNext;    // the next term is an alternative to this one
};
using SearchExpression = std::vector<SearchTerm>;

// All words must occur, but for alternatives joined by "or" or "|" and exclusions after "not" or "-".
SearchExpression ParseSearchExpression(std::string_view text);

// The first place of the word, ignoring case. Only letters beside it keep it from being a whole word.
std::optional<size_t> FindWord(std::string_view text, std::string_view word, bool wholeWord);

// When the text satisfies the expression: the place of the last word tested, or 0 if that word is absent.
std::optional<size_t> Evaluate(const SearchExpression& expression, std::string_view text, bool wholeWords);

// The console line that leads to a character position in a file.
std::string MatchLine(std::string_view path, size_t position);

}  // namespace quade
