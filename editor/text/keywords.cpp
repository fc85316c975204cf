#include "editor/text/keywords.h"

#include <unordered_set>

#include "base/ascii.h"
#include "editor/text/lines.h"

namespace quade {

bool IsKeyword(std::string_view word) {
  static const auto keywords = [] {
    const std::vector<std::string_view> words = base::Split(kKeywordList, ' ');
    return std::unordered_set<std::string_view>(words.begin(), words.end());
  }();
  return keywords.contains(word);
}

bool IsReservedWord(std::string_view word) {
  if (IsOneOf(word, {"AUTOS", "CLEAR", "HIWORD", "LOWORD", "NULL", "POWER", "RESTORE"})) return false;
  return IsKeyword(word) || IsOneOf(word, {"ANY", "FUNCADDRAT", "GOADDRAT", "SUBADDRAT"});
}

}  // namespace quade
