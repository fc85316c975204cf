/*
 * Holds the parts of text building that need a body: hex digits, trimming by the language's own
 * idea of a blank, and the rewriting of names. The functions that return a view point into their
 * argument, which must outlive the result.
 */
#include "compiler/frontend/text.h"

#include <algorithm>

#include "base/ascii.h"
#include "compiler/frontend/type.h"

namespace kova {
namespace {

// Bytes above 127 fail one of the two tests whether char is signed or not.
bool IsVisible(char c) { return c > ' ' && c <= '~'; }

}  // namespace

void AppendPiece(std::string& text, Hex piece) {
  char digits[16];
  char* first = std::end(digits);
  // Writes from the last digit back, and nothing for 0, which the filling below then supplies.
  // Hex(26, 4) gives "1A" and two zeros before it.
  for (uint64_t rest = piece.value; rest != 0; rest >>= 4) *--first = "0123456789ABCDEF"[rest & 15];
  const int count = static_cast<int>(std::end(digits) - first);
  if (count < piece.digits) text.append(piece.digits - count, '0');
  text.append(first, count);
}

std::string_view LTrim(std::string_view text) {
  while (!text.empty() && !IsVisible(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view RTrim(std::string_view text) {
  while (!text.empty() && !IsVisible(text.back())) text.remove_suffix(1);
  return text;
}

bool IsIdentifierChar(char c) { return base::IsLetterOrDigit(c) || c == '_'; }

std::string CanonicalSuffixName(std::string_view name) {
  size_t stem = name.size();
  while (stem > 0 && !IsIdentifierChar(name[stem - 1])) --stem;
  const std::string_view suffix = name.substr(stem);
  // The suffix is the whole run of symbols at the end and must match exactly.
  const BuiltInType* type = std::ranges::find(kBuiltInTypes, suffix, &BuiltInType::suffix);
  // The test for an empty suffix keeps a plain name from matching a type that has none.
  if (stem == 0 || suffix.empty() || type == std::end(kBuiltInTypes) || type->type == Type::String) {
    return std::string(name);
  }
  return Text(name.substr(0, stem), '%', type->name);
}

std::string_view UndecorateName(std::string_view name) {
  if (name.starts_with('_')) name.remove_prefix(1);
  // Without an "@", rfind gives npos and the whole name stays.
  return name.substr(0, name.rfind('@'));
}

}  // namespace kova
