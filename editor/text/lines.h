// Lines and words of a document's text. A line ends at LF, CR LF or a lone CR, as it does in an editing view.

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quade {

inline constexpr std::string_view kLineEnd = "\r\n";

constexpr bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
constexpr bool IsWhite(char c) { return static_cast<unsigned char>(c) <= ' '; }

struct Line {
  std::string_view text;  // without the line end
  size_t begin;           // where it starts in the whole text
  size_t end;             // where the next line starts

  bool hasLineEnd() const { return begin + text.size() < end; }
};

// The line that holds the position. Behind a final line end lies one more, empty line.
Line LineAt(std::string_view text, size_t position);

// All lines, that empty last one included, so that their indexes are a view's line numbers.
std::vector<Line> LinesOf(std::string_view text);

// Takes the next run of characters that are not white off the front of the text.
std::string_view TakeWord(std::string_view& text);

struct LeadingWords {
  std::string_view first, second;

  bool operator==(const LeadingWords&) const = default;
};
LeadingWords LeadingWordsOf(std::string_view line);

// What follows the last blank or tab of the trimmed text.
std::string_view LastWordOf(std::string_view text);

template <typename Texts>
std::string Join(const Texts& texts, std::string_view separator) {
  std::string joined;
  std::string_view gap;
  for (const auto& text : texts) {
    joined.append(gap).append(text);
    gap = separator;
  }
  return joined;
}

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> choices);

// Replaces the bytes from `begin` up to `end`.
struct TextEdit {
  size_t begin;
  size_t end;
  std::string text;
};

}  // namespace quade
