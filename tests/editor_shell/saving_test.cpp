#include "editor/shell/core/saving.h"

#include <gtest/gtest.h>

#include "fakes.h"

namespace quade {
namespace {

using testing::MemoryFiles;
using testing::ScriptedDialogs;

TEST(SaveText, WritesBytesWholeAndBacksUpTheOldFile) {
  MemoryFiles files;
  files.disk[R"(C:\w\a.k)"] = "old";
  ScriptedDialogs dialogs;
  std::string text("A\0B\r\n", 5);
  SaveResult result = SaveText({R"(C:\w\a.k)", false, false, text, false, true, ""}, files, dialogs);
  EXPECT_EQ(result.outcome, SaveOutcome::Saved);
  EXPECT_EQ(files.disk[R"(C:\w\a.k)"], text);
  EXPECT_EQ(files.disk[R"(C:\w\a.k.bak)"], "old");
  EXPECT_FALSE(result.retype);
  EXPECT_TRUE(dialogs.proposals.empty());
}

TEST(SaveText, FailuresLeaveTheOldFileAndItsBackupAlone) {
  const struct {
    const char* name;
    std::string text;
    bool trim;
    bool failWrite;
    const char* message;
  } cases[] = {
      {"full disk", "new", false, true, " SaveFile Error: Error112 saving the file C:\\w\\a.k"},
      {"empty", "", false, false, " SaveFile Error: Error saving the empty file C:\\w\\a.k"},
  };
  for (const auto& c : cases) {
    MemoryFiles files;
    files.disk[R"(C:\w\a.k)"] = "old";
    files.disk[R"(C:\w\a.k.bak)"] = "older";
    if (c.failWrite) files.failWrites.insert(R"(C:\w\a.k)");
    ScriptedDialogs dialogs;
    SaveResult result = SaveText({R"(C:\w\a.k)", false, false, c.text, c.trim, true, ""}, files, dialogs);
    EXPECT_EQ(result.outcome, SaveOutcome::Failed) << c.name;
    EXPECT_EQ(files.disk[R"(C:\w\a.k)"], "old") << c.name;
    EXPECT_EQ(files.disk[R"(C:\w\a.k.bak)"], c.failWrite ? "old" : "older") << c.name;
    ASSERT_EQ(dialogs.asked.size(), 1u) << c.name;
    EXPECT_EQ(dialogs.asked[0], c.message) << c.name;
  }
}

TEST(SaveText, UntitledAsksForANameAndCancelWritesNothing) {
  MemoryFiles files;
  ScriptedDialogs dialogs;
  SaveResult cancelled = SaveText({"Untitled3", true, false, "x", false, true, R"(C:\k\)"}, files, dialogs);
  EXPECT_EQ(cancelled.outcome, SaveOutcome::Cancelled);
  EXPECT_TRUE(files.disk.empty());
  EXPECT_EQ(dialogs.proposals.at(0), R"(C:\k\|Untitled3.k)");

  dialogs.savePath = R"(C:\k\prog.asm)";
  SaveResult saved = SaveText({"Untitled3.k", true, false, "x", false, true, R"(C:\k\)"}, files, dialogs);
  EXPECT_EQ(saved.outcome, SaveOutcome::Saved);
  EXPECT_EQ(saved.target, R"(C:\k\prog.asm)");
  EXPECT_TRUE(saved.retype);
  EXPECT_EQ(dialogs.proposals.at(1), R"(C:\k\|Untitled3.k)");
}

TEST(SaveText, RetypesOnlyWhenTheKnownTypeChanges) {
  const struct {
    const char *from, *to;
    bool retype;
  } cases[] = {{"a.txt", "a.k", true}, {"a.k", "b.K", false}, {"notes.txt", "other.txt", true}, {"a.k", "b", false}};
  for (const auto& c : cases) {
    MemoryFiles files;
    ScriptedDialogs dialogs;
    dialogs.savePath = std::string(R"(C:\w\)") + c.to;
    SaveResult r = SaveText({std::string(R"(C:\w\)") + c.from, false, true, "x", false, false, ""}, files, dialogs);
    EXPECT_EQ(r.retype, c.retype) << c.from << " -> " << c.to;
  }
}

TEST(DecideClose, ClosesOnlyAfterACompletedSave) {
  const struct {
    bool modified;
    Answer answer;
    SaveOutcome save;
    CloseOutcome expected;
    int saves;
  } cases[] = {
      {false, Answer::Cancel, SaveOutcome::Saved, CloseOutcome::Close, 0},
      {true, Answer::No, SaveOutcome::Saved, CloseOutcome::Close, 0},
      {true, Answer::Cancel, SaveOutcome::Saved, CloseOutcome::Keep, 0},
      {true, Answer::Yes, SaveOutcome::Saved, CloseOutcome::Close, 1},
      {true, Answer::Yes, SaveOutcome::Failed, CloseOutcome::Keep, 1},
      {true, Answer::Yes, SaveOutcome::Cancelled, CloseOutcome::Keep, 1},
  };
  for (const auto& c : cases) {
    ScriptedDialogs dialogs;
    dialogs.answers.push_back(c.answer);
    int saves = 0;
    CloseOutcome outcome = DecideClose(c.modified, "a.k", dialogs, [&] {
      ++saves;
      return c.save;
    });
    EXPECT_EQ(outcome, c.expected) << static_cast<int>(c.answer) << " " << static_cast<int>(c.save);
    EXPECT_EQ(saves, c.saves);
    EXPECT_EQ(dialogs.asked.size(), c.modified ? 1u : 0u);
  }
}

TEST(RenameRefusal, RefusesExistingNamesOtherTypesAndOpenTabs) {
  MemoryFiles files;
  files.disk[R"(C:\w\b.k)"] = "";
  auto tabs = [](std::string_view name) { return name == "open.k"; };
  EXPECT_EQ(RenameRefusal(R"(C:\w\b.k)", files, tabs), "C:\\w\\b.k\r\nThis file already exists!\t");
  EXPECT_EQ(RenameRefusal(R"(C:\w\b.txt)", files, tabs), "C:\\w\\b.txt\r\nNot a valid file extension!\t");
  EXPECT_EQ(RenameRefusal(R"(C:\w\open.k)", files, tabs), "open.k\r\nA tab with this file name is open!\t");
  EXPECT_EQ(RenameRefusal(R"(C:\w\c.Asm)", files, tabs), "");
}

TEST(ProjectFiles, NamesTheBuildFilesInOrderAndNoneWithoutABaseName) {
  std::vector<std::string> expected;
  for (const char* ext : {"asm", "exe", "rc", "mak", "bat", "def", "obj", "rbj", "res"})
    expected.push_back(std::string(R"(C:\w\prog.)") + ext);
  EXPECT_EQ(ProjectFiles(R"(C:\w\prog.k)"), expected);
  EXPECT_TRUE(ProjectFiles(R"(C:\w\.k)").empty());
}

}  // namespace
}  // namespace quade
