// The normal form of file names, natively, with variables from a table instead of the environment.

#include "runtime/files/path_string.h"

#include <gtest/gtest.h>

#include <map>

namespace kvr {
namespace {

// Runs NormalPath over tables of file names and compares the normal form with the expected text,
// taking variables from the fixed map in Lookup, so the results do not depend on the machine.
std::string Lookup(std::string_view name) {
  static const std::map<std::string, std::string, std::less<>> kVariables = {
      {"A", "x$B"}, {"B", "y"}, {"ROOT", R"(D:\top\)"}, {"EMPTY", ""}};
  const auto found = kVariables.find(name);
  // Unknown and empty variables both come back as an empty string, so NormalPath cannot tell them
  // apart and $EMPTY stays in the path as written.
  return found == kVariables.end() ? std::string() : found->second;
}

TEST(NormalPath, VariablesAreReplacedOnceAndUnknownOnesStay) {
  const struct {
    const char *path, *expected;
  } cases[] = {
      {"$A", "x$B"},  // an inserted value is not scanned again
      {R"($A\$B)", R"(x$B\y)"},
      {R"($ROOT\f)", R"(D:\top\f)"},
      {"$(B)z", "yz"},
      {"$(B", "$(B"},
      {R"($EMPTY\f)", R"($EMPTY\f)"},
      {R"($\f)", R"($\f)"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(NormalPath(path, Lookup), expected) << path;
}

// A relative path keeps the steps that it cannot resolve, while a rooted one drops them. The share
// belongs to the root of a network path.
TEST(NormalPath, StepsNeverClimbAboveARoot) {
  const struct {
    const char *path, *expected;
  } cases[] = {
      {R"(a\b\..\c)", R"(a\c)"},      {R"(..\..\x)", R"(..\..\x)"},
      {R"(a\..\..\x)", R"(..\x)"},    {R"(\..\x)", R"(\x)"},
      {R"(C:\a\..\..\x)", R"(C:\x)"}, {R"(\\srv\share\..\..\f)", R"(\\srv\share\f)"},
      {R"(\\.\COM1)", R"(\\.\COM1)"}, {R"(a\..)", "."},
      {R"(a\b\)", R"(a\b\)"},         {"a//b/./c", R"(a\b\c)"},
      {"\t \"name\" tail", "name"},   {"  ", ""},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(NormalPath(path, Lookup), expected) << path;
}

}  // namespace
}  // namespace kvr
