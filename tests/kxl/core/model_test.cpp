// The portable text code on seeded random input, against simple models and under the sanitizers.
// The tables of cases for the same functions go through the DLL.

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>

#include "base/ascii.h"
#include "kxl/core/back_string.h"
#include "kxl/core/boyer_moore.h"
#include "kxl/core/edit.h"
#include "kxl/core/fields.h"
#include "kxl/core/find.h"
#include "kxl/core/sort.h"

namespace kxl {
namespace {

// Googletest builds a new fixture for each test, so every test starts from seed 1 and a failure
// can be repeated without running the others.
class Model : public testing::Test {
 protected:
  static constexpr int kRounds = 2000;

  int Between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

  std::string Text(std::string_view alphabet, int shortest, int longest) {
    // `shortest` must not be negative, and the alphabet must not be empty, since its size is the
    // divisor below.
    std::string text(Between(shortest, longest), ' ');
    for (char& c : text) c = alphabet[random_() % alphabet.size()];
    return text;
  }

 private:
  std::mt19937 random_{1};
};

TEST_F(Model, EscapingRoundTrips) {
  std::string bytes(256, ' ');
  std::iota(bytes.begin(), bytes.end(), '\0');
  for (int round = 0; round < kRounds; ++round) {
    // Round 0 takes all 256 byte values once. Later rounds draw short texts from backslashes,
    // quotes and digits, which often look like escapes themselves.
    const std::string text = round == 0 ? bytes : Text("\\\"xo07A\n\1\377", 0, 8);
    ASSERT_EQ(BackStringToBinString(BinStringToBackString(text)), text);
    ASSERT_EQ(BackStringToBinString(BinStringToBackStringNL(text)), text);
    ASSERT_LE(BackStringToBinString(text).size(), text.size());
  }
}

TEST_F(Model, BoyerMooreFindsWhatAPlainSearchFinds) {
  for (int round = 0; round < kRounds; ++round) {
    const std::string pattern = Text("aab\351", 1, 6);
    const std::string text = Text("aab\351", 1, 200);
    std::vector<int32_t> expected;
    // Moves on by one character, not by the pattern's length, so overlapping matches count: "aa"
    // in "aaa" is found at 0 and 1. The small alphabet makes such repeats common, and \351 is
    // negative where char is signed.
    for (size_t at = text.find(pattern); at != text.npos; at = text.find(pattern, at + 1)) expected.push_back(at);
    ASSERT_EQ(BMSearch(pattern, text, false), expected) << pattern << " in " << text;
  }
}

TEST_F(Model, ReplacingInLinesEqualsReplacingInTheirText) {
  for (int round = 0; round < kRounds; ++round) {
    const std::string text = Text("ab\n", 1, 20);
    const std::string find = Text("ab\n", 1, 4);
    const std::string replacement = Text("XY\n", 0, 4);
    const bool backwards = round % 2;
    std::vector<std::string_view> lines = StringToStringArray(text);
    // Line -1 starts a backward search from the end, as rfind does.
    Place place = {backwards ? -1 : 0, 0};
    const std::optional<Splice> splice = ReplaceArray(lines, find, replacement, {.backwards = backwards}, place);

    const size_t at = backwards ? text.rfind(find) : text.find(find);
    ASSERT_EQ(splice.has_value(), at != text.npos) << find << " in " << text;
    if (!splice) continue;
    // The splice only describes the change. Applying it means erasing the removed lines and then
    // inserting the new ones at the gap that erase returns, since older iterators are no longer
    // valid.
    const auto gap = lines.erase(lines.begin() + splice->first, lines.begin() + splice->first + splice->removed);
    lines.insert(gap, splice->inserted.begin(), splice->inserted.end());
    ASSERT_EQ(StringArrayToString(lines), std::string(text).replace(at, find.size(), replacement));
  }
}

TEST_F(Model, WildPositionsStayInsideTheText) {
  constexpr int32_t kNumbers[] = {INT32_MIN, -1, 0, 1, 2, 3, 7, INT32_MAX};
  const auto number = [&] { return kNumbers[Between(0, std::size(kNumbers) - 1)]; };
  for (int round = 0; round < kRounds; ++round) {
    const std::string text = Text("a, \"\r\n", 0, 9);
    const std::vector<std::string_view> lines = StringToStringArray(text);
    Cursor cursor = {number()};
    int32_t terminator = 0;
    Place place = {number(), number()};
    const std::vector<std::string_view> section = StringArraySection(lines, place, {number(), number()});
    EXPECT_LE(StringArrayToString(section).size(), text.size());
    // A braced list is evaluated from left to right, so the four calls use the shared cursor in a
    // fixed order.
    for (const std::string_view piece : {NextField(text, cursor), NextItem(text, cursor, terminator),
                                         NextLine(text, cursor), SequentialParse(text, cursor, ',')}) {
      EXPECT_TRUE(base::Contains(text, piece));
    }
    // The results of this call and the next are dropped: they only have to run without a fault.
    // Using the round as flags goes through every combination of the low bits.
    MergeStrings(text, "x", number(), number());
    ReplaceArray(lines, Text("a\r\n", 1, 3), "x", FindOptions::FromFlags(round), place);
    const Splice splice = ReplaceLines(lines, section, {number(), number()}, {number(), number()});
    // These bounds are what a caller needs to apply the splice without leaving the array.
    EXPECT_LE(splice.first + splice.removed, std::ssize(lines));
    EXPECT_GE(splice.padding, 0);
  }
}

TEST_F(Model, SortWithAnIndexIsStable) {
  for (int round = 0; round < 200; ++round) {
    const Direction direction = round % 2 ? Direction::Descending : Direction::Ascending;
    std::vector<std::string> words(Between(2, 60));
    for (std::string& word : words) word = Text("aAb", 0, 2);
    std::vector<int32_t> index(words.size());
    std::iota(index.begin(), index.end(), 0);
    std::vector<int32_t> expected = index;
    std::ranges::stable_sort(expected, [&](int32_t a, int32_t b) {
      // Swapping the operands keeps equal words in their first order. Reversing an ascending
      // result would turn them round as well.
      if (direction == Direction::Descending) std::swap(a, b);
      return base::ToUpper(words[a]) < base::ToUpper(words[b]);
    });

    std::vector<std::string> sorted = words;
    QuickSortStrings(std::span(sorted), {.ignoreCase = true}, direction, index);
    ASSERT_EQ(index, expected);
    for (size_t i = 0; i < words.size(); ++i) ASSERT_EQ(sorted[i], words[index[i]]);
  }
}

TEST_F(Model, SortSurvivesEqualKeysAndInconsistentOrders) {
  // With only two different keys among 20000 words, a poor partition would show as quadratic time
  // or very deep recursion.
  std::vector<std::string> words(20000);
  for (std::string& word : words) word = Text("ab", 1, 1);
  QuickSortStrings(std::span(words));
  EXPECT_TRUE(std::ranges::is_sorted(words));

  words.resize(2000);
  for (std::string& word : words) word = Text("001b", 1, 6);
  std::vector<std::string> sorted = words;
  QuickSortStrings(std::span(sorted), {.numbers = true});
  // The order under `numbers` isn't checked here, only that no word was lost or doubled, so both
  // lists are put into plain order first.
  std::ranges::sort(words);
  std::ranges::sort(sorted);
  EXPECT_EQ(sorted, words);

  std::vector<double> numbers(2000);
  // NaN compares false with everything, so no sorted order can be expected. Every fourth of 2000
  // elements is NaN, and all 500 must still be there.
  for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = i % 4 == 0 ? NAN : Between(0, 9);
  QuickSortNumbers(std::span(numbers));
  EXPECT_EQ(std::ranges::count_if(numbers, [](double x) { return std::isnan(x); }), 500);
}

}  // namespace
}  // namespace kxl
