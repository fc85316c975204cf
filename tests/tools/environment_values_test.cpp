// The folders of an install and the new text of each environment value.

#include "tools/kova_set_env_vars/environment_values.h"

#include <gtest/gtest.h>

namespace environment {
namespace {

TEST(EnvironmentValues, FindTheInstallAboveTheProgramsBinFolder) {
  const std::optional<InstallFolders> folders = FoldersOf(R"(C:\Users\robin\kova\bin\kova_set_env_vars.exe)");
  ASSERT_TRUE(folders);
  EXPECT_EQ(folders->program, R"(C:\Users\robin\kova\bin\)");
  EXPECT_EQ(folders->install, R"(C:\Users\robin\kova)");
  EXPECT_EQ(folders->lib, R"(C:\Users\robin\kova\lib)");
  EXPECT_EQ(folders->include, R"(C:\Users\robin\kova\include)");
  for (const char* stray : {R"(C:\binaries\tool.exe)", "kova_set_env_vars.exe", R"(bin\x.exe)", R"(C:\kova\x.exe)"})
    EXPECT_FALSE(FoldersOf(stray)) << stray;
}

TEST(EnvironmentValues, PutTheFolderInFrontOnce) {
  const std::string bin = R"(C:\kova\bin\)";
  const struct {
    Value old;
    std::optional<std::string> expected;
    bool expandable;
  } cases[] = {
      {{false, false, ""}, bin, true},                                  // missing: the folder alone
      {{true, false, R"(C:\tools)"}, bin + R"(;C:\tools)", false},      // the old type stays
      {{true, true, ""}, bin, true},                                    // an empty list gets the folder
      {{true, false, R"(c:\KOVA\BIN;C:\tools)"}, std::nullopt, false},  // held already, in other letters
      {{true, false, R"(C:\tools;C:\kova\bin)"}, std::nullopt, false},  // without its final backslash
      {{true, false, R"(C:\kova\bin2;C:\tools)"}, bin + R"(;C:\kova\bin2;C:\tools)", false},
      {{true, true, std::string(1500, 'x')}, bin + ";" + std::string(1500, 'x'), true},
  };
  for (const auto& [old, expected, expandable] : cases) {
    const std::optional<Value> updated = WithFolder(Rule::Prepend, old, bin);
    ASSERT_EQ(updated.has_value(), expected.has_value()) << old.data;
    if (!updated) continue;
    EXPECT_EQ(updated->data, *expected);
    EXPECT_EQ(updated->expandable, expandable) << old.data;
  }
}

TEST(EnvironmentValues, ReplaceKvrdirUnlessItNamesTheSameFolder) {
  EXPECT_FALSE(WithFolder(Rule::Replace, {true, false, R"(c:\kova\)"}, R"(C:\kova)"));
  const std::optional<Value> replaced = WithFolder(Rule::Replace, {true, false, R"(C:\kova2)"}, R"(C:\kova)");
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced->data, R"(C:\kova)");
  EXPECT_TRUE(replaced->expandable);
}

}  // namespace
}  // namespace environment
