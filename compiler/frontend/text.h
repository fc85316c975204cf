// Builds texts from pieces: strings, characters, integers in decimal, and Hex.

#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace kova {

// In capitals, without a prefix, filled with zeros to at least `digits`.
struct Hex {
  uint64_t value;
  int digits = 1;

  template <std::integral T>
  explicit Hex(T number, int minDigits = 1) : value(static_cast<std::make_unsigned_t<T>>(number)), digits(minDigits) {}
};

inline void AppendPiece(std::string& text, std::string_view piece) { text += piece; }
inline void AppendPiece(std::string& text, char piece) { text += piece; }
void AppendPiece(std::string& text, Hex piece);

template <std::integral T>
void AppendPiece(std::string& text, T number) {
  char digits[24];
  text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr - digits);
}

template <typename... Pieces>
void Append(std::string& text, const Pieces&... pieces) {
  (AppendPiece(text, pieces), ...);
}

template <typename... Pieces>
std::string Text(const Pieces&... pieces) {
  std::string text;
  Append(text, pieces...);
  return text;
}

// The language's TRIM$ family, to which every byte outside 33..126 is a blank.
std::string_view LTrim(std::string_view text);
std::string_view RTrim(std::string_view text);
inline std::string_view Trim(std::string_view text) { return LTrim(RTrim(text)); }

// A string literal's source text without its quotes.
inline std::string_view Unquoted(std::string_view literal) { return literal.substr(1, literal.size() - 2); }

bool IsIdentifierChar(char c);

// A name's suffix "!" is kept as this in the tables, and so in labels.
inline constexpr std::string_view kSingleSuffix = ".sgl";

// "Foo#" becomes "Foo%DOUBLE", and so on for the other type suffixes but "$", which the assembler takes as it is.
std::string CanonicalSuffixName(std::string_view name);

// "_Foo@8" becomes "Foo".
std::string_view UndecorateName(std::string_view name);

}  // namespace kova
