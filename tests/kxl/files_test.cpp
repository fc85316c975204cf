// Whole files and numbered files through the real DLL, with writes and reads that the system refuses.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kxl/imports.h"
#include "runtime/client/errors.h"
#include "runtime/imports.h"
#include "tests/harness/scratch.h"

namespace kxl {
namespace {

// Copies the strings out so that whole arrays can be compared with EXPECT_EQ.
std::vector<std::string> Texts(const StringArray& array) { return {array.begin(), array.end()}; }

// GoogleTest makes a new fixture object for each test, so each one works with its own Scratch.
class Files : public testing::Test {
 protected:
  test::Scratch scratch_;
};

TEST_F(Files, SaveAndLoadStringArrays) {
  // The empty string in the middle shows that two line ends in a row keep the blank line between
  // them.
  const StringArray lines = StringArray::From(std::vector<std::string_view>{"a", "", "b"});
  const std::string lf = scratch_.Path("lf.txt"), crlf = scratch_.Path("crlf.txt");
  EXPECT_EQ(dll::KstSaveStringArray(lf, lines), 0);
  EXPECT_EQ(dll::KstSaveStringArrayCRLF(crlf, lines), 0);
  EXPECT_EQ(scratch_.Read("lf.txt"), "a\n\nb");
  EXPECT_EQ(scratch_.Read("crlf.txt"), "a\r\n\r\nb");
  for (const std::string& file : {lf, crlf}) {
    StringArray loaded;
    EXPECT_EQ(dll::KstLoadStringArray(file, loaded), 0);
    EXPECT_EQ(Texts(loaded), Texts(lines)) << file;
  }

  // CR LF and LF CR each count as one line end. Only one CR is taken with a line feed, so a\r\r\n
  // keeps the other in its text, and a CR at the very end is dropped. A line feed at the end opens
  // one more, empty line, while an empty file has no lines at all.
  const struct {
    std::string_view bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\n", {"a", "b", ""}}, {"a\n\rb", {"a", "b"}}, {"a\r\r\n", {"a\r", ""}}, {"a\r", {"a"}}, {"", {}},
  };
  for (const auto& c : cases) {
    // The old entry must disappear even when the file has no lines, so loading replaces the array
    // and does not append.
    StringArray loaded = StringArray::From(std::vector<std::string_view>{"old"});
    EXPECT_EQ(dll::KstLoadStringArray(scratch_.Write("in.txt", c.bytes), loaded), 0);
    EXPECT_EQ(Texts(loaded), c.lines) << c.bytes;
  }

  // One empty string has nothing to separate, so the file is written with no bytes. An array
  // without elements is refused instead.
  const StringArray oneEmpty = StringArray::From(std::vector<std::string_view>{""});
  EXPECT_EQ(dll::KstSaveStringArray(lf, oneEmpty), 0);
  EXPECT_EQ(scratch_.Read("lf.txt"), "");
  EXPECT_EQ(dll::KstSaveStringArray(lf, {}), -1);
  EXPECT_EQ(dll::KstSaveStringArray("", lines), -1);
}

TEST_F(Files, SaveAndLoadStrings) {
  const std::string file = scratch_.Write("keep.txt", "kept");
  EXPECT_EQ(dll::KstSaveString(file, ""), -1);
  EXPECT_EQ(scratch_.Read("keep.txt"), "kept") << "an empty text leaves the file alone";
  // The length is given because the text contains a zero byte, at which the plain constructor
  // would stop.
  const std::string bytes("x\0y\r\n", 5);
  EXPECT_EQ(dll::KstSaveString(file, bytes), 0);
  String text;
  EXPECT_EQ(dll::KstLoadString(file, text), 0);
  EXPECT_EQ(text.view(), bytes);

  // A failed load has to clear the string, so that a caller who ignores the result does not go on
  // with old text.
  text = std::string_view("stale");
  EXPECT_EQ(dll::KstLoadString(scratch_.Path("missing.txt"), text), -1);
  EXPECT_EQ(kvr::CurrentError(), 808);
  EXPECT_TRUE(text.empty());
  // A folder gives a different error from a missing file: 838 against 808.
  EXPECT_EQ(dll::KstLoadString(scratch_.folder(), text), -1);
  EXPECT_EQ(kvr::CurrentError(), 838);
}

// A file of 4 GB and more does not fit a string; the low word of its length must not pass for the length.
TEST_F(Files, RefusesAFileTooLargeForAString) {
  const std::string path = scratch_.Path("large.bin");
  HANDLE const file =
      CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  LARGE_INTEGER size;
  // The size is 4294967301, whose low 32 bits are 5. A length cut to 32 bits would thus look like
  // a small file that loads without trouble.
  size.QuadPart = (int64_t{1} << 32) + 5;
  // Moving the end of the file sets its length without writing the data byte by byte.
  const bool made = SetFilePointerEx(file, size, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  // The handle was opened without sharing, so it has to be closed before the library can open the
  // file. Doing so ahead of the assertion also avoids leaking it on failure.
  CloseHandle(file);
  ASSERT_TRUE(made);
  String text = String(std::string_view("stale"));
  EXPECT_EQ(dll::KstLoadString(path, text), -1);
  int32_t tooLarge = 0;
  // The expected number comes from the runtime's own translation of the system error, so the test
  // does not repeat it.
  kvr::dll::KstSystemErrorToError(ERROR_FILE_TOO_LARGE, tooLarge);
  EXPECT_EQ(kvr::CurrentError(), tooLarge);
  EXPECT_TRUE(text.empty());
  DeleteFileA(path.c_str());
}

// Under Wine the Linux devices stand in for a failing disk: the loopback device's speed opens with a length but
// cannot be read, and the full device opens but takes no byte.
TEST_F(Files, ReportsRefusedReadsAndWrites) {
  const std::string unreadable = "Z:\\sys\\class\\net\\lo\\speed";
  const int32_t opened = kvr::dll::KrtOpen(unreadable, 0);
  // File numbers in use here start at 3; a lower result means the device could not be opened, and
  // the test is skipped.
  if (opened < 3) GTEST_SKIP() << "no loopback device here";
  // A length above zero gets the load past any check for an empty file, so that the read itself is
  // what fails.
  EXPECT_GT(kvr::dll::KrtLof(opened), 0);
  kvr::dll::KrtClose(opened);
  String text = String(std::string_view("stale"));
  EXPECT_EQ(dll::KstLoadString(unreadable, text), -1);
  EXPECT_NE(kvr::CurrentError(), 0);
  EXPECT_TRUE(text.empty());
  StringArray lines = StringArray::From(std::vector<std::string_view>{"stale"});
  EXPECT_EQ(dll::KstLoadStringArray(unreadable, lines), -1);
  EXPECT_TRUE(lines.empty());

  // Opening the device on its own first proves that this step works, so the failures below come
  // from writing.
  const int32_t full = kvr::dll::KrtOpen("Z:\\dev\\full", 3);
  ASSERT_GE(full, 3);
  kvr::dll::KrtClose(full);
  EXPECT_EQ(dll::KstSaveString("Z:\\dev\\full", "abc"), -1);
  EXPECT_NE(kvr::CurrentError(), 0) << "the cause survives the close";
  EXPECT_EQ(dll::KstSaveStringArray("Z:\\dev\\full", StringArray::From(std::vector<std::string_view>{"a"})), -1);
}

TEST_F(Files, CountedStringsOnFileNumbers) {
  const std::string file = scratch_.Path("counted.bin");
  const int32_t out = kvr::dll::KrtOpen(file, 3);
  ASSERT_GE(out, 3);
  EXPECT_EQ(dll::KstWriteString(out, ""), 0);
  EXPECT_EQ(dll::KstWriteString(out, "abc"), 0);
  // Written as a bare count with no text after it, to give the reader a length that the file
  // cannot supply.
  const int32_t huge = 0x7FFFFFF0;
  EXPECT_EQ(dll::KstBinWrite(out, static_cast<int32_t>(reinterpret_cast<uintptr_t>(&huge)), 4), 4);
  EXPECT_EQ(dll::KstBinWrite(out, 0, 0), -1);
  kvr::dll::KrtClose(out);
  // Each string is a four-byte little-endian length followed by its bytes: 4 for the empty one, 4
  // and 3 for abc, and 4 for the lone count, 15 in all.
  EXPECT_EQ(scratch_.Read("counted.bin"), std::string("\0\0\0\0\3\0\0\0abc\xF0\xFF\xFF\x7F", 15));

  const int32_t in = kvr::dll::KrtOpen(file, 0);
  ASSERT_GE(in, 3);
  String text = String(std::string_view("old"));
  // The reads follow the order of the writes, since each continues where the last one stopped.
  EXPECT_EQ(dll::KstReadString(in, text), 0);
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(dll::KstReadString(in, text), 0);
  EXPECT_EQ(text.view(), "abc");
  EXPECT_EQ(dll::KstReadString(in, text), -1) << "a count beyond the end of the file";
  EXPECT_TRUE(text.empty());
  // The failed read consumed the last count, so nothing is left for this one.
  EXPECT_EQ(dll::KstReadString(in, text), -1) << "at the end of the file";
  kvr::dll::KrtClose(in);

  char buffer[4];
  // File number 99 was not opened here. KstBinRead answers with 0 bytes, not -1, so the cause has
  // to be read from the error.
  EXPECT_EQ(dll::KstBinRead(99, static_cast<int32_t>(reinterpret_cast<uintptr_t>(buffer)), 4), 0);
  EXPECT_EQ(kvr::CurrentError(), 825);
}

TEST_F(Files, ReadsAttributes) {
  int32_t word = -5;
  EXPECT_EQ(dll::KstGetFileAttributes(scratch_.folder(), word), 0);
  // 0x10 is the Windows attribute bit for a directory.
  EXPECT_TRUE(word & 0x10);
  const std::string program = scratch_.Write("tool.EXE", "MZ");
  EXPECT_NE(dll::KstGetFileAttributes(program, word), -1);
  // Bit 0x1000 marks the program; the upper-case extension shows that the letter case of .EXE does
  // not matter.
  EXPECT_TRUE(word & 0x1000);
  EXPECT_FALSE(word & 0x10);
  EXPECT_EQ(dll::KstGetFileAttributes(scratch_.Path("none"), word), -1);
  // A failed call sets the word to 0, so the attributes of the file before do not linger.
  EXPECT_EQ(word, 0);
  EXPECT_EQ(dll::KstGetFileAttributes("", word), -1);
  EXPECT_EQ(kvr::CurrentError(), 8964);

  EXPECT_EQ(dll::KstFileExists(program), 0);
  // A folder does not count as an existing file, although its attributes can be read.
  EXPECT_EQ(dll::KstFileExists(scratch_.folder()), -1);
  EXPECT_EQ(dll::KstFileExists(scratch_.Path("none")), -1);
}

}  // namespace
}  // namespace kxl
