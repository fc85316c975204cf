// The character classes and small scanners of the assembly dialect: what a name is, where a comment starts,
// and how numbers are written. Everything here works on views into the listing and copies nothing.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assembler {

// Names hold letters, digits and _ . % @ $ # & ~, and begin with a letter, _, % or @. Numbers are words too,
// so a scanner of words takes digits at the start as well.
constexpr bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsNameStart(char c) { return IsLetter(c) || c == '_' || c == '%' || c == '@'; }
constexpr bool IsWordChar(char c) {
  return IsLetter(c) || IsDigit(c) || c == '_' || c == '.' || c == '%' || c == '@' || c == '$' || c == '#' ||
         c == '&' || c == '~' || c == '?';
}
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view TrimBlanks(std::string_view text);

// The statement part of a line: up to the first ";" that stands outside a quoted text.
std::string_view StripComment(std::string_view line);

// The length of the word at the start of `text` (0 when it does not start with a word character).
size_t WordLength(std::string_view text);

// Lower-case copy, for mnemonics, registers and directives, which ignore case.
std::string Lower(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Signed decimal, 0x hexadecimal, or hexadecimal with a trailing h after a leading digit. Nothing for
// anything else, including a number too large for 64 bits.
std::optional<int64_t> ParseNumber(std::string_view word);

// Splits at commas that stand outside brackets and quotes; each piece is trimmed. An empty text gives none.
std::vector<std::string_view> SplitOperands(std::string_view text);

}  // namespace assembler
