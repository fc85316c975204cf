// Directories, file operations and listings through the real DLL.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kxl/imports.h"
#include "runtime/client/errors.h"
#include "tests/harness/scratch.h"

namespace kxl {
namespace {

// Sorts a copy, so the tests that use it do not depend on the order in which the entries are
// listed.
std::vector<std::string> Sorted(const StringArray& array) {
  std::vector<std::string> texts(array.begin(), array.end());
  std::ranges::sort(texts);
  return texts;
}

class FileOperations : public testing::Test {
 protected:
  std::string Path(std::string_view name) const { return scratch_.Path(name); }
  test::Scratch scratch_;
};

TEST_F(FileOperations, CopyRenameAndDeleteFiles) {
  // Both files exist from the start, so the calls below can show how each operation treats a
  // target that is already there.
  const std::string a = scratch_.Write("a.txt", "one"), b = scratch_.Write("b.txt", "two");
  EXPECT_EQ(dll::KstCopyFile(a, a), -1);
  EXPECT_EQ(kvr::CurrentError(), 825);
  EXPECT_EQ(dll::KstCopyFile(a, b), 0);
  EXPECT_EQ(scratch_.Read("b.txt"), "one");

  // The blank in front and the tab behind are trimmed, which leaves the same name on both sides;
  // renaming a file to itself succeeds.
  EXPECT_EQ(dll::KstRenameFile(" " + a, a + "\t"), 0);
  // Renaming refuses an existing target with 774, where the copy above replaced it.
  EXPECT_EQ(dll::KstRenameFile(a, b), -1);
  EXPECT_EQ(kvr::CurrentError(), 774);
  EXPECT_EQ(dll::KstRenameFile(Path("none"), Path("c.txt")), -1);
  EXPECT_EQ(kvr::CurrentError(), 808);
  EXPECT_EQ(dll::KstRenameFile(a, Path("c.txt")), 0);
  EXPECT_TRUE(scratch_.Has("c.txt"));
  EXPECT_EQ(dll::KstRenameFile("", a), -1);
  EXPECT_EQ(kvr::CurrentError(), 838);

  EXPECT_EQ(dll::KstMakeDirectory(Path("d")), 0);
  EXPECT_EQ(dll::KstMakeDirectory(Path("x\\y")), -1) << "only the last level is made";
  EXPECT_EQ(dll::KstMakeDirectory(""), -1);
  EXPECT_EQ(kvr::CurrentError(), 10566);
  scratch_.Write("d\\inside.txt", "x");
  // KstDeleteFile also removes folders, but only once they are empty: it fails here, succeeds
  // after the file inside is gone, and then reports 808 because the folder no longer exists.
  EXPECT_EQ(dll::KstDeleteFile(Path("d")), -1) << "a folder that holds a file";
  EXPECT_NE(kvr::CurrentError(), 0);
  EXPECT_EQ(dll::KstDeleteFile(Path("d\\inside.txt")), 0);
  EXPECT_EQ(dll::KstDeleteFile(Path("d")), 0);
  EXPECT_EQ(dll::KstDeleteFile(Path("d")), -1);
  EXPECT_EQ(kvr::CurrentError(), 808);
}

TEST_F(FileOperations, CopyTrees) {
  scratch_.Write("src\\top.txt", "1");
  scratch_.Write("src\\sub\\deep.txt", "2");
  scratch_.Write("src\\$HOME\\odd.txt", "3");
  // The letters are single bytes outside ASCII; the folder name must reach the copy unchanged.
  scratch_.Write("src\\\xE9t\xE9\\accent.txt", "4");
  // The target folder has to exist beforehand. Copying to a missing one fails below with 10553 and
  // does not create it.
  CreateDirectoryA(Path("dst").c_str(), nullptr);
  // A backslash at the end of the target is accepted and does not change where the files go.
  EXPECT_EQ(dll::KstCopyDirectory(Path("src"), Path("dst") + "\\"), 0);
  EXPECT_EQ(scratch_.Read("dst\\top.txt"), "1");
  EXPECT_EQ(scratch_.Read("dst\\sub\\deep.txt"), "2");
  EXPECT_EQ(scratch_.Read("dst\\$HOME\\odd.txt"), "3") << "a listed name is not expanded";
  EXPECT_EQ(scratch_.Read("dst\\\xE9t\xE9\\accent.txt"), "4");

  EXPECT_EQ(dll::KstCopyDirectory(Path("src"), Path("missing")), -1);
  EXPECT_EQ(kvr::CurrentError(), 10553);
  EXPECT_FALSE(scratch_.Has("missing"));
  // The upper-case spelling still names the source folder, so the test for copying into itself has
  // to ignore case.
  EXPECT_EQ(dll::KstCopyDirectory(Path("src"), Path("SRC\\sub")), -1) << "into itself";
  EXPECT_EQ(kvr::CurrentError(), 825);

  // A conflict one level down is reported by the outer call, and the rest is still copied.
  scratch_.Write("src\\sub\\more.txt", "5");
  CreateDirectoryA(Path("other").c_str(), nullptr);
  CreateDirectoryA(Path("other\\sub").c_str(), nullptr);
  // Writing below deep.txt makes that name a folder in the target, so the source file of the same
  // name cannot be put there.
  scratch_.Write("other\\sub\\deep.txt\\blocker", "");
  // The return value is the error number itself, not -1, so a caller who tests only for -1 would
  // miss a partly failed copy.
  EXPECT_EQ(dll::KstCopyDirectory(Path("src"), Path("other")), 10528);
  EXPECT_EQ(kvr::CurrentError(), 10528);
  EXPECT_EQ(scratch_.Read("other\\sub\\more.txt"), "5");
  EXPECT_EQ(scratch_.Read("other\\top.txt"), "1");
}

TEST_F(FileOperations, ListEntries) {
  scratch_.Write("f\\one.txt", "1");
  scratch_.Write("f\\two.exe", "2");
  CreateDirectoryA(Path("f\\sub").c_str(), nullptr);
  StringArray names;
  // The result is the length of the longest name: one.txt and two.exe have 7 characters, while sub
  // with its backslash has 4.
  EXPECT_EQ(dll::KstGetFiles(Path("f\\*"), names), 7);
  EXPECT_EQ(Sorted(names), (std::vector<std::string>{"one.txt", "sub\\", "two.exe"}));
  // A name without a wildcard comes back as the full path that was given, and the result is that
  // path's length.
  EXPECT_EQ(dll::KstGetFiles(Path("f\\one.txt"), names), static_cast<int32_t>(Path("f\\one.txt").size()));
  EXPECT_EQ(Sorted(names), std::vector<std::string>{Path("f\\one.txt")});
  EXPECT_EQ(dll::KstGetFiles(Path("nowhere\\*"), names), -1);
  // A pattern below a file finds nothing and gives 0, whereas a folder that does not exist gives
  // -1.
  EXPECT_EQ(dll::KstGetFiles(Path("f\\one.txt\\*"), names), 0);
  EXPECT_EQ(dll::KstGetFiles(Path("f\\*.none"), names), 0);
  EXPECT_TRUE(names.empty());

  AnyArray records;
  // The filter 16 is the directory bit and selects only folders. The name comes without the
  // backslash that KstGetFiles adds, so the longest length is 3.
  EXPECT_EQ(dll::KstGetFilesAndAttributes(Path("f\\*"), 16, names, records), 3);
  EXPECT_EQ(Sorted(names), std::vector<std::string>{"sub"});
  EXPECT_EQ(dll::KstGetFilesAndAttributes(Path("f\\*"), ~16, names, records), 7);
  ASSERT_EQ(records.size(), 2u);
  // The low half, 0x140, is the record size of 320 bytes, the step used in the loop below.
  EXPECT_EQ(records.info().bits, 0xC0220140u);
  for (size_t i = 0; i < 2; ++i) {
    const char* record = records.bytes().data() + 320 * i;
    uint32_t word;
    // The attributes are the first four bytes of the record; the name begins at byte 44 and ends
    // at a zero. Records and names must be in the same order for the comparisons by index to hold.
    std::memcpy(&word, record, 4);
    EXPECT_EQ(std::string_view(record + 44), names[i].view());
    EXPECT_EQ((word & 0x1000) != 0, names[i].view() == "two.exe") << names[i].view();
  }
  EXPECT_EQ(dll::KstGetFilesAndAttributes("", -1, names, records), -1);
  EXPECT_TRUE(records.empty());
}

TEST_F(FileOperations, FindFilesInFoldersAndTrees) {
  const std::string closer = scratch_.Write("near\\tool.k", "n");
  scratch_.Write("far\\tool.k", "f");
  // The same file name exists in both folders, so the order of this list decides which is found.
  // One folder has a backslash at its end and the other none, and both forms are allowed.
  const StringArray dirs = StringArray::From(std::vector<std::string>{Path("near") + "\\", Path("far")});
  String path;
  int32_t attributes = 0;
  EXPECT_EQ(dll::KstFindFile("tool.k", dirs, path, attributes), 0);
  EXPECT_EQ(path.view(), closer);
  EXPECT_NE(attributes, 0);
  // The argument is a filter on the way in and the found attributes on the way out. It is
  // therefore set again before the calls that depend on it, or the last result would act as the
  // next filter.
  attributes = 16;
  EXPECT_EQ(dll::KstFindFile("tool.k", dirs, path, attributes), 0);
  EXPECT_TRUE(path.empty()) << "the filter asks for a folder";
  EXPECT_EQ(attributes, 0);
  attributes = 0;
  // Finding nothing is no failure: the result is 0 and the empty path carries the answer.
  EXPECT_EQ(dll::KstFindFile("missing.k", dirs, path, attributes), 0);
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(dll::KstFindFile("tool.k", {}, path, attributes), -1);

  scratch_.Write("a\\x.txt", "");
  scratch_.Write("a\\w.txt", "");
  scratch_.Write("a\\b\\y.txt", "");
  scratch_.Write("a\\b\\z.dat", "");
  StringArray found;
  EXPECT_EQ(dll::KstFindFiles(Path("a"), "*.txt", 1, found), 0);
  // Files of the folder itself come before those below it and are in order of name within a
  // folder: w.txt comes first although x.txt was written earlier.
  const std::vector<std::string> tree{Path("a\\w.txt"), Path("a\\x.txt"), Path("a\\b\\y.txt")};
  EXPECT_EQ(std::vector<std::string>(found.begin(), found.end()), tree);
  // Without the tree flag only a\w.txt and a\x.txt match, so the three entries already there grow
  // to five.
  EXPECT_EQ(dll::KstFindFiles(Path("a"), "*.txt", 0, found), 0);
  EXPECT_EQ(found.size(), 5u) << "appended to what was there";
  EXPECT_EQ(dll::KstFindFiles(Path("a\\x.txt"), "*", 0, found), -1);
}

TEST(Drives, ListTheDrives) {
  int32_t count = 0;
  StringArray drives, typeNames;
  Array<int32_t> types;
  EXPECT_EQ(dll::KstGetDrives(count, drives, types, typeNames), 0);
  // An assertion, because the loop below indexes the arrays by this count.
  ASSERT_GE(count, 1);
  EXPECT_EQ(drives.size(), static_cast<size_t>(count));
  EXPECT_EQ(types.size(), static_cast<size_t>(count));
  const std::vector<std::string> names(drives.begin(), drives.end());
  EXPECT_NE(std::ranges::find(names, "C:\\"), names.end());
  // The arrays run in parallel: one index gives the name, the type and the type name of the same
  // drive.
  for (int32_t i = 0; i < count; ++i) EXPECT_FALSE(typeNames[i].empty()) << names[i];
}

}  // namespace
}  // namespace kxl
