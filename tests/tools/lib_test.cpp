// The librarian front end against a stand-in linker: which linker it starts, what that linker is given, and the
// exit code that comes back.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "base/ascii.h"
#include "base/path.h"
#include "base/process.h"
#include "tests/harness/scratch.h"

namespace {

// Started under the name link.exe, this test program is the stand-in linker: it writes the arguments it was given
// and its own folder's name to "linked.txt" in the current folder, and ends with 1104 when one of them is "fail".
const bool kStandIn = [] {
  const std::string self = base::ProgramPath();
  if (!base::EqualsIgnoringCase(base::FileNameOf(self), "link.exe")) return false;
  std::ofstream noted("linked.txt", std::ios::binary);
  noted << base::FileNameOf(base::FolderOf(self).substr(0, base::FolderOf(self).size() - 1));
  bool fail = false;
  for (int index = 0; index < __argc; ++index) {
    noted << '|' << __argv[index];
    fail = fail || std::string(__argv[index]) == "fail";
  }
  noted.close();
  ExitProcess(fail ? 1104 : 0);
}();

class Librarian : public testing::Test {
 protected:
  void SetUp() override {
    const std::optional<std::string> path = base::EnvironmentVariable("PATH");
    savedPath_ = path.value_or("");
    // The linker of the install would be found on PATH; only the folders that a test names are searched.
    SetEnvironmentVariableA("PATH", system_.c_str());
  }
  void TearDown() override { SetEnvironmentVariableA("PATH", savedPath_.c_str()); }

  // Copies the librarian, and the stand-in linker under the name link.exe, into folders of the scratch folder.
  void Place(const std::string& libFolder, const std::string& linkFolder) const {
    CreateDirectoryA(scratch_.Path(libFolder).c_str(), nullptr);
    ASSERT_TRUE(
        CopyFileA(test::InstallPath("bin\\lib.exe").c_str(), scratch_.Path(libFolder + "\\lib.exe").c_str(), FALSE));
    if (linkFolder.empty()) return;
    CreateDirectoryA(scratch_.Path(linkFolder).c_str(), nullptr);
    ASSERT_TRUE(CopyFileA(base::ProgramPath().c_str(), scratch_.Path(linkFolder + "\\link.exe").c_str(), FALSE));
  }

  test::Outcome Run(const std::string& arguments) const {
    return scratch_.Run('"' + scratch_.Path("tools\\lib.exe") + '"' + arguments);
  }

  // What the stand-in linker was given, after the name of the folder it ran from; nothing when it did not run.
  std::optional<std::string> Linked() const {
    if (!scratch_.Has("linked.txt")) return std::nullopt;
    std::string noted = scratch_.Read("linked.txt");
    DeleteFileA(scratch_.Path("linked.txt").c_str());
    return noted;
  }

  const test::Scratch scratch_;
  std::string savedPath_;
  std::string system_ = [] {
    char folder[MAX_PATH];
    return std::string(folder, GetSystemDirectoryA(folder, sizeof folder));
  }();
};

TEST_F(Librarian, PassesItsArgumentsOnBehindLibAndEndsWithTheLinkersCode) {
  ASSERT_FALSE(kStandIn);
  Place("tools", "tools");
  const std::string self = scratch_.Path("tools\\lib.exe");
  const struct {
    const char* arguments;
    std::string linked;
    uint32_t exitCode;
  } cases[] = {
      {" /out:x.lib a.obj b.obj", "tools|" + self + "|-lib|/out:x.lib|a.obj|b.obj", 0},
      {"", "tools|" + self + "|-lib", 0},
      {R"( "/out:my lib.lib" "a b.obj" x\"y fail)", "tools|" + self + R"(|-lib|/out:my lib.lib|a b.obj|x"y|fail)",
       1104},
  };
  for (const auto& [arguments, linked, exitCode] : cases) {
    const test::Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.exitCode, exitCode) << arguments << "\n" << outcome.output;
    EXPECT_EQ(Linked(), linked) << arguments;
  }
}

TEST_F(Librarian, TakesTheLinkerOnPathWhenNoneIsBesideIt) {
  Place("tools", "found");
  // A linker in the current folder is not on PATH and must not run.
  ASSERT_TRUE(CopyFileA(base::ProgramPath().c_str(), scratch_.Path("link.exe").c_str(), FALSE));
  SetEnvironmentVariableA("PATH", (scratch_.Path("found") + ";" + system_).c_str());
  const test::Outcome outcome = Run(" a.obj");
  EXPECT_EQ(outcome.exitCode, 0u) << outcome.output;
  const std::optional<std::string> linked = Linked();
  ASSERT_TRUE(linked);
  EXPECT_TRUE(linked->starts_with("found|")) << *linked;
}

TEST_F(Librarian, SaysSoWhenThereIsNoLinker) {
  Place("tools", "");
  const test::Outcome outcome = Run(" a.obj");
  EXPECT_EQ(outcome.exitCode, 1u);
  const std::string self = scratch_.Path("tools\\lib.exe");
  EXPECT_NE(outcome.output.find(self + " : error : cannot execute link.exe"), std::string::npos) << outcome.output;
  EXPECT_FALSE(Linked());
}

}  // namespace
