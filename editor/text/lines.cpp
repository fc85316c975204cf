#include "editor/text/lines.h"

#include <algorithm>

#include "base/ascii.h"

namespace quade {
namespace {

Line LineFrom(std::string_view text, size_t begin) {
  size_t stop = begin;
  while (stop < text.size() && !IsLineEnd(text[stop])) ++stop;
  const size_t ending = text.substr(stop).starts_with(kLineEnd) ? kLineEnd.size() : stop < text.size();
  return {text.substr(begin, stop - begin), begin, stop + ending};
}

}  // namespace

Line LineAt(std::string_view text, size_t position) {
  size_t begin = std::min(position, text.size());
  if (begin > 0 && text.substr(begin - 1).starts_with(kLineEnd)) --begin;
  while (begin > 0 && !IsLineEnd(text[begin - 1])) --begin;
  return LineFrom(text, begin);
}

std::vector<Line> LinesOf(std::string_view text) {
  std::vector<Line> lines = {LineFrom(text, 0)};
  while (lines.back().hasLineEnd()) lines.push_back(LineFrom(text, lines.back().end));
  return lines;
}

std::string_view TakeWord(std::string_view& text) {
  text = base::TrimLeft(text);
  const std::string_view word(text.begin(), std::ranges::find_if(text, IsWhite));
  text.remove_prefix(word.size());
  return word;
}

LeadingWords LeadingWordsOf(std::string_view line) { return {TakeWord(line), TakeWord(line)}; }

std::string_view LastWordOf(std::string_view text) {
  text = base::Trim(text);
  return text.substr(text.find_last_of(" \t") + 1);
}

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> choices) {
  return std::ranges::find(choices, word) != choices.end();
}

}  // namespace quade
