// Turns a line of text into tokens, entering its names and literals into the tables as it goes.

#pragma once

#include <string_view>

#include "compiler/frontend/unit.h"

namespace kova {

// Any text gives a line; the only failure is a full table. A function definition line makes its function the
// current one, and an IMPORT line has its declaration file's type names entered.
Line ParseLine(Unit& unit, std::string_view text);

// For a text that begins with an apostrophe: the length of its character literal, or 0 if it begins a comment.
size_t CharLiteralLength(std::string_view text);

// While one lives, lines that are not the source's can be tokenized and compiled as if they stood in the prolog.
// When it goes, the source line is current again, at the same token.
class ForeignLines {
 public:
  explicit ForeignLines(Unit& unit);
  ForeignLines(const ForeignLines&) = delete;
  ForeignLines& operator=(const ForeignLines&) = delete;
  ~ForeignLines();

  // Tokenizes the text and makes it the current line.
  void Start(std::string_view text, Origin origin);

 private:
  Unit& unit_;
  Line line_;
  const TokenStream tokens_;
  const Origin origin_;
  const int currentLine_;
  const int funcNumber_;
  const bool funcHeaderFlag_;
};

}  // namespace kova
