// The matching behind Find in Files and completion.

#include <gtest/gtest.h>

#include "editor/text/completion.h"
#include "editor/text/file_search.h"

namespace quade {
namespace {

TEST(MatchWildcard, KnowsEveryElementAndBacktracks) {
  const struct {
    std::string_view text, pattern;
    bool matches;
  } cases[] = {
      {R"(C:\a.kb\x.k)", "*.k", true},
      {"x.kl", "*.k", false},
      {"ab", "ab**", true},
      {"", "*", false},
      {"a", "", false},
      {"a1?", "$#?", true},
      {"11", "$#", false},
      {"#$", R"(\#\$)", true},
      {"1", R"(\#)", false},
      {"cx", "[a-c][!a-c]", true},
      {"b", "[!a-c]", false},
      {"a", "[ab]", false},
      {"x", "[!c-a]", false},
      {"a", "[a-", false},
      {"aXbXc", "a*X*c", true},
  };
  for (const auto& [text, pattern, matches] : cases)
    EXPECT_EQ(MatchWildcard(text, pattern), matches) << text << pattern;
  EXPECT_FALSE(MatchWildcard(std::string(5000, 'a'), "*a*a*a*a*a*a*a*a*b"));
  EXPECT_TRUE(MatchesFilter(R"(C:\work\evaluate.k)", "EVAL*.K"));
  EXPECT_FALSE(MatchesFilter(R"(C:\evaluate\x.k)", "EVAL*.K"));
}

TEST(SearchExpression, CombinesWords) {
  constexpr std::string_view kText = "alphabet Alpha beta_1 c++ +a";
  const struct {
    std::string_view expression;
    bool wholeWords;
    std::optional<size_t> position;
  } cases[] = {
      {"ALPHA  beta", false, 15},      {"+beta and alpha", true, 9},         {"alpha + gamma", false, std::nullopt},
      {"bet", true, std::nullopt},     {"beta or x or y", false, 15},        {"x | y OR beta", false, 15},
      {"x or y", false, std::nullopt}, {"or x or", false, std::nullopt},     {"x or beta gamma", false, std::nullopt},
      {"beta not gamma", false, 0},    {"alpha -beta", false, std::nullopt}, {"alpha - beta", false, std::nullopt},
      {"c++ +a not", false, 26},       {"\"alpha\"", false, std::nullopt},
  };
  for (const auto& [expression, wholeWords, position] : cases) {
    EXPECT_EQ(Evaluate(ParseSearchExpression(expression), kText, wholeWords), position) << expression;
  }
}

TEST(Completion, OffersTheLanguageAndTheDeclarations) {
  WordList words = GetIntrinsicList();
  GetIncludeDeclarations("EXTERNAL FUNCTION SLONG LEAP(year) ' Gregorian\nDECLARE FUNCTION LEAK (tap)\nEND LEG (x)",
                         words);
  // Two declaration files may declare the same function; it is offered once.
  GetIncludeDeclarations("EXTERNAL FUNCTION SLONG LEAP(year)", words);
  GetDocumentDeclarations(
      "  INTERNAL FUNCTION LEVEL (a, b)\r\nDECLARE FUNCTION LE()\r\n$$Red = 1\r\n$$Blue=2\r\n$$ = 3\r\n$$Use\r\n",
      words);
  EXPECT_EQ(FilterByPrefix(words, "LE"),
            WordList({"LEAP (year)", "LEFT$ (string$, [length])", "LEN (string$)", "LEVEL (a, b)"}));
  EXPECT_EQ(FilterByPrefix(words, "$$"), WordList({"$$Blue", "$$Red"}));
  EXPECT_EQ(FilterByPrefix(words, "le"), WordList());
}

TEST(Completion, OffersWordsOfTheCodeOnly) {
  constexpr std::string_view kText =
      "counter=count$+f('\"',couch) ' cousin\r\n\r\nPRINT \"\\\" council\";p.count$, cou, PRICE";
  EXPECT_EQ(WordsCompleting(kText, "cou"), WordList({"couch", "count$", "counter"}));
  EXPECT_EQ(WordsCompleting(kText, "PRI"), WordList({"PRICE"}));
}

}  // namespace
}  // namespace quade
