// FORMAT$ pictures, each value given as STR$ would write it.

#include "runtime/core/format.h"

#include <gtest/gtest.h>

#include <limits>

#include "runtime/core/number_text.h"

namespace kvr {
namespace {

std::string FormatNumber(std::string_view picture, double value) {
  // FormatPicture takes the number as text, so the value goes through DoubleText first. The check
  // for an error does not stop the test: the text is still returned and compared by the caller.
  const NumberText text = DoubleText(value, PlusSign::Blank);
  const Formatted formatted = FormatPicture(picture, {.text = text.view()});
  EXPECT_TRUE(formatted.error.empty()) << picture;
  return formatted.text;
}

Formatted FormatString(std::string_view picture, std::string_view value) {
  return FormatPicture(picture, {.isString = true, .text = value});
}

// Two integer positions hold 9.999 once it rounds to "10.00", but 123.456 needs three, so "%" goes
// in front. A sign survives rounding to zero ("-0.00"). An underscore makes the next character
// literal. In "**###" the first "*" is literal and the field is "*###", which fills 5 out to
// "***5". The single value is spent on the first field, so "## and ##" stops before the second.
TEST(Format, LaysOutNumbers) {
  const struct {
    const char* picture;
    double value;
    const char* expected;
  } cases[] = {
      {"##.##", 3.14159, " 3.14"},
      {"##.##", -3.14159, "-3.14"},
      {"##.##", 123.456, "%123.46"},
      {"##.##", 0.5, " 0.50"},
      {"##.##", 9.999, "10.00"},
      {"##.##", -0.001, "-0.00"},
      {"#,###", 1234, "1,234"},
      {"#,###", 123, "  123"},
      {"#,###", 1234567, "%1,234,567"},
      {"$##.##", 5, " $5.00"},
      {"*###.##", 5, "***5.00"},
      {"##.##-", -2, " 2.00-"},
      {"##.##-", 2, " 2.00 "},
      {"+##.##", 2, " +2.00"},
      {"(##.##)", -2, " (2.00)"},
      {"(##.##)", 2, "  2.00 "},
      {"##.##^^^^", 12345, "12.35e+03"},
      {"#.##^^^^^", 0.000123, "1.23e-004"},
      {"Total: ###", 7, "Total:   7"},
      {"no fields here", 7, "no fields here"},
      {"a_#b##", 5, "a#b 5"},
      {"**###", 5, "****5"},
      {"++#", 5, "++5"},
      {"## and ##", 5, " 5 and "},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.picture, c.value), c.expected) << c.picture;
}

// Infinity and NaN have no digits to round or punctuate: the field shows them as STR$ writes them, with its
// own sign, currency and fill, and "%" when the text is wider than its digit positions.
TEST(Format, ShowsInfinityAndNanAsWords) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // "##.##" is five places wide, so "inf" gets two blanks, while "#" has one place for three
  // letters and shows "%inf". A bracket that a positive value does not need leaves a blank.
  const struct {
    const char* picture;
    double value;
    const char* expected;
  } cases[] = {
      {"##.##", kInfinity, "  inf"},         {"##.##", -kInfinity, " -inf"},
      {"#.##^^^^", kInfinity, "     inf"},   {"#", kInfinity, "%inf"},
      {"$##.##", kInfinity, "  $inf"},       {"(##.##)", -kInfinity, "  (inf)"},
      {"(##.##)", kInfinity, "   inf "},     {"*#####", nan, "***NAN"},
      {"##.##-", -kInfinity, "  inf-"},      {"#,###", kInfinity, "  inf"},
      {"x ##.## y", kInfinity, "x   inf y"},
  };
  // Several rows share a picture, so the message carries the value too.
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.picture, c.value), c.expected) << c.picture << " " << c.value;
}

// "<<<<" cuts "abcdef" to its four places, "||||||" splits the four spare blanks evenly, and "&"
// takes the string at its own length.
TEST(Format, LaysOutStrings) {
  const struct {
    const char *picture, *value, *expected;
  } cases[] = {
      {"<<<<", "abcdef", "abcd"}, {"||||||", "ab", "  ab  "}, {">>>>", "ab", "  ab"},
      {"&", "ab", "ab"},          {"[&]", "ab", "[ab]"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatString(c.picture, c.value).text, c.expected) << c.picture;
}

TEST(Format, ReportsAValueThatTheFieldCannotTake) {
  // The text laid out before the refused field is still returned: "x " comes back along with the
  // error.
  const Formatted stringForNumber = FormatString("x ###", "ab");
  EXPECT_EQ(stringForNumber.text, "x ");
  EXPECT_EQ(stringForNumber.error, "FORMAT$() : error : (string argument)");

  const NumberText five = IntegerText(5, PlusSign::Blank);
  EXPECT_EQ(FormatPicture("&", {.text = five.view()}).error, "FORMAT$() : error : (numeric data with '&')");
  EXPECT_EQ(FormatPicture("<<", {.text = five.view()}).error,
            "FORMAT$() : error : (can't print number with string format)");
}

// The second argument is a zero-based offset. A currency sign with no digit place after it starts
// no field, and an offset at the end of the picture is answered with false.
TEST(Format, KnowsWhereANumericFieldStarts) {
  EXPECT_TRUE(StartsNumericField("$##", 0));
  EXPECT_TRUE(StartsNumericField("+$.#", 0));
  EXPECT_FALSE(StartsNumericField("**#", 0));
  EXPECT_TRUE(StartsNumericField("**#", 1));
  EXPECT_FALSE(StartsNumericField("$", 0));
  EXPECT_FALSE(StartsNumericField("", 0));
}

}  // namespace
}  // namespace kvr
