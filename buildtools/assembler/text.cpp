// Scanners for names, numbers, comments and operand lists.

#include "buildtools/assembler/text.h"

namespace assembler {

// The second loop stops at `begin`, so a text of blanks alone gives an empty view. A line feed is
// not a blank here and stays.
std::string_view TrimBlanks(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size() && IsBlank(text[begin])) ++begin;
  size_t end = text.size();
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Data texts in double quotes hold ";" and "'" freely. A single quote quotes only up to a partner on the same
// line ('x' is a character), so that a stray apostrophe cannot swallow the comment.
std::string_view StripComment(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"' || c == '\'') {
      const size_t close = line.find(c, i + 1);
      if (close != std::string_view::npos) {
        // Lands on the closing quote; the loop's own step then passes it, so it is not taken for
        // an opening one.
        i = close;
      } else if (c == '"') {
        return line;  // the data parser reports the open text
      }
    } else if (c == ';') {
      return line.substr(0, i);
    }
  }
  return line;
}

// Changes only A to Z; other bytes, such as accented letters, stay as they are.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerLetter(c);
  return lower;
}

namespace {

// Hex letters get a value whatever the radix, so the caller must compare the result with its
// radix. -1 means no digit at all.
int DigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<int64_t> ParseDigits(std::string_view digits, int radix) {
  if (digits.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : digits) {
    const int digit = DigitValue(c);
    if (digit < 0 || digit >= radix) return std::nullopt;
    if (value > (UINT64_C(1) << 60)) return std::nullopt;
    value = value * radix + digit;
  }
  // The 64 bits are reread as signed, so 0xFFFFFFFFFFFFFFFF comes back as -1.
  return static_cast<int64_t>(value);
}

}  // namespace

std::optional<int64_t> ParseNumber(std::string_view word) {
  bool negative = false;
  if (!word.empty() && (word[0] == '-' || word[0] == '+')) {
    negative = word[0] == '-';
    word.remove_prefix(1);
  }
  // The leading digit tells a hexadecimal number from a name: "0Ah" is 10, while "Ah" gives
  // nothing.
  if (word.empty() || !IsDigit(word[0])) return std::nullopt;
  std::optional<int64_t> value;
  // The prefix is tested before the suffix, so "0x1h" fails on its "h". A bare "0x" is too short
  // for this branch and fails as decimal.
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X'))
    value = ParseDigits(word.substr(2), 16);
  else if (word.back() == 'h' || word.back() == 'H')
    value = ParseDigits(word.substr(0, word.size() - 1), 16);
  else
    value = ParseDigits(word, 10);
  if (value && negative) *value = -*value;
  return value;
}

void SplitOperands(std::string_view text, std::vector<std::string_view>& pieces) {
  pieces.clear();
  text = TrimBlanks(text);
  if (text.empty()) return;
  int depth = 0;
  char quote = 0;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Inside quotes only the same quote character matters, so `"a,[b",0` splits into two pieces.
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '[' || c == '(') {
      ++depth;
    } else if (c == ']' || c == ')') {
      --depth;
    } else if (c == ',' && depth == 0) {
      pieces.push_back(TrimBlanks(text.substr(start, i - start)));
      start = i + 1;
    }
  }
  // The last piece has no comma after it. Empty pieces are kept: "eax," gives "eax" and an empty
  // text, which ParseOperand reports as a missing operand.
  pieces.push_back(TrimBlanks(text.substr(start)));
}

}  // namespace assembler
