/*
 * Checks that the menu bar, the accelerator table and the parser of shortcut texts agree with the
 * command rows and with the expected keys. The menu test goes from each popup through its items to
 * their rows by id. The accelerator test compares the generated table with a list typed by hand,
 * so a changed shortcut has to be changed in both places. Some rows show a shortcut that must stay
 * out of the table, and a separate test keeps that boundary.
 */
#include "editor/shell/core/menus.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace quade {
namespace {

TEST(Menus, EveryItemOfTheBarIsACommandWithAText) {
  std::set<Command> seen;
  for (const Popup& popup : MenuBar()) {
    EXPECT_EQ(RowOf(popup.id).handler, Handler::MenuOnly) << Id(popup.id);
    for (Command command : popup.items) {
      // Separators can occur many times, so they must not reach the duplicate check below.
      if (command == Command::Separator) continue;
      const CommandRow* row = FindCommand(Id(command));
      // ASSERT leaves the test here, since the next line would read through a null row.
      ASSERT_NE(row, nullptr) << Id(command);
      EXPECT_NE(*row->label, '\0') << Id(command);
      // The second member of the result is false when the command was already in the set, which
      // catches an item placed twice, even on different popups.
      EXPECT_TRUE(seen.insert(command).second) << "twice on the bar: " << Id(command);
    }
  }
  EXPECT_EQ(MenuBar().size(), 11u);
  // A tab joins the label and its shortcut. A command without a shortcut gets no tab, as the next
  // line shows.
  EXPECT_EQ(MenuLabel(RowOf(Command::NewFile)), "&New\tCtrl+N");
  EXPECT_EQ(MenuLabel(RowOf(Command::SaveFileAs)), "Save File &As...");
}

// In a menu text a single & marks the access key, so the one in the path is doubled to be shown as
// itself, while the one before the 3 stays single.
TEST(Menus, RecentLabelsDoubleAmpersands) { EXPECT_EQ(RecentMenuLabel(3, R"(C:\R&D\a.k)"), R"(&3 C:\R&&D\a.k)"); }

// The keys, from the editor's documented table of shortcuts, against the table that the command rows make.
TEST(Accelerators, TheRowsBindTheDocumentedKeys) {
  // Single bits, so that they combine into one number: C | S is 3 and C | A is 5.
  enum : int { C = 1, S = 2, A = 4 };
  // Lies one below F1, so that kF + n is the code of Fn: kF + 12 is 0x7B, the code the parser test
  // expects for F12.
  constexpr int kF = 0x6F;  // F1 is 0x70
  const struct {
    int modifiers, key;
    Command command;
  } documented[] = {
      {A, 'X', Command::Exit},
      {C, 'O', Command::OpenFile},
      {C, 'N', Command::NewFile},
      {C, 'S', Command::SaveFile},
      {C, kF + 4, Command::CloseFile},
      {A, kF + 4, Command::Exit},
      {0, kF + 3, Command::FindNext},
      {0, kF + 8, Command::ToggleFunction},
      {C, kF + 8, Command::ToggleFunctionBelow},
      {A, kF + 8, Command::FoldAll},
      {S, kF + 8, Command::ExpandAll},
      {C, 'F', Command::Find},
      {C, 'R', Command::Replace},
      {C, 'W', Command::SwitchWindow},
      {C, kF + 5, Command::ZoomIn},
      {C | S, kF + 5, Command::ZoomOut},
      {C, 'G', Command::GotoLine},
      {C, 'Q', Command::BlockComment},
      {C | S, 'Q', Command::BlockUncomment},
      {C, kF + 2, Command::ToggleBookmark},
      {0, kF + 2, Command::NextBookmark},
      {S, kF + 2, Command::PrevBookmark},
      {C | S, kF + 2, Command::DeleteBookmarks},
      {C | S, 'U', Command::UpdateBrowser},
      {C | S, 'L', Command::LineNumbers},
      {C | S, 'M', Command::Margin},
      {C | S, 'I', Command::IndentGuides},
      {C | S, 'W', Command::WhiteSpace},
      {C | S, 'D', Command::EndOfLine},
      {0, kF + 1, Command::Help},
      {C | S, 'G', Command::Edge},
      {C | S, 'A', Command::AutoIndent},
      {C | S, 'B', Command::ShowBrowser},
      {C | A, 'B', Command::HideBrowser},
      {C, 'Y', Command::DeleteLine},
      {C | S, 'Z', Command::Redo},
      {0, kF + 9, Command::Compile},
      {0, kF + 10, Command::Build},
      {C, 0x0D, Command::AutoComplete},
      {C | S, 'H', Command::HideConsole},
      {C, 'U', Command::UpperCase},
      {C, 'L', Command::LowerCase},
      {C, 'I', Command::InsertLine},
      {C, 'P', Command::PrintFile},
      {0, kF + 7, Command::CommandPrompt},
      {S, kF + 9, Command::CompileAsLib},
      {0, kF + 5, Command::BuildDebug},
      {C, 'B', Command::FormatText},
      {C, 'D', Command::DuplicateLine},
      {C | S, 'O', Command::Explore},
      {C | S, 'K', Command::CharMap},
      {C | S, 'N', Command::ShowFunctionName},
      {C | S, 'E', Command::ExploreHere},
      {C | S, 0x26, Command::ReservedCtrlShiftUp},
      {C | S, 0x28, Command::ReservedCtrlShiftDown},
      {C | A, 0x26, Command::ReservedCtrlAltUp},
      {C | A, 0x28, Command::ReservedCtrlAltDown},
      {C | S, 'S', Command::ShowConsole},
      {C, 0x20, Command::CompleteWord},
      {C, 'M', Command::MsgBoxBuilder},
      {C | A, 'F', Command::ExplorerSearch},
      {S | A, 'F', Command::FindInFiles},
      {0, kF + 12, Command::MacroPlay},
      {0, kF + 11, Command::Execute},
      {S, kF + 3, Command::FindBackwards},
      {0, kF + 6, Command::RunGobug},
      {C, kF + 7, Command::GotoFunction},
      {S, kF + 7, Command::GotoLastPosition},
  };
  // Sets make the order of the rows irrelevant. An entry holds the command as well as the key, so
  // a key bound to the wrong command shows as a difference, and Exit keeps both of its keys, Alt+X
  // and Alt+F4.
  std::set<std::tuple<int, int, int>> expected, made;
  for (const auto& d : documented) expected.insert({d.modifiers, d.key, Id(d.command)});
  for (const KeyBinding& b : AcceleratorTable())
    made.insert({(b.key.control ? C : 0) | (b.key.shift ? S : 0) | (b.key.alt ? A : 0), b.key.code, Id(b.command)});
  // A row typed twice in the list would collapse in the set and lower this count.
  EXPECT_EQ(expected.size(), 68u);
  EXPECT_EQ(made, expected);
  // The set made also drops exact repeats, so the size of the table itself is needed to notice a
  // binding made twice.
  EXPECT_EQ(AcceleratorTable().size(), 68u);
}

TEST(Accelerators, KeysShownButLeftToTheViewAreNotBound) {
  for (Command command : {Command::Undo, Command::Cut, Command::Copy, Command::Paste, Command::SelectAll,
                          Command::BlockIndent, Command::BlockUnindent, Command::UseTabs}) {
    // The row must still carry the shortcut text even though no binding may come of it.
    EXPECT_NE(*RowOf(command).accelerator, '\0') << Id(command);
    for (const KeyBinding& b : AcceleratorTable()) EXPECT_NE(b.command, command) << Id(command);
  }
}

TEST(Accelerators, ShortcutTextsNameTheirKeys) {
  const struct {
    const char* text;
    bool control, shift, alt;
    int code;
  } cases[] = {{"Ctrl+Shift+F5", true, true, false, 0x74}, {"Alt+Shift+F", false, true, true, 'F'},
               {"F12", false, false, false, 0x7B},         {"Ctrl+Enter", true, false, false, 0x0D},
               {"Shift+Tab", false, true, false, 0x09},    {"Ctrl+Alt+Down", true, false, true, 0x28}};
  for (const auto& c : cases) {
    Key key = ParseKey(c.text);
    EXPECT_TRUE(key.control == c.control && key.shift == c.shift && key.alt == c.alt && key.code == c.code) << c.text;
  }
  // Code 0 marks a text that names no key: nothing at all, a modifier alone, an unknown modifier,
  // F0 and F25 just outside F1 to F24, or two letters. The modifier flags are not checked for
  // these.
  for (const char* text : {"", "Ctrl+", "Meta+A", "F0", "F25", "Ctrl+Shift+AB"})
    EXPECT_EQ(ParseKey(text).code, 0) << text;
}

}  // namespace
}  // namespace quade
