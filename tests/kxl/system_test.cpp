// Paths, system information, dates and random numbers through the real DLL.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kxl/imports.h"
#include "runtime/client/errors.h"
#include "tests/harness/scratch.h"

namespace kxl {
namespace {

// Calls the library's exported functions through the dll imports and compares statuses, output
// arguments and error codes with fixed values or with what Windows reports for the same thing. A
// call usually answers 0 for success and -1 for a refusal and fills reference arguments, so a test
// checks the status first and the outputs after it. Much of the state belongs to the whole
// process: current directory, PATH, stored arguments, random sequence, log file. Some tests put
// that state back, while others count on being the first to use it, so reordering or repeating
// them can change results.
std::vector<std::string> Texts(const StringArray& array) { return {array.begin(), array.end()}; }

TEST(Paths, TakeNamesApart) {
  const struct {
    std::string_view path, dir, parent, file, base, extension;
  } cases[] = {
      {R"(C:\a\b.txt)", R"(C:\a)", "a", "b.txt", "b", ".txt"},
      {"b.txt", "", "", "b.txt", "b", ".txt"},
      {R"(C:\b.txt)", "C:", "C:", "b.txt", "b", ".txt"},
      {R"(a.b\c)", "a.b", "a.b", "c", "c", ""},
      {".profile", "", "", ".profile", "", ".profile"},
      {R"(C:\dir\)", R"(C:\dir)", "dir", "", "", ""},
      {"  x/y.k \t", "x", "x", "y.k", "y", ".k"},
      {"\xE9t\xE9.k", "", "", "\xE9t\xE9.k", "\xE9t\xE9", ".k"},
  };
  for (const auto& c : cases) {
    String dir, parent, file, base, extension;
    EXPECT_EQ(dll::KstDecomposePathname(c.path, dir, parent, file, base, extension), 0);
    EXPECT_EQ(std::vector<std::string_view>({dir, parent, file, base, extension}),
              std::vector<std::string_view>({c.dir, c.parent, c.file, c.base, c.extension}))
        << c.path;
  }
  // In this function -1 means yes and 0 means no, unlike the status codes elsewhere. A drive alone
  // is not enough: C:x depends on the current directory of drive C, so it counts as relative.
  for (const std::string_view path : {R"(\x)", "/x", R"(C:\x)", "C:/x"}) EXPECT_EQ(dll::KstIsAbsolutePath(path), -1);
  for (const std::string_view path : {"C:", "C:x", R"(x\y)", ""}) EXPECT_EQ(dll::KstIsAbsolutePath(path), 0);
}

// TearDown runs before the members are destroyed, so the process has left the scratch folder by
// the time scratch_ goes. Windows does not remove a folder that is still a current directory.
class Folders : public testing::Test {
 protected:
  void SetUp() override { GetCurrentDirectoryA(MAX_PATH, before_); }
  void TearDown() override { SetCurrentDirectoryA(before_); }

  test::Scratch scratch_;
  char before_[MAX_PATH];
};

TEST_F(Folders, ChangeAndReadTheCurrentDirectory) {
  const std::string here = scratch_.Write("sub\\x.txt", "x");
  // The blanks around the path must be trimmed by the function, since the later reading has to
  // equal the plain path.
  EXPECT_EQ(dll::KstSetCurrentDirectory("  " + scratch_.Path("sub") + " "), 0);
  String current;
  EXPECT_EQ(dll::KstGetCurrentDirectory(current), 0);
  EXPECT_EQ(current.view(), scratch_.Path("sub"));
  EXPECT_EQ(dll::KstChangeDirectory(""), 0);
  EXPECT_EQ(dll::KstChangeDirectory("C:\\"), 0);
  EXPECT_EQ(dll::KstGetCurrentDirectory(current), 0);
  EXPECT_EQ(current.view(), "C:") << "a root reads without its backslash";
  EXPECT_EQ(dll::KstChangeDirectory(scratch_.Path("none")), -1);

  String absolute;
  EXPECT_EQ(dll::KstChangeDirectory(scratch_.folder()), 0);
  EXPECT_EQ(dll::KstPathToAbsolutePath("sub\\x.txt", absolute), 0);
  EXPECT_EQ(absolute.view(), here);
  // The filler shrinks as the scratch path grows, keeping the one long component under 255
  // characters while the whole name exceeds 255. With a scratch path of 40 characters there are
  // 230 letters, and the full name is 40 + 1 + 4 + 230 + 2 = 277. Nothing is created under that
  // name, so resolving it cannot depend on the file existing.
  const std::string deep = "sub\\" + std::string(240 - scratch_.folder().size() / 4, 'd') + "\\f";
  EXPECT_EQ(dll::KstPathToAbsolutePath(deep, absolute), 0) << "a full name longer than 255 bytes";
  EXPECT_EQ(absolute.view(), scratch_.Path(deep));
}

TEST_F(Folders, FindComponentsAndGuessNames) {
  const std::string source = scratch_.Write("src\\main.k", "x");
  String dirPath, drive, dirPart, file;
  int32_t attributes = 0;
  EXPECT_EQ(dll::KstGetPathComponents(source, dirPath, drive, dirPart, file, attributes), 0);
  EXPECT_EQ(dirPath.view(), scratch_.Path("src\\"));
  EXPECT_EQ(drive.view(), scratch_.folder().substr(0, 2));
  // The drive and the folder part must join into the full folder path with nothing lost or doubled
  // between them.
  EXPECT_EQ(std::string(drive.view()) + std::string(dirPart.view()), dirPath.view());
  EXPECT_EQ(file.view(), "main.k");
  // The path has no trailing backslash, yet src comes back as the folder and not as a file name,
  // because it exists as a directory. The attributes confirm it with the directory bit, 0x10.
  EXPECT_EQ(dll::KstGetPathComponents(scratch_.Path("src"), dirPath, drive, dirPart, file, attributes), 0);
  EXPECT_EQ(dirPath.view(), scratch_.Path("src\\"));
  EXPECT_TRUE(file.empty());
  EXPECT_TRUE(attributes & 0x10);

  String guess;
  // The first argument is a hint. If it names a file, the new name replaces the last component, so
  // src\main.k with lib.k gives src\lib.k; if it names a folder, the new name is appended. A name
  // that is already absolute ignores the hint.
  EXPECT_EQ(dll::KstGuessFilename(source, "lib.k", guess, attributes), 0);
  EXPECT_EQ(guess.view(), scratch_.Path("src\\lib.k"));
  EXPECT_EQ(attributes, 128) << "missing, but in an existing folder";
  EXPECT_EQ(dll::KstGuessFilename(scratch_.Path("src"), "main.k", guess, attributes), 0);
  EXPECT_EQ(guess.view(), source);
  EXPECT_NE(attributes, 0);
  EXPECT_EQ(dll::KstGuessFilename(source, "C:\\elsewhere\\y.k", guess, attributes), 0);
  EXPECT_EQ(guess.view(), "C:\\elsewhere\\y.k");
}

TEST(System, SplitsThePathVariable) {
  // Windows limits an environment variable to 32767 characters, so this buffer holds any PATH with
  // its terminating null.
  char saved[32768];
  const DWORD length = GetEnvironmentVariableA("PATH", saved, sizeof saved);
  // An empty piece between two semicolons is kept as an empty string, but the final semicolon adds
  // no entry: three results, not four.
  SetEnvironmentVariableA("PATH", "a;;b;");
  StringArray dirs;
  EXPECT_EQ(dll::KstGetExecutionPathArray(dirs), 0);
  EXPECT_EQ(Texts(dirs), (std::vector<std::string>{"a", "", "b"}));
  // A length of zero means there was no value to save, and passing null then deletes the variable
  // rather than leaving the test's own value behind.
  SetEnvironmentVariableA("PATH", length ? saved : nullptr);
}

TEST(System, OverridesTheArguments) {
  String line;
  EXPECT_EQ(dll::KstGetCommandLine(line), 0);
  EXPECT_EQ(line.view(), GetCommandLineA());

  // The count works both ways: on entry it selects the source, on return it holds the number of
  // arguments. Zero reads the stored list if there is one and the real command line otherwise, so
  // this part must run before any list is stored in the process.
  int32_t count = 0;
  StringArray args;
  EXPECT_EQ(dll::KstGetCommandLineArguments(count, args), 0);
  ASSERT_GE(count, 1);
  EXPECT_NE(args[0].view().find("kxl_test"), std::string_view::npos);

  // The stated count of 5 exceeds the three strings given, and the later reading returns 3: the
  // array's size limits the count.
  EXPECT_EQ(dll::KstSetCommandLineArguments(5, StringArray::From(std::vector<std::string_view>{"x", "y", "z"})), 0);
  count = 0;
  EXPECT_EQ(dll::KstGetCommandLineArguments(count, args), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(Texts(args), (std::vector<std::string>{"x", "y", "z"}));
  count = -1;
  EXPECT_EQ(dll::KstGetCommandLineArguments(count, args), 0);
  EXPECT_NE(args[0].view(), "x") << "a negative mode reads the real command line";
  count = 0;
  dll::KstGetCommandLineArguments(count, args);
  EXPECT_EQ(count, 3) << "and leaves the stored list";
}

TEST(System, SetsAndListsTheEnvironment) {
  EXPECT_EQ(dll::KstSetEnvironmentVariable("KXL_PROBE", "one\ntwo"), 0);
  int32_t count = 0;
  StringArray entries;
  EXPECT_EQ(dll::KstGetEnvironmentVariables(count, entries), 0);
  EXPECT_EQ(count, static_cast<int32_t>(entries.size()));
  const std::vector<std::string> listed = Texts(entries);
  EXPECT_NE(std::ranges::find(listed, "KXL_PROBE=one\ntwo"), listed.end()) << "a line feed stays in its value";
  // An empty value removes the variable, so the next listing must have no entry for it at all, not
  // one that ends at the equals sign.
  EXPECT_EQ(dll::KstSetEnvironmentVariable("KXL_PROBE", ""), 0);
  dll::KstGetEnvironmentVariables(count, entries);
  for (const std::string& entry : Texts(entries)) EXPECT_FALSE(entry.starts_with("KXL_PROBE="));
  EXPECT_EQ(dll::KstSetEnvironmentVariable("", "x"), -1);
}

TEST(System, NamesTheMachine) {
  String name;
  EXPECT_EQ(dll::KstGetOSName(name), 0);
  // The expected prefix ties this test to running under Wine.
  EXPECT_TRUE(name.view().starts_with("Wine")) << name.view();
  int32_t major = 0, minor = 0, platformId = 0;
  String version, platform;
  EXPECT_EQ(dll::KstGetOSVersion(major, minor, platformId, version, platform), 0);
  EXPECT_EQ(version.view(), std::to_string(major) + "." + std::to_string(minor));
  EXPECT_EQ(platformId, 2);
  EXPECT_EQ(platform.view(), "NT");

  String vendor;
  int32_t family = 0, model = 0, brand = 0;
  const int32_t code = dll::KstGetCPUName(vendor, family, model, brand);
  EXPECT_EQ(vendor.size(), 12u);
  // The code has the form 486, 586 or 686: the last two digits are fixed and the leading part
  // varies with the processor.
  EXPECT_EQ(code % 100, 86);
  EXPECT_GE(code, 486);

  int64_t endian = 0;
  EXPECT_EQ(dll::KstGetEndian(endian), 0);
  // The value is what a little-endian processor reads from eight bytes stored in memory as 0, 1, 2
  // up to 7; the first byte lands in the lowest place.
  EXPECT_EQ(endian, 0x0706050403020100);
  EXPECT_EQ(dll::KstGetEndianName(name), 0);
  EXPECT_EQ(name.view(), "LittleEndian");
  EXPECT_TRUE(dll::KstGetProgramFileName().view().ends_with("kxl_test.exe"));
  EXPECT_EQ(dll::KxlVersion().view(), "0.024");
}

TEST(System, CountsAndSleepsMilliseconds) {
  int32_t first = 0, later = 0;
  EXPECT_EQ(dll::KstGetSystemTime(first), 0);
  // The count starts near zero at its first use rather than at system start. The limit of 20
  // therefore holds only while no earlier test has read this clock.
  EXPECT_GE(first, 0);
  EXPECT_LE(first, 20);
  EXPECT_EQ(dll::KstSleep(30), 0);
  EXPECT_EQ(dll::KstGetSystemTime(later), 0);
  EXPECT_GE(later - first, 30);
  EXPECT_EQ(dll::KstSleep(-5), 0);
}

TEST(Dates, ConvertFileTimes) {
  // The time fields start at 9 so that the zeros expected below prove that the function wrote
  // them.
  int32_t year = 0, month = 0, day = 0, hour = 9, minute = 9, second = 9, nanos = 9;
  EXPECT_EQ(dll::KstFileTimeToDateAndTime(0, year, month, day, hour, minute, second, nanos), 0);
  EXPECT_EQ(std::vector<int32_t>({year, month, day, hour, minute, second, nanos}),
            std::vector<int32_t>({1601, 1, 1, 0, 0, 0, 0}));
  int64_t fileTime = -1;
  EXPECT_EQ(dll::KstDateAndTimeToFileTime(1601, 1, 1, 0, 0, 0, 0, fileTime), 0);
  EXPECT_EQ(fileTime, 0);
  // A file time counts 100 ns ticks, 10000 to the millisecond. The 1999999 ns are cut to 1 ms,
  // which gives the final 0010000; rounding up would give 0020000. Converting back therefore
  // yields 1000000 ns.
  EXPECT_EQ(dll::KstDateAndTimeToFileTime(2024, 3, 7, 14, 5, 9, 1'999'999, fileTime), 0);
  EXPECT_EQ(fileTime, 133542939090010000) << "only whole milliseconds survive";
  EXPECT_EQ(dll::KstFileTimeToDateAndTime(fileTime, year, month, day, hour, minute, second, nanos), 0);
  EXPECT_EQ(nanos, 1'000'000);

  fileTime = 77;
  EXPECT_EQ(dll::KstDateAndTimeToFileTime(2024, 13, 7, 0, 0, 0, 0, fileTime), -1);
  EXPECT_EQ(fileTime, 77);
  EXPECT_NE(kvr::CurrentError(), 0);
  EXPECT_EQ(dll::KstSetDateAndTime(2024, 13, 40, 0, 99, 0, 0, 0), -1) << "never set a valid time here";
}

// A day that its month lacks is refused, never moved on to the next month, and so is a time past the last file time.
TEST(Dates, RefuseDaysThatDoNotExist) {
  // A fileTime of -1 marks a row that must be refused. 2000 is a leap year because 400 divides it,
  // while 1900 and 2100 are not. A signed 64-bit tick count from 1601 runs out in September 30828,
  // so the last day of that year has no file time.
  const struct {
    int32_t year, month, day, hour;
    int64_t fileTime;
  } cases[] = {
      {2024, 2, 29, 0, 133536384000000000},
      {2000, 2, 29, 0, 125962560000000000},
      {2023, 2, 29, 0, -1},
      {1900, 2, 29, 0, -1},
      {2100, 2, 29, 0, -1},
      {2023, 4, 31, 0, -1},
      {2023, 12, 31, 23, 133485372000000000},
      {30828, 12, 31, 0, -1},
  };
  for (const auto& c : cases) {
    int64_t fileTime = 77;
    // Clearing the error first ensures that the code checked below comes from this call and not
    // from an earlier row.
    kvr::ExchangeError(0);
    const int32_t result = dll::KstDateAndTimeToFileTime(c.year, c.month, c.day, c.hour, 0, 0, 0, fileTime);
    EXPECT_EQ(result, c.fileTime < 0 ? -1 : 0) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(fileTime, c.fileTime < 0 ? 77 : c.fileTime) << c.year << "-" << c.month << "-" << c.day;
    if (c.fileTime < 0) {
      // The Windows error code sits in the upper 16 bits: 87 becomes 87 * 65536 = 5701632.
      EXPECT_EQ(kvr::CurrentError(), ERROR_INVALID_PARAMETER << 16) << c.year << "-" << c.month;
    }
  }
  EXPECT_EQ(dll::KstSetDateAndTime(2023, 2, 29, 0, 0, 0, 0, 0), -1);
}

TEST(Dates, ReadTheClockInUtc) {
  SYSTEMTIME before;
  GetSystemTime(&before);
  int32_t year, month, day, weekday, hour, minute, second, nanos;
  EXPECT_EQ(dll::KstGetDateAndTime(year, month, day, weekday, hour, minute, second, nanos), 0);
  EXPECT_EQ(year, before.wYear);
  EXPECT_EQ(weekday, before.wDayOfWeek);
  // The clock may pass a full hour between the two readings. Adding 23 modulo 24 steps back one
  // hour, and also handles midnight: hour 0 gives 23.
  EXPECT_TRUE(hour == before.wHour || (hour + 23) % 24 == before.wHour) << "the same hour, or the next one";
  EXPECT_EQ(nanos % 1'000'000, 0);
}

TEST(Dates, FormatTheClock) {
  int32_t year, month, day, weekday, hour, minute, second, nanos;
  EXPECT_EQ(dll::KstGetLocalDateAndTime(year, month, day, weekday, hour, minute, second, nanos), 0);
  EXPECT_GE(year, 2024);
  EXPECT_EQ(nanos % 1'000'000, 0);
  String date(std::string_view("kept")), time;
  // A layout of -1 skips that output and leaves the caller's string alone, so only the time is
  // written.
  EXPECT_EQ(dll::KstGetDateAndTimeFormatted(0, -1, date, 5, time), 0);
  EXPECT_EQ(date.view(), "kept");
  EXPECT_EQ(time.size(), 8u);
  EXPECT_EQ(dll::KstGetDateAndTimeFormatted(2, 13, date, 10, time), 0);
  EXPECT_EQ(date.size(), 10u);
  EXPECT_EQ(date.view()[4], '-');
  EXPECT_TRUE(time.view().ends_with(" GMT")) << "layout 10 is layout 0";
}

TEST(Random, RepeatsSeededSequences) {
  uint32_t seed = 1;
  EXPECT_EQ(dll::KstRandomSeed(seed), 0);
  EXPECT_EQ(dll::KstRandom(), 2898084712u);
  EXPECT_EQ(dll::KstRandom(), 2119240515u);
  EXPECT_EQ(dll::KstRandom(), 956284356u);
  // Seeding again with the same value restarts the sequence, so the first number must return. The
  // exact numbers pin the generator itself: another algorithm would break programs that rely on
  // repeatable sequences.
  dll::KstRandomSeed(seed);
  EXPECT_EQ(dll::KstRandom(), 2898084712u);

  // A seed of 0 asks the function to pick one and write it back, which lets the caller replay the
  // sequence later.
  seed = 0;
  EXPECT_EQ(dll::KstRandomSeed(seed), 0);
  EXPECT_NE(seed, 0u);
  EXPECT_NE(dll::KstRandomCreateSeed(), 0u);
  for (int i = 0; i < 200; ++i) {
    const double uniform = dll::KstRandomUniform();
    EXPECT_TRUE(uniform >= 0 && uniform <= 1);
    // The bounds are given in reverse order on purpose; the functions must accept them either way
    // and include both ends.
    const int32_t range = dll::KstRandomRange(10, 1);
    EXPECT_TRUE(range >= 1 && range <= 10);
    const double real = dll::KstRandomRangeF(2.0, -2.0);
    EXPECT_TRUE(real >= -2 && real <= 2);
    EXPECT_LE(dll::KstRandomRGB(), 16777215u);
    // Alpha fills the top byte, so 255 gives at least 0xFF000000, or 4278190080. The RGB form
    // leaves that byte zero and stays at or below 0xFFFFFF.
    EXPECT_GE(dll::KstRandomARGB(255), 4278190080u);
  }
  EXPECT_EQ(dll::KstRandomRange(5, 5), 5);
  EXPECT_EQ(dll::KstRandomRangeF(1.5, 1.5), 1.5);
}

TEST(Log, StartsAfreshThenAppends) {
  test::Scratch scratch;
  const std::string first = scratch.Path("first.log"), second = scratch.Write("second.log", "kept\n");
  scratch.Write("first.log", "from an earlier run\n");
  // This has to be the first log call of the process, since that call alone empties its file. Mode
  // 0 puts the date and time before the text, mode 1 writes the bare text.
  EXPECT_EQ(dll::KstLog("a", 0, first), 0);
  EXPECT_EQ(dll::KstLog("b", 1, first), 0);
  EXPECT_EQ(dll::KstLog("c", 1, second), 0);
  const std::string log = scratch.Read("first.log");
  // The stamp takes 20 bytes: 10 for the date, two spaces and 8 for the time. Two more spaces, a,
  // b and two line feeds make 26. The size is asserted first because substr throws when it starts
  // past the end.
  ASSERT_EQ(log.size(), 26u) << log;
  EXPECT_EQ(log.substr(4, 1) + log.substr(7, 1) + log.substr(10, 2) + log.substr(14, 1) + log.substr(17, 1), "--  ::");
  EXPECT_EQ(log.substr(20), "  a\nb\n");
  EXPECT_EQ(scratch.Read("second.log"), "kept\nc\n") << "only the first line of a process cuts its file";
}

TEST(Call, FindsFunctionsByName) {
  const uint32_t before = GetTickCount();
  const auto ticks = static_cast<uint32_t>(dll::KstCall("GetTickCount", "", {}));
  EXPECT_GE(ticks, before);
  EXPECT_LE(ticks - before, 1000u);
  char buffer[8] = {};
  // Each argument is one 32-bit word, so pointers are passed as integers, which loses nothing in a
  // 32-bit process. The last word, 8, is the size of the buffer.
  const Array<int32_t> args =
      Array<int32_t>::From(std::vector<int32_t>{static_cast<int32_t>(reinterpret_cast<uintptr_t>("KXL_CALL_PROBE")),
                                                static_cast<int32_t>(reinterpret_cast<uintptr_t>(buffer)), 8});
  SetEnvironmentVariableA("KXL_CALL_PROBE", "found");
  EXPECT_EQ(dll::KstCall(" GetEnvironmentVariable ", "kernel32", args), 5) << "the A form, trimmed name";
  EXPECT_STREQ(buffer, "found");
  // The C runtime's strlen does not remove its argument from the stack, unlike the Windows
  // functions above, so the call must restore the stack itself. The probe name has 14 characters.
  EXPECT_EQ(dll::KstCall("strlen", "msvcrt.dll", Array<int32_t>::From(std::vector<int32_t>{args[0]})), 14)
      << "a function that leaves its arguments to the caller";
  // A failed lookup returns 0 rather than raising, so the caller cannot tell it from a function
  // that returned 0.
  EXPECT_EQ(dll::KstCall("NoSuchFunction", "", {}), 0);
  EXPECT_EQ(dll::KstCall("GetTickCount", "no_such_library.dll", {}), 0);
  EXPECT_EQ(dll::KstCall("", "", {}), 0);
  EXPECT_EQ(dll::KstCall("GetTickCount", "", Array<int16_t>(2)), 0) << "arguments are 32-bit words";
}

TEST(Words, KeepSigns) {
  // The parentheses around the names stop the windows.h macros from expanding, so the library's
  // functions are called. Each half is sign-extended: 0xFFFF becomes -1, not 65535.
  EXPECT_EQ((dll::HIWORD)(-65536), -1);
  EXPECT_EQ((dll::LOWORD)(0x1FFFF), -1);
  // Combining 0x10000 with an unmasked 0xFFFFFFFF gives -1; a masked low half would give 0x1FFFF.
  EXPECT_EQ((dll::MAKELONG)(-1, 1), -1) << "the low half is not masked";
  EXPECT_EQ((dll::RGB)(1, 2, 3), 0x030201);
  // A colour part above 255 is clamped; keeping only its low byte would give 44.
  EXPECT_EQ((dll::RGB)(300, 0, 0), 255);
}

}  // namespace
}  // namespace kxl
