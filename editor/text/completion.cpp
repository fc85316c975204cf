#include "editor/text/completion.h"

#include <algorithm>
#include <set>

#include "base/ascii.h"
#include "editor/text/completion_words.h"
#include "editor/text/keywords.h"
#include "editor/text/lexer.h"
#include "editor/text/lines.h"
#include "editor/text/source_line.h"

namespace quade {
namespace {

constexpr size_t kShortestDeclaration = 22;
constexpr size_t kMostMatches = 5001;
constexpr std::string_view kWordStops = " \t\n,[]{}().;=+-*<>?'";

void AddSignature(std::string_view declaration, WordList& words) {
  const size_t bracket = declaration.find('(');
  if (declaration.size() < kShortestDeclaration || bracket == declaration.npos) return;
  const std::string entry = base::Concat(LastWordOf(declaration.substr(0, bracket)), ' ', declaration.substr(bracket));
  words.emplace_back(base::Trim(StripComment(entry).code));
}

bool DefinesConstant(std::string_view line) {
  return line.starts_with("$$") && base::Contains(line, "=") && !EndsConstant(line[2]);
}

bool IsLanguageWord(std::string_view word) {
  if (IsOneOf(word, {"CEIL", "NULL", "PACKED", "ROUND", "ROUNDNE"})) return false;
  return IsKeyword(word) || IsOneOf(word, {"GOADDRAT", "RGB", "SUBADDRAT"});
}

// Takes the text up to the next stop character off the front, and gives the printable part of it.
std::string_view GetFirstWord(std::string_view& text) {
  std::string_view word = text.substr(0, text.find_first_of(kWordStops));
  text.remove_prefix(std::min(word.size() + 1, text.size()));
  const auto isPrintable = [](char c) { return c > ' ' && c <= '~'; };
  while (!word.empty() && !isPrintable(word.front())) word.remove_prefix(1);
  while (!word.empty() && !isPrintable(word.back())) word.remove_suffix(1);
  return word;
}

}  // namespace

WordList GetIntrinsicList() {
  WordList words(std::begin(kIntrinsicSignatures), std::end(kIntrinsicSignatures));
  for (const std::string_view keyword : base::Split(kCompletionKeywords, ' ')) words.emplace_back(keyword);
  return words;
}

void GetIncludeDeclarations(std::string_view decText, WordList& words) {
  for (const Line& line : LinesOf(decText)) {
    const std::string_view trimmed = base::Trim(line.text);
    if (trimmed.starts_with('E')) AddSignature(trimmed, words);
  }
}

void GetDocumentDeclarations(std::string_view text, WordList& words) {
  for (const Line& line : LinesOf(text)) {
    const std::string_view trimmed = base::Trim(line.text);
    if (trimmed.starts_with("DECL") || trimmed.starts_with("INTE")) AddSignature(trimmed, words);
    if (DefinesConstant(trimmed)) words.emplace_back(base::Trim(trimmed.substr(0, trimmed.find('='))));
  }
}

WordList FilterByPrefix(const WordList& words, std::string_view prefix) {
  WordList matches;
  std::ranges::copy_if(words, std::back_inserter(matches), [&](const auto& word) { return word.starts_with(prefix); });
  std::ranges::sort(matches);
  // The install declares the run-time twice, under both of its names.
  matches.erase(std::unique(matches.begin(), matches.end()), matches.end());
  matches.resize(std::min(matches.size(), kMostMatches));
  return matches;
}

WordList WordsCompleting(std::string_view text, std::string_view prefix) {
  std::set<std::string> offers;
  for (const Line& line : LinesOf(text)) {
    if (!base::Contains(line.text, prefix)) continue;
    const std::string code = StripStrings(StripComment(line.text).code);
    for (std::string_view rest = code; !rest.empty();) {
      const std::string_view word = GetFirstWord(rest);
      if (word.starts_with(prefix) && word != prefix && !IsLanguageWord(word)) offers.emplace(word);
    }
  }
  return {offers.begin(), offers.end()};
}

}  // namespace quade
