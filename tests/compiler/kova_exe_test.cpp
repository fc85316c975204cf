// The real kova.exe, as the editor and a person start it.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "base/ascii.h"
#include "base/file.h"
#include "base/path.h"
#include "base/process.h"
#include "tests/harness/scratch.h"

namespace {

constexpr std::string_view kGood =
    "CONSOLE\r\nDECLARE FUNCTION Entry ()\r\nFUNCTION Entry ()\r\n  PRINT 7\r\nEND FUNCTION\r\n";

// An install folder of the compiler's own in the scratch folder, with the real one's include and templates;
// KVRDIR points at it while it lives.
class InstallFolder {
 public:
  explicit InstallFolder(const test::Scratch& scratch) : previous_(test::InstallPath("")) {
    std::filesystem::create_directories(scratch.Path("install\\bin"));
    for (const char* part : {"include", "templates"}) {
      std::filesystem::copy(test::InstallPath(part), scratch.Path(base::Concat("install\\", part)),
                            std::filesystem::copy_options::recursive);
    }
    SetEnvironmentVariableA("KVRDIR", scratch.Path("install").c_str());
  }
  ~InstallFolder() { SetEnvironmentVariableA("KVRDIR", previous_.c_str()); }

 private:
  std::string previous_;
};

TEST(KovaExe, PrintsItsUsageAndVersions) {
  const test::Scratch folder;
  const test::Outcome usage = folder.Run("kova");
  EXPECT_EQ(usage.exitCode, 0u);
  EXPECT_TRUE(usage.output.starts_with("Kova for Windows\nUsage:  kova [filename] [options]\n")) << usage.output;
  EXPECT_TRUE(usage.output.ends_with("usage message\n\nPress ENTER to exit >")) << usage.output;

  const std::string versions = folder.Run("kova /V -conoff").output;
  EXPECT_TRUE(versions.starts_with("\nVersions:\n  Compiler     0.0018\n  Libraries:\n    Kst        ")) << versions;
}

// A TAB or a quoted blank ends the command line, and a backslash before a quote is an ordinary character.
TEST(KovaExe, SplitsItsCommandLineAsKovaProgramsDo) {
  const test::Scratch folder;
  for (const char* line : {"kova -conoff -bc\t-lib", "kova -conoff -bc \" \" -lib"}) {
    const std::string output = folder.Run(line).output;
    EXPECT_TRUE(base::Contains(output, "> Bounds checking on.")) << line;
    EXPECT_FALSE(base::Contains(output, "library")) << output;
  }
  folder.Write("sub\\good.k", "DECLARE FUNCTION Entry ()\r\nFUNCTION Entry ()\r\nEND FUNCTION\r\n");
  EXPECT_EQ(folder.Run(R"(kova "sub\"good -conoff)").exitCode, 0u);
}

TEST(KovaExe, ReportsEachErrorAndEndsWithTheirNumber) {
  const struct {
    const char *line, *report;
  } faults[] = {{"  x = \"text\"", "(3): Type Mismatch(3)"}, {"\tTHEN", "(4): Syntax Error(2)"},
                {"  Unknown (1)", "(5): Undeclared(3)"},     {"  SLONG late", "(6): Too Late(3)"},
                {"  y = $$Nothing", "(7): Undefined(7)"},    {"  LOOP", "(8): Nesting Error(3)"}};
  std::string source = "DECLARE FUNCTION Entry ()\r\nFUNCTION Entry ()\r\n", expected;
  for (const auto& [line, report] : faults) {
    source += base::Concat(line, "\r\n");
    expected += base::Concat("sub dir\\bad.k", report, '\n');
  }
  const test::Scratch folder;
  folder.Write("sub dir\\bad.k", source + "END FUNCTION\r\nEND FUNCTION\r\n");
  const test::Outcome outcome = folder.Run(R"(kova "sub dir\bad" -conoff)");
  EXPECT_EQ(outcome.output.substr(0, expected.size()), expected);
  EXPECT_GE(outcome.exitCode, std::size(faults));
  EXPECT_TRUE(outcome.output.ends_with("***** ERRORS =  " + std::to_string(outcome.exitCode) + " *****\n"));

  EXPECT_TRUE(folder.Run("kova absent.k -conoff").output.starts_with("absent.k: File Nonexistent. Exiting.\n"));
  std::filesystem::create_directories(folder.Path("folder.k"));
  EXPECT_TRUE(folder.Run("kova folder.k -conoff").output.starts_with("folder.k: File Nonexistent. Exiting.\n"));
}

// After a failed compile neither the makefile nor the batch file makes a program, and each says why.
TEST(KovaExe, BuildsNoProgramFromAFailedCompile) {
  const test::Scratch folder;
  folder.Write("fail.k",
               "CONSOLE\r\nDECLARE FUNCTION Entry ()\r\nFUNCTION Entry ()\r\n  PRINT 1\r\n  THEN\r\nEND FUNCTION\r\n");
  EXPECT_EQ(folder.Run("kova fail.k -conoff").exitCode, 1u);
  for (const char* build : {"kmake -f fail.mak", "cmd /c fail.bat"}) {
    const test::Outcome outcome = folder.Run(build);
    EXPECT_NE(outcome.exitCode, 0u) << build;
    EXPECT_TRUE(base::Contains(outcome.output, "kova did not compile fail.k")) << build << '\n' << outcome.output;
    EXPECT_FALSE(folder.Has("fail.exe")) << build;
  }
  // Once the source is mended, the same files build it.
  folder.Write("fail.k", kGood);
  EXPECT_EQ(folder.Run("kova fail.k -conoff").exitCode, 0u);
  EXPECT_EQ(folder.Run("kmake -f fail.mak").exitCode, 0u);
  EXPECT_EQ(folder.Run("fail.exe").output, " 7\n");
}

// Fifty megabytes of comments beside a program: the compiler must neither run out of memory nor give up.
TEST(KovaExe, CompilesAHugeSource) {
  const test::Scratch folder;
  std::string source(kGood);
  const std::string comment = "' " + std::string(60, 'x') + "\r\n";
  source.reserve(50 << 20);
  while (source.size() < (50 << 20)) source += comment;
  folder.Write("huge.k", source);
  source = {};
  const test::Outcome outcome = folder.Run("kova huge.k -conoff -rc");
  EXPECT_EQ(outcome.exitCode, 0u) << outcome.output;
  EXPECT_TRUE(base::Contains(folder.Read("huge.asm"), "end_program.huge"));
}

// The optimiser is looked for in the install's bin folder and nowhere else; without it nothing changes.
TEST(KovaExe, CallsTheInstallsOwnOptimiser) {
  const test::Scratch folder;
  const InstallFolder install(folder);
  const std::string probe = base::JoinPath(base::FolderOf(base::ProgramPath()), "kpolish.dll");
  const std::string bin = folder.Path("install\\bin\\kpolish.dll");
  folder.Write("src\\kpolish.dll", folder.Write("install\\bin\\kpolish.dll", base::ReadWholeFile(probe).value_or("")));
  folder.Write("src\\p.k", kGood);
  const test::Outcome outcome = folder.Run(R"(kova src\p.k -o -conoff)");
  EXPECT_EQ(outcome.exitCode, 0u) << outcome.output;
  EXPECT_EQ(folder.Read("optimized.txt"), base::Concat(bin, "\n", R"(src\p.asm)", "\n"));

  std::filesystem::remove(bin);
  std::filesystem::remove(folder.Path("optimized.txt"));
  EXPECT_EQ(folder.Run(R"(kova src\p.k -o -conoff)").exitCode, 0u);
  EXPECT_FALSE(folder.Has("optimized.txt"));
}

// A template that cannot be read is reported with the system's reason, which the run-time numbers.
TEST(KovaExe, TellsWhyATemplateCannotBeRead) {
  const test::Scratch folder;
  const InstallFolder install(folder);
  std::filesystem::remove(folder.Path("install\\templates\\kapp.krt"));
  folder.Write("p.k", kGood);
  const test::Outcome outcome = folder.Run("kova p.k -conoff");
  EXPECT_EQ(outcome.exitCode, 0u);
  const std::string told = base::Concat("KstLoadStringArray: Can't load file <", folder.Path("install"),
                                        "\\templates\\kapp.krt>\nError 131072: ");
  EXPECT_TRUE(base::Contains(outcome.output, told)) << outcome.output;
  EXPECT_FALSE(folder.Has("p.mak"));
}

// m4 loops for ever on a macro whose text ends in a call of itself; the compiler stops it.
TEST(KovaExe, StopsAnM4ThatNeverEnds) {
  const test::Scratch folder;
  folder.Write("loop.k", "m4_define(`LOOP', `LOOP')LOOP\r\n");
  folder.Write("deep.k", "m4_define(`DEEP', `DEEP(DEEP)')DEEP\r\n");
  const struct {
    const char *line, *said;
  } cases[] = {{"kova deep.k -m4 -conoff", "recursion limit of 1024 exceeded"},
               {"kova loop.k -m4 -conoff", "m4: ERROR: stopped after 60 seconds"}};
  for (const auto& [line, said] : cases) {
    const test::Outcome outcome = folder.Run(line);
    EXPECT_EQ(outcome.exitCode, 1u) << line;
    EXPECT_TRUE(base::Contains(outcome.output, said)) << outcome.output;
  }
}

TEST(KovaExe, FollowsAnErrorThroughAnM4Include) {
  const test::Scratch folder;
  folder.Write("my src\\more.inc", "m4_define(`TWO', `2')m4_dnl\r\n$$Two = TWO\r\n$$Two = 3\r\n");
  folder.Write("my src\\main.k",
               "m4_include(`more.inc')\r\nDECLARE FUNCTION Entry ()\r\nFUNCTION Entry ()\r\n  x = TWO +\r\n"
               "END FUNCTION\r\n");
  const test::Outcome outcome = folder.Run(R"(kova "my src\main.k" -m4 -conoff)");
  EXPECT_EQ(outcome.exitCode, 2u);
  const std::string reports = base::Concat("my src\\more.inc(3): Duplicate Definition(1)\n",
                                           folder.Path("my src\\main.k"), "(4): Syntax Error(9)\n");
  EXPECT_TRUE(base::Contains(outcome.output, reports)) << outcome.output;

  folder.Write("broken.k", "m4_include(`absent.inc')\r\n");
  const test::Outcome broken = folder.Run("kova broken.k -m4 -conoff");
  EXPECT_EQ(broken.exitCode, 1u);
  EXPECT_TRUE(base::Contains(broken.output, "cannot open `absent.inc'")) << broken.output;
}

}  // namespace
