// Numbered files, their locks, and the normal form of file names, through the DLL's exports.

#include <gtest/gtest.h>

#include "runtime/imports.h"
#include "tests/harness/scratch.h"
#include "tests/runtime/fixtures.h"

namespace kvr {
namespace {

constexpr int32_t kRead = 0;
constexpr int32_t kCreate = 3;
constexpr int32_t kReadWriteCreate = 4;
constexpr int32_t kFileInvalidArgument = 0x0339;

// Files opened by a test are closed by it, so that the numbers each test expects are free.
class Files : public ::testing::Test {
 protected:
  void TearDown() override { dll::KrtClose(-1); }
  test::Scratch scratch;
};

int32_t Error() { return CallEntry("%_error", {UINT32_MAX, 0, 0, 0, 0, 0, 0, 0, 0}).eax; }
void ClearError() { CallEntry("%_error", {}); }

TEST_F(Files, NumbersStartAtThreeReuseTheFirstFreeAndGrowTheTable) {
  EXPECT_EQ(dll::KrtOpen(scratch.Path("a"), kCreate), 3);
  EXPECT_EQ(dll::KrtOpen(scratch.Path("b"), kCreate), 4);
  EXPECT_EQ(dll::KrtClose(3), 0);
  EXPECT_EQ(dll::KrtOpen(scratch.Path("c"), kCreate), 3);
  int32_t last = 0;
  for (int i = 0; i < 12; ++i) last = dll::KrtOpen(scratch.Path("n" + std::to_string(i)), kCreate);
  EXPECT_EQ(last, 16);
  uint32_t handle = 0;
  dll::KstFileToSystemFile(16, handle);
  EXPECT_NE(handle, 0u);
  dll::KstFileToSystemFile(17, handle);
  EXPECT_EQ(handle, 0u);
}

TEST_F(Files, ConsoleIsOneEntryAndSurvivesClosingEverything) {
  EXPECT_EQ(dll::KrtOpen("CON:", 0), 1);
  EXPECT_EQ(dll::KrtOpen(" CON: ", 0), 1);
  EXPECT_EQ(dll::KrtClose(-1), 0);
  const char text[] = "x";
  uint32_t written = 0;
  EXPECT_EQ(dll::KrtWriteFile(1, reinterpret_cast<uint32_t>(text), 0, reinterpret_cast<uint32_t>(&written), 0), -1);
  EXPECT_EQ(dll::KrtEof(1), -1);
  EXPECT_EQ(dll::KrtLof(1), -1);
}

TEST_F(Files, FailuresSetTheErrorNumber) {
  ClearError();
  EXPECT_EQ(dll::KrtOpen(scratch.Path("missing"), kRead), -1);
  EXPECT_EQ(Error(), ERROR_FILE_NOT_FOUND << 16);
  EXPECT_EQ(dll::KrtClose(9), 0);
  EXPECT_EQ(Error(), kFileInvalidArgument);
  char buffer[4];
  uint32_t count = 7;
  EXPECT_EQ(dll::KrtReadFile(9, reinterpret_cast<uint32_t>(buffer), 4, reinterpret_cast<uint32_t>(&count), 0), 0);
  EXPECT_EQ(dll::KrtOpen(scratch.Path("x"), 5), -1);
}

// Only controls and blanks are trimmed: a name that ends in an accented letter is that very name.
TEST_F(Files, OpenKeepsLettersFromByte128UpAtTheEnds) {
  scratch.Write("t", "kept");
  const int32_t file = dll::KrtOpen(" \t" + scratch.Path("t\xE9") + "\r\n", kCreate);
  ASSERT_GE(file, 3);
  EXPECT_EQ(dll::KrtClose(file), 0);
  EXPECT_EQ(scratch.Read("t"), "kept") << "the name lost its last letter";
  EXPECT_TRUE(scratch.Has("t\xE9"));
}

TEST_F(Files, InfileReadsLinesWithoutTheirEnds) {
  const std::string longLine(600, 'q');
  const std::string path = scratch.Write("lines", "one\r\ntwo\r\n" + longLine + "\nlast");
  const int32_t file = dll::KrtOpen(path, kRead);
  ASSERT_EQ(file, 3);
  EXPECT_EQ(dll::KrtLof(file), static_cast<int32_t>(10 + 601 + 4));
  EXPECT_EQ(dll::KrtInfile(file).view(), "one");
  EXPECT_EQ(dll::KrtPof(file), 5);
  EXPECT_EQ(dll::KrtInfile(file).view(), "two");
  EXPECT_EQ(dll::KrtEof(file), 0);
  EXPECT_EQ(dll::KrtInfile(file).view(), longLine);
  EXPECT_EQ(dll::KrtInfile(file).view(), "last");
  EXPECT_EQ(dll::KrtEof(file), -1);
  EXPECT_TRUE(dll::KrtInfile(file).empty());
  EXPECT_EQ(dll::KrtSeek(file, 4), 4);
  EXPECT_EQ(dll::KrtInfile(file).view(), "");  // the line feed of the first line
  EXPECT_EQ(dll::KrtInfile(file).view(), "two");
}

// Past 4 GB the file pointer's low word starts again at 0, but lines and the end are found where the pointer is.
TEST_F(Files, InfileAndEofWorkBeyondFourGigabytes) {
  constexpr int64_t kFourGigabytes = int64_t{1} << 32;
  const int32_t file = dll::KrtOpen(scratch.Path("large"), kReadWriteCreate);
  ASSERT_GE(file, 3);
  uint32_t handle = 0;
  dll::KstFileToSystemFile(file, handle);
  const auto moveTo = [&](int64_t position) {
    LARGE_INTEGER to;
    to.QuadPart = position;
    return SetFilePointerEx(reinterpret_cast<HANDLE>(handle), to, nullptr, FILE_BEGIN);
  };
  // The file is sparse: only its last bytes are written.
  ASSERT_TRUE(moveTo(kFourGigabytes - 3));
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(reinterpret_cast<HANDLE>(handle), "x\ny\nz\n", 6, &written, nullptr));
  ASSERT_TRUE(moveTo(kFourGigabytes - 3));
  EXPECT_EQ(dll::KrtInfile(file).view(), "x");
  EXPECT_EQ(dll::KrtInfile(file).view(), "y");
  EXPECT_EQ(dll::KrtEof(file), 0);
  EXPECT_EQ(dll::KrtInfile(file).view(), "z");
  EXPECT_EQ(dll::KrtEof(file), -1);
  ASSERT_TRUE(moveTo(10));
  EXPECT_EQ(dll::KrtEof(file), 0) << "10 bytes into a file that holds 4 GB";
  EXPECT_EQ(dll::KrtClose(file), 0);
}

TEST_F(Files, WriteThenReadBack) {
  const int32_t file = dll::KrtOpen(scratch.Path("data"), kReadWriteCreate);
  const char text[] = "hello";
  uint32_t count = 0;
  EXPECT_EQ(dll::KrtWriteFile(file, reinterpret_cast<uint32_t>(text), 5, reinterpret_cast<uint32_t>(&count), 0), 0);
  EXPECT_EQ(count, 5u);
  EXPECT_EQ(dll::KrtSeek(file, 1), 1);
  char buffer[8] = {};
  EXPECT_EQ(dll::KrtReadFile(file, reinterpret_cast<uint32_t>(buffer), 8, reinterpret_cast<uint32_t>(&count), 0), 0);
  EXPECT_EQ(count, 4u);
  EXPECT_STREQ(buffer, "ello");
}

using Transfer = int32_t (*)(int32_t file, void* object);
using Block = int32_t (*)(int32_t file, uint32_t address, uint32_t count);
using Open = int32_t (*)(char* name, int32_t mode);

bool InUse(const void* object) { return HeaderOf(object).previous & 0x80000000u; }

TEST_F(Files, ReadAndWriteTransferStringsArraysAndScalars) {
  const auto writeObject = reinterpret_cast<Transfer>(EntryPoint("%_WriteString"));
  const auto readObject = reinterpret_cast<Transfer>(EntryPoint("%_ReadArray"));
  const auto readBlock = reinterpret_cast<Block>(EntryPoint("%_Read"));
  const auto openTemporary = reinterpret_cast<Open>(EntryPoint("%_open.s"));
  char* const name = String(scratch.Path("transfer")).release();
  const int32_t file = openTemporary(name, kReadWriteCreate);
  ASSERT_EQ(file, 3);
  EXPECT_FALSE(InUse(name));

  StringArray written = StringArray::From(std::vector<std::string>{"ab", "", "cde"});
  EXPECT_EQ(writeObject(file, written.data()), 0);
  String tail("fghi");
  EXPECT_EQ(writeObject(file, tail.data()), 0);
  EXPECT_EQ(writeObject(file, nullptr), 0);
  EXPECT_EQ(dll::KrtLof(file), 9);

  dll::KrtSeek(file, 0);
  // READ fills a string's existing characters, so the receiving strings give the lengths.
  StringArray read = StringArray::From(std::vector<std::string>{"..", "", "..."});
  EXPECT_EQ(readObject(file, read.data()), 0);
  EXPECT_EQ(read[0].view(), "ab");
  EXPECT_EQ(read[2].view(), "cde");
  uint32_t word = 0;
  EXPECT_EQ(readBlock(file, reinterpret_cast<uint32_t>(&word), 4), 0);
  EXPECT_EQ(word, 0x69686766u);  // "fghi"
}

TEST_F(Files, LocksRefuseOverlapsAndUnlockOnlyTheirExactRange) {
  const int32_t file = dll::KrtOpen(scratch.Path("locked"), kReadWriteCreate);
  EXPECT_EQ(dll::KstUnlockFileSection(file, 0, 0, 100), -1);
  EXPECT_EQ(Error(), 0x2539);  // nothing was ever locked in this file
  EXPECT_EQ(dll::KstLockFileSection(file, 0, 0, 100), 0);
  EXPECT_EQ(dll::KstLockFileSection(file, 0, 50, 100), -1);
  EXPECT_EQ(Error(), 0x234C);
  EXPECT_EQ(dll::KstUnlockFileSection(file, 0, 0, 99), -1);
  EXPECT_EQ(dll::KstUnlockFileSection(file, 0, 0, 100), 0);
  EXPECT_EQ(dll::KstUnlockFileSection(file, 0, 0, 100), -1);
  EXPECT_EQ(Error(), 0x234C);
  EXPECT_EQ(dll::KstLockFileSection(file, 0, 50, 100), 0);
  EXPECT_EQ(dll::KstLockFileSection(2, 0, 0, 1), -1);
  EXPECT_EQ(Error(), 0x030A);
  EXPECT_EQ(dll::KstLockFileSection(file, 0, -1, 1), -1);
  EXPECT_EQ(Error(), 0x2352);
  EXPECT_EQ(dll::KrtClose(file), 0);  // releases the lock that is left
}

// A range whose end lies beyond the largest offset runs to that offset, as a length of 0 does.
TEST_F(Files, LocksThatRunPastTheLargestOffsetStopThere) {
  const int32_t file = dll::KrtOpen(scratch.Path("locked far"), kReadWriteCreate);
  EXPECT_EQ(dll::KstLockFileSection(file, 0, 100, INT64_MAX), 0);
  ClearError();
  EXPECT_EQ(dll::KstLockFileSection(file, 0, 200, 10), -1);
  EXPECT_EQ(Error(), 0x234C);
  EXPECT_EQ(dll::KstLockFileSection(file, 0, 0, 100), 0);
  EXPECT_EQ(dll::KstUnlockFileSection(file, 0, 100, INT64_MAX), 0);
  EXPECT_EQ(dll::KstLockFileSection(file, 0, 200, 10), 0);
  EXPECT_EQ(dll::KrtClose(file), 0);
}

TEST(PathString, NormalForms) {
  SetEnvironmentVariableA("KVR_TEST_FOLDER", "C:\\k");
  const struct {
    const char *path, *expected;
  } cases[] = {
      {"a/b/./c/../d", R"(a\b\d)"},
      {" \"name.txt|x", "name.txt"},
      {R"($KVR_TEST_FOLDER\x)", R"(C:\k\x)"},
      {R"($(KVR_TEST_FOLDER)y)", R"(C:\ky)"},
      {R"($KVR_UNSET_NAME\x)", R"($KVR_UNSET_NAME\x)"},
      {R"(..\..\x)", R"(..\..\x)"},
      {R"(.\..\x)", R"(..\x)"},
      {R"(C:\..\x)", R"(C:\x)"},
      {R"(\\server\share\..\f)", R"(\\server\share\f)"},
      {R"(\\.\COM1)", R"(\\.\COM1)"},
      {R"(a\\b)", R"(a\b)"},
      {"", ""},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(dll::KstPathString(path).view(), expected) << path;
}

TEST(Environment, ValuesOfAnyLength) {
  String value("old");
  EXPECT_EQ(dll::KstGetEnvironmentVariable("KVR_UNSET_NAME", value), 0);
  EXPECT_TRUE(value.empty());
  EXPECT_EQ(dll::KstGetEnvironmentVariable("", value), -1);
  const std::string longValue(5000, 'v');
  SetEnvironmentVariableA("KVR_TEST_LONG", longValue.c_str());
  EXPECT_EQ(dll::KstGetEnvironmentVariable("KVR_TEST_LONG", value), 0);
  EXPECT_EQ(value.view(), longValue);
}

TEST(Libraries, LoadOnceAndFreeByName) {
  // One that nothing else here loads, so that freeing it unloads it.
  ASSERT_EQ(GetModuleHandleA("wldap32.dll"), nullptr);
  const uint32_t first = dll::KrtKstLoadLibrary("wldap32.dll");
  ASSERT_NE(first, 0u);
  EXPECT_EQ(dll::KrtKstLoadLibrary("\"wldap32.dll\""), first);
  EXPECT_EQ(dll::KrtKstLoadLibrary("no-such-library.dll"), 0u);
  EXPECT_EQ(dll::KrtKstLoadLibrary(""), 0u);
  EXPECT_EQ(dll::KrtKstFreeLibrary("WLDAP32.DLL", 0), 0);
  EXPECT_NE(GetModuleHandleA("wldap32.dll"), nullptr);
  EXPECT_EQ(dll::KrtKstFreeLibrary("wldap32.dll", 0), 0);
  EXPECT_EQ(GetModuleHandleA("wldap32.dll"), nullptr);
}

TEST(Shell, WaitsForTheExitCodeOrGivesTheProcessId) {
  EXPECT_EQ(dll::KrtShell("cmd /c exit 3"), 3);
  EXPECT_GT(dll::KrtShell(" :cmd /c exit 3"), 0);
  EXPECT_EQ(dll::KrtShell("   "), 0);
  EXPECT_EQ(dll::KrtShell("no-such-program-here.exe"), -1);
  EXPECT_EQ(dll::KrtShell(":no-such-program-here.exe"), 0);
}

}  // namespace
}  // namespace kvr
