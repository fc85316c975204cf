// What the DLL makes of the clock, the system's version and the command line, here with inputs of our choosing.

#include <gtest/gtest.h>

#include "kxl/core/arguments.h"
#include "kxl/core/date_text.h"
#include "kxl/core/os_name.h"
#include "kxl/core/random.h"

namespace kxl {
namespace {

// The fourth member is the weekday, counted from Sunday as 0, so Thursday is 4. The two times are
// one hour apart, to agree with the bias of -60 used below.
constexpr DateAndTime kLocal = {2024, 3, 7, 4, 14, 5, 9, 0};
constexpr DateAndTime kUtc = {2024, 3, 7, 4, 13, 5, 9, 0};

TEST(DateText, WritesEveryLayout) {
  // clang-format off
  const char* const expected[] = {
      "2024/03/07", "03/07/2024", "03/07/24", "Thursday, 03/07/24", "07/03/2024", "07/03/24", "Thursday, 07/03/24",
      "Thursday, March 7, 2024", "March 7, 2024", "7 March, 2024", "7-Mar-24", "Mar-24", "Thu, 7 Mar 2024",
      "2024-03-07", "7 March 2024", "2024/03/07"};
  // clang-format on
  for (int layout = 0; layout < std::ssize(expected); ++layout)
    EXPECT_EQ(DateText(kLocal, layout, 0), expected[layout]);
  // A negative layout gives no text, whereas layout 15 above gives the same as layout 0.
  EXPECT_EQ(DateText(kLocal, -1, 0), std::nullopt);
}

TEST(DateText, ChoosesTheLanguage) {
  // Language 1 is French, with the accented letter as a single byte. An unknown language, -1,
  // leaves the names empty but keeps the digits and punctuation.
  constexpr DateAndTime kFebruary = {2024, 2, 4, 0};
  EXPECT_EQ(DateText(kFebruary, 7, 1), "Dimanche, F\xE9vrier 4, 2024");
  EXPECT_EQ(DateText(kFebruary, 7, 2), "Sunday, February 4, 2024");
  EXPECT_EQ(DateText(kFebruary, 7, -1), ",  4, 2024");
}

TEST(TimeText, WritesEveryLayout) {
  // clang-format off
  const char* const expected[] = {
      "13:05 GMT", "13:05:09 GMT", "14:05 +0100 GMT", "14:05:09 +0100 GMT", "14:05", "14:05:09", "01:05 PM GMT",
      "01:05:09 PM GMT", "02:05 PM +0100 GMT", "02:05:09 PM +0100 GMT", "13:05 GMT"};
  // clang-format on
  for (int layout = 0; layout < std::ssize(expected); ++layout) {
    // The bias is the minutes to add to local time to reach UTC: 14:05 less 60 is 13:05. The
    // printed zone has the opposite sign, +0100.
    EXPECT_EQ(TimeText(kLocal, kUtc, -60, layout), expected[layout]);
  }
  EXPECT_EQ(TimeText(kLocal, kUtc, -60, -1), std::nullopt);
  EXPECT_EQ(TimeStamp(kLocal), "2024-03-07  14:05:09  ");
}

TEST(TimeText, WritesZonesNoonAndMidnight) {
  // Noon and midnight are both written as hour 00, told apart by AM and PM. A bias of -330 minutes
  // is 5 hours 30 ahead, so +0530; a bias of 0 is written -000.
  const struct {
    int32_t hour, bias;
    const char* expected;
  } cases[] = {{0, 0, "00:30 AM -000 GMT"}, {12, -330, "00:30 PM +0530 GMT"}, {11, 210, "11:30 AM -0330 GMT"}};
  for (const auto& [hour, bias, expected] : cases)
    EXPECT_EQ(TimeText({.hour = hour, .minute = 30}, kUtc, bias, 8), expected);
}

TEST(OsName, FollowsPlatformVersionAndEdition) {
  // For 6.1 the fourth member chooses between the desktop name, its default, and the server name.
  // Version 6.4 has neither, which leaves an empty text or a bare " Server".
  const struct {
    OsVersion version;
    const char* expected;
  } cases[] = {{{.platform = Platform::Windows, .major = 4, .minor = 0, .servicePack = " C"}, " 95 OSR2"},
               {{.platform = Platform::Windows, .major = 4, .minor = 10, .servicePack = "B"}, " 98"},
               {{.platform = Platform::Nt, .major = 5, .minor = 2, .secondRelease = true}, " Server 2003 R2"},
               {{Platform::Nt, 6, 1}, " 7"},
               {{Platform::Nt, 6, 1, false}, " Server 2008 R2"},
               {{Platform::Nt, 6, 4, false}, " Server"},
               {{Platform::Nt, 6, 4}, ""},
               {{Platform::Nt, 10, 0}, " 10"},
               {{Platform::Win32s, 3, 10}, ""}};
  for (const auto& [version, expected] : cases) EXPECT_EQ(OsNameSuffix(version), expected);
}

TEST(SplitCommandLine, SeparatesAtBlanksOutsideQuotes) {
  // Quotes are dropped and may stand inside an argument, so "d"e gives de. An empty pair adds
  // nothing, a backslash doesn't escape a quote, a leading blank gives an empty program name, and
  // a line feed ends the line.
  const struct {
    const char* line;
    std::vector<std::string> expected;
  } cases[] = {{R"(prog  a "b c"  "d"e)", {"prog", "a", "b c", "de"}},
               {R"(prog a "" )", {"prog", "a"}},
               {R"("c:\a b\" x\"y z)", {R"(c:\a b\)", R"(x\y z)"}},
               {" a", {"", "a"}},
               {"prog\ta \"b\tc\"", {"prog", "a", "b\tc"}},
               {"prog \351\nb", {"prog", "\351"}}};
  for (const auto& [line, expected] : cases) EXPECT_EQ(SplitCommandLine(line), expected) << line;
}

TEST(RandomGenerator, StartsFromTheClockWhenNotSeeded) {
  // The seed counts hundredths of a second since midnight: 1:02:03.45 is 3723.45 seconds, so
  // 372345.
  EXPECT_EQ(SeedFromTime({0, 0, 0, 0, 1, 2, 3, 450'000'000}), 372345u);

  // Unseeded, the congruential generator has already moved on three steps, in making the other seeds.
  RandomGenerator unseeded([] { return 1u; });
  RandomGenerator seeded(nullptr);
  // Starts from 1 as the unseeded generator does, before the second Seed moves it on to the value
  // worked out below; the first step gives 69069 + 1234567 = 1303636.
  seeded.Seed(1);
  uint32_t x = 1;
  for (int step = 0; step < 3; ++step) x = 69069 * x + 1234567;
  seeded.Seed(x);
  EXPECT_EQ(unseeded.Next(), seeded.Next());
}

}  // namespace
}  // namespace kxl
