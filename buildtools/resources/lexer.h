// The words of a resource script: names, numbers, strings, marks, and the #define lines between them.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace resources {

enum class TokenKind {
  Name,        // letters, digits, "_" and "." (so that a file name needs no quotes)
  Number,      // decimal or 0x hexadecimal, perhaps with L or U after it
  String,      // "..." with its escapes resolved, as bytes
  WideString,  // L"...", the same bytes, to be stored as UTF-16
  Mark,        // one of , { } ( ) | & + - ~
  Define,      // a whole "#define NAME value" line: `text` is NAME, the value follows as its own tokens
  DefineEnd,   // closes the value of a Define
  End,
};

struct Token {
  TokenKind kind;
  std::string text;
  uint32_t value = 0;   // of a Number
  bool isLong = false;  // a Number with an L after it
  int line;
  int column;
};

struct Lexed {
  std::vector<Token> tokens;  // ends with End
  std::string error;          // empty when the text could be read; else `line` and `column` say where
  int line = 0;
  int column = 0;
};

Lexed Lex(std::string_view text);

}  // namespace resources
