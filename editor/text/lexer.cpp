#include "editor/text/lexer.h"

#include <algorithm>
#include <array>

#include "base/ascii.h"
#include "editor/text/keywords.h"
#include "editor/text/lines.h"
#include "editor/text/source_line.h"

namespace quade {
namespace {

constexpr size_t kSignificantLength = 40;

enum CharClass : unsigned char { kWordStart = 1, kWordPart = 2, kOperator = 4, kSpace = 8 };

constexpr auto kClasses = [] {
  std::array<unsigned char, 256> classes{};
  for (char c = '0'; c <= 'z'; ++c) {
    if (base::IsLetterOrDigit(c) || c == '_' || c == '?') classes[c] = kWordStart | kWordPart;
  }
  for (const char c : std::string_view(".$")) classes[c] = kWordPart;
  for (const char c : std::string_view("^&*()-+=|{}[]<>!~\\/,;:")) classes[c] = kOperator;
  for (const char c : std::string_view(" \t\n\v\f\r")) classes[c] = kSpace;
  return classes;
}();

bool Is(char c, int classes) { return kClasses[static_cast<unsigned char>(c)] & classes; }

LexerStyle ClassifyWord(std::string_view word, const NameSet& functionNames) {
  if (base::IsDigit(word[0])) return LexerStyle::Number;
  word = word.substr(0, kSignificantLength);
  if (!base::IsLower(word[0]) && IsKeyword(word)) return LexerStyle::Keyword;
  return functionNames.contains(word) ? LexerStyle::Function : LexerStyle::Default;
}

class Lexer {
 public:
  Lexer(std::string_view text, const NameSet& functionNames)
      : text_(text), functionNames_(functionNames), styles_(text.size(), LexerStyle::Default) {}

  Styles Run(LexerStyle before) && {
    if (before == LexerStyle::String || before == LexerStyle::Character) Literal(before, 0);
    while (at_ < text_.size()) Token();
    return std::move(styles_);
  }

 private:
  char At(size_t position) const { return position < text_.size() ? text_[position] : '\0'; }

  template <typename Test>
  size_t EndOfRun(Test belongs) const {
    return std::find_if_not(text_.begin() + at_, text_.end(), belongs) - text_.begin();
  }

  void ColorSegment(size_t end, LexerStyle style) {
    std::fill(styles_.begin() + at_, styles_.begin() + end, style);
    at_ = end;
  }

  void Token() {
    const char c = text_[at_];
    if (Is(c, kWordStart)) {
      const size_t end = EndOfRun([](char next) { return Is(next, kWordPart); });
      ColorSegment(end, ClassifyWord(text_.substr(at_, end - at_), functionNames_));
    } else if (Is(c, kOperator)) {
      styles_[at_++] = LexerStyle::Operator;
    } else if (c == '"') {
      Literal(LexerStyle::String, at_ + 1);
    } else if (c == '\'' && at_ != endOfLiteral_ && LiteralLength(text_.substr(at_)) > 0) {
      Literal(LexerStyle::Character, at_ + 1);
    } else if (c == '\'') {
      ColorSegment(EndOfRun(std::not_fn(IsLineEnd)), LexerStyle::Comment);
    } else if (c == '$' && !EndsConstant(At(at_ + 1))) {
      ColorSegment(EndOfRun(std::not_fn(EndsConstant)), LexerStyle::Constant);
    } else {
      ++at_;
    }
  }

  // An open literal runs on over line ends.
  void Literal(LexerStyle style, size_t inside) {
    for (; inside < text_.size() && !Closes(style, inside); ++inside) {
      const char next = At(inside + 1);
      if (text_[inside] == '\\' && (next == '"' || next == '\'' || next == '\\')) ++inside;
    }
    ColorSegment(std::min(inside + 1, text_.size()), style);
    endOfLiteral_ = at_;
  }

  bool Closes(LexerStyle style, size_t position) const {
    if (style == LexerStyle::String) return text_[position] == '"';
    const bool isQuotedQuote = position > 0 && text_.substr(position - 1).starts_with("'''");
    return text_[position] == '\'' && !isQuotedQuote;
  }

  std::string_view text_;
  const NameSet& functionNames_;
  Styles styles_;
  size_t at_ = 0;
  size_t endOfLiteral_ = std::string_view::npos;  // an apostrophe here always begins a comment
};

}  // namespace

bool EndsConstant(char c) { return Is(c, kSpace | kOperator); }

Styles LexText(std::string_view text, LexerStyle before, const NameSet& functionNames) {
  return Lexer(text, functionNames).Run(before);
}

}  // namespace quade
