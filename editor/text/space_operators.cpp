#include "editor/text/space_operators.h"

#include <algorithm>
#include <cstdlib>

#include "base/ascii.h"
#include "editor/text/keywords.h"
#include "editor/text/lines.h"
#include "editor/text/pieces.h"

namespace quade {
namespace {

constexpr struct {
  std::string_view negated, plain;
} kComparisons[] = {{"!=", "<>"}, {"!<=", ">"}, {"!<", ">="}, {"!>=", "<"}, {"!>", "<="}};

std::string_view PlainSpelling(std::string_view token) {
  for (const auto& [negated, plain] : kComparisons) {
    if (token == negated) return plain;
  }
  return token;
}

// Only "0" and what rounds to another integer is spaced as a number; 0.5 is spaced as a word.
bool IsNumber(std::string_view word) {
  if (word == "0") return true;
  std::string number(word.substr(0, NumberLength(word)));
  const bool hasRadix = number.size() > 1 && number[0] == '0' && base::IsLetter(number[1]);
  if (hasRadix) return number.find_first_not_of('0', 2) != number.npos;
  std::ranges::replace(number, 'd', 'e');
  return std::strtod(number.c_str(), nullptr) > 0.5;
}

// The label that the code begins with, colon and all; empty when it has none.
std::string_view LabelOf(std::string_view code) {
  code = base::TrimLeft(code);
  const std::string_view name = code.substr(0, NameLength(code));
  const bool isName = !name.empty() && !base::IsDigit(name[0]) && !IsReservedWord(name);
  if (isName && code.substr(name.size()).starts_with(':')) return code.substr(0, name.size() + 1);
  const std::string_view first = TakeWord(code);
  return first.ends_with(':') ? first : std::string_view();
}

// Builds the new code piece by piece. The rules look back only as far as the last literal.
class Spacer {
 public:
  explicit Spacer(std::string_view code) : label_(LabelOf(code)) {}

  void Add(const Piece& piece, bool isLast) {
    if (!Attaches(piece, isLast)) text_ += ' ';
    text_ += PlainSpelling(piece.text);
    previous_ = piece;
    if (piece.kind == PieceKind::Literal) segmentBegin_ = text_.size();
  }

  std::string Result() const { return std::string(base::TrimLeft(text_)); }

 private:
  std::string_view Segment() const { return std::string_view(text_).substr(segmentBegin_); }

  bool EndsIn(std::string_view characters) const {
    return !Segment().empty() && characters.find(text_.back()) != characters.npos;
  }

  bool FollowsSignInBracket() const { return Segment().ends_with("(-") || Segment().ends_with("(+"); }

  // As a type suffix, "!" or "~" ends a word instead.
  bool FollowsUnaryOperator() const { return previous_.kind == PieceKind::Punctuation && EndsIn("!~"); }

  bool FollowsSignOfNumber() const {
    if (!IsOneOf(previous_.text, {"+", "-"})) return false;
    const size_t lastBlank = Segment().rfind(' ');
    if (lastBlank == std::string_view::npos) return false;
    const std::string_view head = Segment().substr(0, lastBlank);
    const size_t blank = head.rfind(' ');
    if (blank == head.npos) return false;
    const std::string_view before = head.substr(blank + 1);
    return before.find_first_of("=><~") == 0 || before.ends_with(',') || IsOneOf(before, {"CASE", "RETURN", "STEP"});
  }

  bool Attaches(const Piece& piece, bool isLast) const {
    const std::string_view token = piece.text;
    // The blank decides whether these are a continuation mark, and one bracket or two.
    if ((token == "_" && isLast) || (token.starts_with('{') && EndsIn("{"))) return !piece.followsBlank;
    if (piece.kind == PieceKind::Literal) return token.starts_with('"') && EndsIn("(&");
    if (IsOneOf(token, {")", "[", "]", "{", "{{", "}", ",", ";"})) return true;
    if (IsOneOf(token, {"~", "!", "!!", "+", "-"})) return EndsIn("(");
    if (token == "(") return EndsIn("(!~");
    if (token == ":") return label_.ends_with(':') && base::TrimLeft(text_) == label_.substr(0, label_.size() - 1);
    if (piece.kind == PieceKind::Punctuation) return false;
    if (EndsIn("({") || FollowsSignInBracket()) return true;
    return IsNumber(token) ? FollowsSignOfNumber() : EndsIn("[") || FollowsUnaryOperator();
  }

  std::string_view label_;
  std::string text_;
  size_t segmentBegin_ = 0;
  Piece previous_ = {};
};

std::string Respace(std::string_view code) {
  Spacer spacer(code);
  const std::vector<Piece> pieces = CutIntoPieces(code);
  for (const Piece& piece : pieces) spacer.Add(piece, &piece == &pieces.back());
  return spacer.Result();
}

}  // namespace

// Closing a gap can make one word of two ("[ i" becomes "[i"), and that word has a spacing of its own.
// Words only ever merge, so the repetition ends.
std::string SpaceOperators(std::string_view code) {
  std::string spaced = Respace(code);
  for (std::string again; (again = Respace(spaced)) != spaced;) spaced = std::move(again);
  return spaced;
}

}  // namespace quade
