/*
 * Checks the helpers for lines, paths, whole files and argument quoting against exact results. The
 * path and quoting tests walk a table of cases, while the file test works in a scratch folder. The
 * quoting test is built on Windows alone.
 */
#include <gtest/gtest.h>

#include "base/ascii.h"
#include "base/file.h"
#include "base/path.h"
#include "base/process.h"
#include "tests/harness/scratch.h"

namespace base {
namespace {

TEST(Ascii, SplitsLinesAtEitherLineEnd) {
  using Lines = std::vector<std::string_view>;
  // Empty text has no lines, not one empty line.
  EXPECT_EQ(SplitLines(""), Lines{});
  EXPECT_EQ(SplitLines("a\r\n\nb"), (Lines{"a", "", "b"}));
  EXPECT_EQ(SplitLines("a\n\r\n"), (Lines{"a", ""}));
}

TEST(Path, SplitsAtTheLastSeparatorOfEitherKind) {
  // Folder, stem and extension join up to the path again, so the folder keeps its separator or its
  // drive colon.
  const struct {
    const char *path, *folder, *stem, *extension;
  } cases[] = {{R"(c:\a\b.k)", R"(c:\a\)", "b", ".k"},
               {R"(..\prog)", R"(..\)", "prog", ""},
               {R"(a\b/c.d.e)", R"(a\b/)", "c.d", ".e"},
               {"c:x.k", "c:", "x", ".k"},
               {"", "", "", ""}};
  for (const auto& [path, folder, stem, extension] : cases) {
    EXPECT_EQ(FolderOf(path), folder) << path;
    EXPECT_EQ(StemOf(path), stem) << path;
    EXPECT_EQ(ExtensionOf(path), extension) << path;
  }
}

TEST(File, KeepsEveryByteAndReportsFailure) {
  const test::Scratch scratch;
  // The length is given since the text holds a zero byte, at which a plain C string would end.
  const std::string bytes("a\0\r\n\x1A\xFF", 6);
  const std::string path = scratch.Write("file", "an older and longer text");
  ASSERT_TRUE(WriteWholeFile(path, bytes));
  EXPECT_EQ(ReadWholeFile(path), bytes);

  EXPECT_FALSE(ReadWholeFile(scratch.Path("absent")));
  EXPECT_FALSE(ReadWholeFile(scratch.folder()));
  EXPECT_FALSE(WriteWholeFile(scratch.Path("absent/file"), bytes));
}

#ifdef _WIN32
TEST(Process, QuotesOnlyWhatNeedsIt) {
  const struct {
    const char *argument, *quoted;
  } cases[] = {{R"(a\b)", R"(a\b)"}, {"", R"("")"}, {R"(a b\)", R"("a b\\")"}, {R"(a\"b)", R"("a\\\"b")"}};
  for (const auto& [argument, quoted] : cases) EXPECT_EQ(QuoteArgument(argument), quoted);
}
#endif

}  // namespace
}  // namespace base
