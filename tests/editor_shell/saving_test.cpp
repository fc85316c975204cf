/*
 * Checks saving, closing, renaming and deleting a document against a disk in memory and a scripted
 * user. The tests prepare files and answers, then compare the result, what is left on the disk and
 * which dialogs were shown. A recurring rule is that a refusal, a cancelled dialog or a failed
 * write leaves the disk as it was. Where saving or closing is a step inside the tested call, a
 * callback stands in for it and reports how it went.
 */
#include "editor/shell/core/saving.h"

#include <gtest/gtest.h>

#include "tests/editor_files/fakes.h"

namespace quade {
namespace {

using testing::MemoryFiles;
using testing::ScriptedDialogs;

TEST(SaveText, WritesBytesWholeAndBacksUpTheOldFile) {
  MemoryFiles files;
  files.disk[R"(C:\w\a.k)"] = "old";
  ScriptedDialogs dialogs;
  // The length is given because the text holds a zero byte, which would otherwise end the string
  // after the A.
  std::string text("A\0B\r\n", 5);
  SaveResult result = SaveText({R"(C:\w\a.k)", false, false, text, false, true, ""}, files, dialogs);
  EXPECT_EQ(result.outcome, SaveOutcome::Saved);
  EXPECT_EQ(files.disk[R"(C:\w\a.k)"], text);
  EXPECT_EQ(files.disk[R"(C:\w\a.k.bak)"], "old");
  EXPECT_FALSE(result.retype);
  // A document that already has a path is saved there without a path dialog.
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
      {"full disk", "new", false, true, " SaveFile Error: Error saving the file C:\\w\\a.k: system text of error 112"},
      {"empty", "", false, false, " SaveFile Error: Error saving the empty file C:\\w\\a.k"},
  };
  for (const auto& c : cases) {
    MemoryFiles files;
    files.disk[R"(C:\w\a.k)"] = "old";
    // An older backup is planted to show whether a failed save replaced it: the file would then
    // hold "old".
    files.disk[R"(C:\w\a.k.bak)"] = "older";
    // The empty case sets no write failure, so there the refusal has to come from SaveText itself.
    if (c.failWrite) files.failWrites.insert(R"(C:\w\a.k)");
    ScriptedDialogs dialogs;
    SaveResult result = SaveText({R"(C:\w\a.k)", false, false, c.text, c.trim, true, ""}, files, dialogs);
    EXPECT_EQ(result.outcome, SaveOutcome::Failed) << c.name;
    EXPECT_EQ(files.disk[R"(C:\w\a.k)"], "old") << c.name;
    EXPECT_EQ(files.disk[R"(C:\w\a.k.bak)"], "older") << c.name;
    // ASSERT rather than EXPECT, because indexing an empty vector on the next line would be
    // undefined.
    ASSERT_EQ(dialogs.asked.size(), 1u) << c.name;
    EXPECT_EQ(dialogs.asked[0], c.message) << c.name;
  }
}

TEST(SaveText, UntitledAsksForANameAndCancelWritesNothing) {
  MemoryFiles files;
  ScriptedDialogs dialogs;
  // savePath is still unset here, which stands for a cancelled dialog.
  SaveResult cancelled = SaveText({"Untitled3", true, false, "x", false, true, R"(C:\k\)"}, files, dialogs);
  EXPECT_EQ(cancelled.outcome, SaveOutcome::Cancelled);
  EXPECT_TRUE(files.disk.empty());
  // The bare name gets the extension .k in the proposal. The second save below starts from
  // Untitled3.k and must not get it twice.
  EXPECT_EQ(dialogs.proposals.at(0), R"(C:\k\|Untitled3.k)");

  dialogs.savePath = R"(C:\k\prog.asm)";
  SaveResult saved = SaveText({"Untitled3.k", true, false, "x", false, true, R"(C:\k\)"}, files, dialogs);
  EXPECT_EQ(saved.outcome, SaveOutcome::Saved);
  EXPECT_EQ(saved.target, R"(C:\k\prog.asm)");
  EXPECT_TRUE(saved.retype);
  EXPECT_EQ(dialogs.proposals.at(1), R"(C:\k\|Untitled3.k)");
}

TEST(SaveText, RefusesAFileThatAnotherDocumentHolds) {
  MemoryFiles files;
  files.disk[R"(C:\w\b.k)"] = "b";
  ScriptedDialogs dialogs;
  dialogs.savePath = R"(C:\w\b.k)";
  SaveRequest request{R"(C:\w\a.k)", false, true, "a", false, true, ""};
  // Stands for the other open documents: only b.k is held by one of them.
  request.openElsewhere = [](std::string_view path) { return path == R"(C:\w\b.k)"; };
  EXPECT_EQ(SaveText(request, files, dialogs).outcome, SaveOutcome::Failed);
  EXPECT_EQ(files.disk[R"(C:\w\b.k)"], "b");
  // No backup may appear either, so the refusal has to leave the disk untouched and not just the
  // file's content.
  EXPECT_EQ(files.disk.count(R"(C:\w\b.k.bak)"), 0u);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0],
            " SaveFile Error: C:\\w\\b.k\r\nThis file is open in another document. Close that document first.\t");

  // Its own file, or one no other document holds, is written.
  dialogs.savePath = R"(C:\w\a.k)";
  // The same request is sent again with only the chosen path changed. a.k is not on the disk yet,
  // so this also shows that having no old file to back up does not stop a save.
  EXPECT_EQ(SaveText(request, files, dialogs).outcome, SaveOutcome::Saved);
  EXPECT_EQ(files.disk[R"(C:\w\a.k)"], "a");
}

TEST(SaveText, RetypesOnlyWhenTheKnownTypeChanges) {
  const struct {
    const char *from, *to;
    bool retype;
  } cases[] = {{"a.txt", "a.k", true}, {"a.k", "b.K", false}, {"notes.txt", "other.txt", true}, {"a.k", "b", false}};
  // Case does not count, so .k to .K keeps the type, and so does a new name without an extension.
  // Going from .txt to .txt still expects a retype, although the extension stays the same.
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
    // Queued even when no question is due: the first case holds Cancel and still expects Close,
    // which proves that an unmodified document is closed without asking.
    dialogs.answers.push_back(c.answer);
    int saves = 0;
    // The callback counts its calls and returns the scripted outcome. Only Yes may run it, and
    // both Failed and Cancelled keep the document open, so that its changes are not lost.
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
  // Compares with a bare name, so RenameRefusal has to strip the folder before it asks about tabs.
  auto tabs = [](std::string_view name) { return name == "open.k"; };
  EXPECT_EQ(RenameRefusal(R"(C:\w\b.k)", files, tabs), "C:\\w\\b.k\r\nThis file already exists!\t");
  EXPECT_EQ(RenameRefusal(R"(C:\w\b.txt)", files, tabs), "C:\\w\\b.txt\r\nNot a valid file extension!\t");
  // This name is free on the disk and has an accepted extension, so only the open tab can refuse
  // it.
  EXPECT_EQ(RenameRefusal(R"(C:\w\open.k)", files, tabs), "open.k\r\nA tab with this file name is open!\t");
  // An empty text means that the rename may go ahead. The extension is accepted whatever its case.
  EXPECT_EQ(RenameRefusal(R"(C:\w\c.Asm)", files, tabs), "");
}

TEST(ProjectFiles, NamesTheBuildFilesInOrderAndNoneWithoutABaseName) {
  std::vector<std::string> expected;
  for (const char* ext : {"asm", "exe", "rc", "mak", "bat", "def", "obj", "rbj", "res"})
    expected.push_back(std::string(R"(C:\w\prog.)") + ext);
  // Comparing vectors fixes the order too. The .k source is not in the list, so code that deletes
  // a whole project has to remove it as well.
  EXPECT_EQ(ProjectFiles(R"(C:\w\prog.k)"), expected);
  // Without a base name the list would hold names such as C:\w\.asm, so it must be empty.
  EXPECT_TRUE(ProjectFiles(R"(C:\w\.k)").empty());
}

}  // namespace
}  // namespace quade

namespace quade {
namespace {

using testing::MemoryFiles;
using testing::ScriptedDialogs;

TEST(RenameDocumentFile, OnlyAConfirmedValidRenameTouchesTheFile) {
  const struct {
    const char* name;
    std::vector<Answer> answers;
    std::optional<std::string> chosen;
    bool untitled;
    bool renamed;
  } cases[] = {
      {"no", {Answer::No}, R"(C:\w\b.k)", false, false},
      {"cancelled dialog", {Answer::Yes}, std::nullopt, false, false},
      {"existing name", {Answer::Yes}, R"(C:\w\other.k)", false, false},
      {"text file", {Answer::Yes}, R"(C:\w\b.txt)", false, false},
      {"name on a tab", {Answer::Yes}, R"(C:\w\open.k)", false, false},
      {"untitled", {Answer::Yes}, R"(C:\w\b.k)", true, false},
      {"renamed", {Answer::Yes}, R"(C:\w\b.k)", false, true},
  };
  for (const auto& c : cases) {
    MemoryFiles files;
    files.disk[R"(C:\w\a.k)"] = "text";
    files.disk[R"(C:\w\other.k)"] = "other";
    ScriptedDialogs dialogs;
    dialogs.answers.assign(c.answers.begin(), c.answers.end());
    // A path is set even where the user answers No or the document is untitled, so those cases
    // fail if the rename goes ahead regardless.
    dialogs.savePath = c.chosen;
    RenameResult result = RenameDocumentFile(
        c.untitled ? "Untitled1.k" : R"(C:\w\a.k)", c.untitled, files, dialogs,
        [](std::string_view name) { return name == "open.k"; },
        [](std::string_view name) { return std::string(name); });
    EXPECT_EQ(result.renamed, c.renamed) << c.name;
    // Uses count, because operator[] would add a missing file to the disk while looking for it.
    EXPECT_EQ(files.disk.count(R"(C:\w\a.k)"), c.renamed ? 0u : 1u) << c.name;
    EXPECT_EQ(files.disk[R"(C:\w\other.k)"], "other") << c.name;
    EXPECT_EQ(files.disk.count(R"(C:\w\b.k)"), c.renamed ? 1u : 0u) << c.name;
  }
}

TEST(RenameDocumentFile, AFailedRenameIsReportedAndChangesNothing) {
  MemoryFiles files;  // the document's file is not on this disk, so the rename fails
  ScriptedDialogs dialogs;
  dialogs.answers = {Answer::Yes};
  dialogs.savePath = R"(C:\w\b.k)";
  RenameResult result = RenameDocumentFile(R"(C:\w\a.k)", false, files, dialogs, [](std::string_view) { return false; },
                                           [](std::string_view name) { return std::string(name); });
  EXPECT_FALSE(result.renamed);
  EXPECT_TRUE(files.disk.empty());
  // The first dialog is the confirmation and the second the error report.
  ASSERT_EQ(dialogs.asked.size(), 2u);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the reason after the line break open.
  EXPECT_EQ(dialogs.asked[1].rfind("Rename File: C:\\w\\b.k\r\n", 0), 0u);
}

TEST(DeleteDocumentFiles, DeletesOnlyWhenTheDocumentReallyClosed) {
  const struct {
    const char* name;
    Answer answer;
    bool closes;
    bool untitled;
    bool project;
    size_t left;
  } cases[] = {
      {"no", Answer::No, true, false, false, 3},
      {"save prompt cancelled", Answer::Yes, false, false, true, 3},
      {"file", Answer::Yes, true, false, false, 2},
      {"project", Answer::Yes, true, false, true, 1},
      {"untitled touches no file", Answer::Yes, true, true, true, 3},
  };
  // Three files are on the disk at first. Deleting the file alone leaves 2, and deleting the
  // project removes prog.asm too and leaves 1. The other build files of the project do not exist,
  // which must not matter.
  for (const auto& c : cases) {
    MemoryFiles files;
    files.disk[R"(C:\w\prog.k)"] = "";
    files.disk[R"(C:\w\prog.asm)"] = "";
    files.disk[R"(C:\w\keep.k)"] = "";
    ScriptedDialogs dialogs;
    dialogs.answers = {c.answer};
    int closes = 0;
    // The last argument closes the document and tells whether it did. When it returns false, as
    // after a cancelled save prompt, no file may be deleted.
    bool closed = DeleteDocumentFiles(c.untitled ? "Untitled1.k" : R"(C:\w\prog.k)", c.untitled, c.project, files,
                                      dialogs, [&] { return ++closes, c.closes; });
    EXPECT_EQ(files.disk.size(), c.left) << c.name;
    EXPECT_EQ(files.disk.count(R"(C:\w\keep.k)"), 1u) << c.name;
    EXPECT_EQ(closed, c.answer == Answer::Yes && c.closes) << c.name;
    // An untitled document has no file to delete, so it is closed without the confirmation.
    EXPECT_EQ(dialogs.asked.size(), c.untitled ? 0u : 1u) << c.name;
  }
}

}  // namespace
}  // namespace quade
