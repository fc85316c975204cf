/*
 * Scans code from left to right and returns views into it, so the caller's text must outlive the
 * pieces. CutIntoPieces skips blanks, asks NextToken for the token at the front, then either joins
 * it to the word before or adds a new piece. NextToken tries a literal, then punctuation, then a
 * word. A token takes at least one character, so the loop moves forward until only blanks are
 * left.
 */
#include "editor/text/pieces.h"

#include <algorithm>
#include <span>

#include "base/ascii.h"
#include "editor/text/keywords.h"
#include "editor/text/lines.h"
#include "editor/text/source_line.h"

namespace quade {
namespace {

// In both tables a spelling stands ahead of those that begin it.
constexpr std::string_view kPunctuation[] = {"!<=", "!<>", "!>=", "<<<", ">>>", "!!", "!=", "!<", "!>", "**",
                                             "<>",  "<=",  "<<",  "==",  ">=",  "><", ">>", "^^", "{{", "||",
                                             "(",   ")",   ",",   "~",   "|",   "=",  "<",  ">",  "+",  "-",
                                             "*",   "\\",  "/",   "{",   "}",   ";",  "^",  "!",  ":",  "?"};
constexpr std::string_view kTypeSuffixes[] = {"@@", "%%", "&&", "##", "$$", "@", "%", "&", "#", "$", "~", "!"};

constexpr std::string_view kDecimalDigits = "0123456789";
constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";
constexpr struct {
  std::string_view prefix, digits;
} kRadixForms[] = {{"0x", kHexDigits}, {"0s", kHexDigits}, {"0d", kHexDigits}, {"0o", "01234567"}, {"0b", "01"}};

// Takes the first match, not the longest; only the order of the tables makes these the same.
size_t MatchLength(std::string_view text, std::span<const std::string_view> spellings) {
  const auto match = std::ranges::find_if(spellings, [&](std::string_view s) { return text.starts_with(s); });
  return match == spellings.end() ? 0 : match->size();
}

size_t Skip(std::string_view text, size_t at, std::string_view characters) {
  return std::min(text.find_first_not_of(characters, at), text.size());
}

bool HasAt(std::string_view text, size_t at, std::string_view characters) {
  return at < text.size() && characters.find(text[at]) != characters.npos;
}

size_t WithSuffix(std::string_view text, size_t length) {
  return length + MatchLength(text.substr(length), kTypeSuffixes);
}

// Only numbers, variables and functions take a type suffix: after a keyword, a constant or a component,
// "!" and "~" are operators.
size_t WordTokenLength(std::string_view text) {
  // Numbers are tried before the dot rules, so ".5" is a number and not a component.
  if (const size_t number = NumberLength(text)) return WithSuffix(text, number);
  if (text.starts_with("..")) return text.starts_with("...") ? 3 : 2;
  const size_t prefix = text.starts_with("$$") || text.starts_with("##") ? 2 : HasAt(text, 0, "$#.");
  const size_t length = prefix + NameLength(text.substr(prefix));
  // A bare "$$" or "##" gives 2. A character that no rule knows, such as "&" or "[", gives 1; a 0
  // here would make CutIntoPieces loop for ever.
  if (length == prefix) return std::max<size_t>(length, 1);
  if (text[0] == '.') return length;
  if (text[0] == '$') return length + HasAt(text, length, "$");
  // A reserved word may include a "$" at its end, so the spelling with "$" is looked up before the
  // "$" can count as a type suffix.
  const size_t withDollar = length + HasAt(text, length, "$");
  return IsReservedWord(text.substr(0, withDollar)) ? withDollar : WithSuffix(text, length);
}

Piece NextToken(std::string_view code) {
  if (const size_t length = LiteralLength(code)) return {PieceKind::Literal, code.substr(0, length)};
  if (const size_t length = MatchLength(code, kPunctuation)) return {PieceKind::Punctuation, code.substr(0, length)};
  const std::string_view token = code.substr(0, WordTokenLength(code));
  return token == "ASM" ? Piece{PieceKind::Assembly, base::TrimRight(code)} : Piece{PieceKind::Word, token};
}

}  // namespace

std::vector<Piece> CutIntoPieces(std::string_view code) {
  std::vector<Piece> pieces;
  for (std::string_view rest; !(rest = base::TrimLeft(code)).empty();) {
    Piece token = NextToken(rest);
    // Compared before the next line moves code on; the difference in size is the blanks just
    // trimmed.
    token.followsBlank = rest.size() < code.size();
    code = rest.substr(token.text.size());
    // In "a[1] +b" the tokens "a", "[", "1" and "]" grow into one word, while "+" and "b" stay
    // apart. Both views lie in the same buffer without a gap, so the joined view is valid, and it
    // keeps the followsBlank of its first token.
    if (token.kind == PieceKind::Word && !token.followsBlank && !pieces.empty() && pieces.back().kind == token.kind) {
      pieces.back().text = std::string_view(pieces.back().text.begin(), token.text.end());
    } else {
      pieces.push_back(token);
    }
  }
  return pieces;
}

size_t NumberLength(std::string_view text) {
  for (const auto& [prefix, digits] : kRadixForms) {
    // The radix forms go first, or the "d" of "0d3F" would be met by the decimal rules below.
    if (text.starts_with(prefix)) return Skip(text, prefix.size(), digits);
  }
  if (!HasAt(text, text.starts_with('.'), kDecimalDigits)) return 0;
  size_t at = Skip(text, 0, kDecimalDigits);
  if (HasAt(text, at, ".")) at = Skip(text, at + 1, kDecimalDigits);
  // A lone zero takes no exponent.
  if (!HasAt(text, at, "de") || text.substr(0, at) == "0") return at;
  // For "1.5e-3" the exponent letter is at 3 and the sign at 4, so digits are skipped from 5 and
  // the length is 6.
  return Skip(text, at + 1 + HasAt(text, at + 1, "+-"), kDecimalDigits);
}

size_t NameLength(std::string_view text) {
  return std::ranges::find_if_not(text, [](char c) { return base::IsLetterOrDigit(c) || c == '_'; }) - text.begin();
}

}  // namespace quade
