// Error numbers and their names, and a search of memory, through exports whose by-reference slots come back.

#include <windows.h>

#include <gtest/gtest.h>

#include "runtime/imports.h"

namespace kvr {
namespace {

TEST(ErrorNames, NumberToName) {
  const struct {
    int32_t number;
    const char* name;
  } cases[] = {
      {0, "NoError"},
      {0x0339, "File InvalidArgument"},
      {0x0300, "File"},
      {0x0039, "InvalidArgument"},
      {0x3200, "UnknownError"},
      {0x1803, "System Error"},
      {0x3239, "InvalidArgument"},
  };
  for (const auto& c : cases) {
    String name("old");
    EXPECT_EQ(dll::KstErrorNumberToName(c.number, name), 0);
    EXPECT_EQ(name.view(), c.name) << c.number;
  }
}

TEST(ErrorNames, NameToNumberTakesTheWordsInEitherOrder) {
  const struct {
    const char* name;
    int32_t number;
  } cases[] = {
      {"File InvalidArgument", 0x0339},
      {"InvalidArgument File", 0x0339},
      {"  File\tInvalidArgument  ", 0x0339},
      {"File\tInvalidArgument", 0x0339},
      {"File", 0x0300},
      {"InvalidArgument", 0x0039},
      {"NoError", 0},
      {"Nothing Here", 0},
      {"", 0},
  };
  for (const auto& c : cases) {
    int32_t number = -1;
    EXPECT_EQ(dll::KstErrorNameToNumber(c.name, number), c.number) << c.name;
    EXPECT_EQ(number, c.number) << c.name;
  }
}

TEST(ErrorNames, SystemErrors) {
  int32_t error = 0;
  EXPECT_EQ(dll::KstSystemErrorToError(5, error), 0);
  EXPECT_EQ(error, 0x00050000);
  dll::KstSystemErrorToError(-1, error);
  EXPECT_EQ(error, 0x1803);

  String name;
  dll::KstErrorNumberToName(0x00020000, name);
  EXPECT_FALSE(name.empty());
  EXPECT_NE(name.view().back(), '\n');
  String direct;
  dll::KstSystemErrorNumberToName(2, direct);
  EXPECT_EQ(name.view(), direct.view());
  dll::KstSystemErrorNumberToName(-3, direct);
  EXPECT_EQ(direct.view(), "Unknown System Error Number");

  dll::KstSetSystemError(1234);
  int32_t systemError = 0;
  dll::KstGetSystemError(systemError);
  EXPECT_EQ(systemError, 1234);
}

TEST(MemoryMatch, ReportsTheFirstRunOfTheMinimumLength) {
  const char memory[] = "xxabyyabczz";
  const char pattern[] = "abcz";
  auto start = reinterpret_cast<uint32_t>(memory);
  int32_t minimum = 3;
  EXPECT_EQ(dll::KstFindMemoryMatch(start, start + sizeof memory - 1, reinterpret_cast<uint32_t>(pattern), minimum, 4),
            4);
  EXPECT_EQ(start, reinterpret_cast<uint32_t>(memory + 6));
  EXPECT_EQ(minimum, 4);

  start = reinterpret_cast<uint32_t>(memory);
  minimum = 3;
  const char absent[] = "qqq";
  EXPECT_EQ(dll::KstFindMemoryMatch(start, start + 11, reinterpret_cast<uint32_t>(absent), minimum, 3), 0);
  EXPECT_EQ(start, reinterpret_cast<uint32_t>(memory));
  EXPECT_EQ(dll::KstFindMemoryMatch(start, start, reinterpret_cast<uint32_t>(absent), minimum, 3), 0);
}

}  // namespace
}  // namespace kvr
