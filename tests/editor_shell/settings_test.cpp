/*
 * Checks how editor options, compiler and help paths, window placement, recent files and colours
 * are written to a settings store and read back. Each test builds its own MemorySettings, so no
 * state passes from one test to the next. Values go in through the saving functions or, past them,
 * through WriteRaw. The loaders are then compared with the expected options, and some tests also
 * look at the stored keys and their number, which fixes the format as well as the round trip.
 */
#include "editor/options/settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>

#include "editor/options/color_options.h"
#include "editor/shell/core/recent_files.h"

namespace quade {
namespace {

TEST(Settings, TrimsOnlyBlanksAndControlCharacters) {
  MemorySettings store;
  // The byte 0xE9 must stay. As a signed char it is negative, so a plain comparison with the blank
  // would take it for a control character.
  WriteSetting(store, "S", "Folder", " \tC:\\Caf\xE9\x01 ");
  EXPECT_EQ(store.Read("S", "Folder"), "C:\\Caf\xE9");
  // A value that trims to nothing removes the key: the folder stored above is gone and the store
  // is empty again.
  WriteSetting(store, "S", "Folder", "   ");
  EXPECT_TRUE(store.values.empty());
}

// The manual's table of what a first start shows follows the defaults of an empty settings file.
TEST(Settings, TheManualTellsWhatAFirstStartShows) {
  std::ifstream file(KOVA_SOURCE_DIR "/docs/editor.md");
  ASSERT_TRUE(file);
  std::stringstream manual;
  manual << file.rdbuf();
  MemorySettings empty;
  const EditorOptions editor = LoadEditorOptions(empty, "");
  const FoldingOptions folding = LoadFoldingOptions(empty);
  const struct {
    const char* setting;
    bool on;
  } cases[] = {{"Line numbers", editor.LineNumbers == 1},
               {"Folding of functions", folding.FoldingLevel != 0},
               {"Folding margin", editor.Margin == 1}};
  for (const auto& c : cases) {
    // The row must match to the blank, as in "| Line numbers | on |", so a changed default or a
    // reworded table fails here.
    const std::string row = std::string("| ") + c.setting + " | " + (c.on ? "on" : "off") + " |";
    EXPECT_NE(manual.str().find(row), std::string::npos) << row;
  }
}

// A missing key gives the default, but a stored text that is no number counts as 0: "yes" turns
// UseTabs off although its default is 1. The loader checks no range either, so a TabSize of -4
// arrives as it is.
TEST(Settings, IntegerKeysTakeTheirDefaultOnlyWhenEmpty) {
  MemorySettings store;
  EXPECT_EQ(LoadEditorOptions(store, "C:\\here").UseTabs, 1);
  store.WriteRaw(kEditorSection, "UseTabs", "yes");
  store.WriteRaw(kEditorSection, "TabSize", "-4");
  EditorOptions options = LoadEditorOptions(store, "C:\\here");
  EXPECT_EQ(options.UseTabs, 0);
  EXPECT_EQ(options.TabSize, -4);
  EXPECT_EQ(options.BackupEditorFiles, 1);
  EXPECT_EQ(options.LastFolder, "C:\\here");
}

TEST(Settings, EditorOptionsSurviveASaveAndLoad) {
  MemorySettings store;
  EditorOptions options;
  options.LineNumbers = 1;
  options.LastFolder = std::string(300, 'f');
  options.ShowTabFileModifiedIcons = 0;
  SaveEditorOptions(store, options);
  // Only three options were set, yet 31 values are stored, so defaults are written out too. An
  // option added to the save changes this number.
  EXPECT_EQ(store.values.size(), 31u);
  EditorOptions back = LoadEditorOptions(store, "");
  EXPECT_EQ(back.LineNumbers, 1);
  EXPECT_EQ(back.LastFolder, options.LastFolder);
  EXPECT_EQ(back.ShowTabFileModifiedIcons, 0);
}

TEST(Settings, CompilerPathDefaultsFromKvrDir) {
  MemorySettings store;
  EXPECT_EQ(LoadCompilerOptions(store, "").KVRPath, "c:\\kova\\bin\\kova.exe");
  EXPECT_EQ(LoadCompilerOptions(store, "D:\\k").KVRPath, "D:\\k\\bin\\kova.exe");
  EXPECT_EQ(LoadCompilerOptions(store, "").SaveAsPath, "");
}

TEST(InstallFolder, TakesTheLastFolderNamedBin) {
  // The folder must be called bin as a whole, in any case, and have something below it. A search
  // from the front for "bin\" would stop inside "robin", and a path that ends in bin gives
  // nothing.
  const struct {
    const char *path, *folder;
  } cases[] = {
      {R"(C:\Users\robin\kova\bin\kova.exe)", R"(C:\Users\robin\kova\)"},
      {R"(C:\bin\x\BIN\kova.exe)", R"(C:\bin\x\)"},
      {R"(C:\kova\tools\kova.exe)", ""},
      {R"(C:\kova\bin)", ""},
  };
  for (const auto& [path, folder] : cases) EXPECT_EQ(InstallFolder(path), folder) << path;

  MemorySettings store;
  store.WriteRaw(kCompilerSection, "KVRPath", R"(C:\Users\robin\kova\bin\kova.exe)");
  // With no folder passed in, the help paths hang on the install folder of the stored KVRPath.
  SetDefaultHelpPaths(store, "");
  EXPECT_EQ(store.Read(kToolsSection, "RCHelp"), R"(C:\Users\robin\kova\manual\rc\rc.chm)");
  EXPECT_EQ(store.Read(kToolsSection, "WinKHelp"), R"(C:\Users\robin\kova\manual\WinKHelp.chm)");
}

TEST(PlacementRect, KeepsTheWindowInsideTheWorkArea) {
  // A window that fits keeps its size and is moved: -100 to 300 is 400 wide and becomes 0 to 400.
  // One as wide or as high as the work area gets that size and 2 more. Stored edges that enclose
  // no area give way to a rectangle 50 inside the work area. From INT_MIN to INT_MAX the width
  // does not fit an int, so the sizes need wider arithmetic.
  const Rect work{0, 0, 1000, 800};
  const struct {
    const char* name;
    Rect stored;
    Rect expected;
  } cases[] = {
      {"too wide, so as wide as the work area and 2 more", {-10, 10, 1500, 500}, {0, 10, 1002, 500}},
      {"off the left", {-100, 10, 300, 500}, {0, 10, 400, 500}},
      {"off the bottom", {10, 600, 300, 900}, {10, 500, 300, 800}},
      {"exactly the work area", {0, 0, 1000, 800}, {0, 0, 1002, 802}},
      {"edges swapped, so the first start's rectangle", {500, 400, 100, 50}, {50, 50, 950, 750}},
      {"no area", {300, 300, 300, 500}, {50, 50, 950, 750}},
      {"the whole range of the values", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 1002, 802}},
  };
  for (const auto& c : cases) {
    MemorySettings store;
    SavePlacement(store, false, c.stored);
    EXPECT_EQ(PlacementRect(store, work), c.expected) << c.name;
  }
  MemorySettings fresh;
  EXPECT_EQ(PlacementRect(fresh, work), (Rect{50, 50, 950, 750}));
}

TEST(RecentFiles, KeepsTwentyMostRecentFirstWithTheirPlaces) {
  MemorySettings store;
  RecentFiles recent(store);
  for (int i = 1; i <= 21; ++i) recent.Add("C:\\f" + std::to_string(i) + ".k");
  ASSERT_EQ(recent.Paths().size(), 20u);
  EXPECT_EQ(recent.Paths().front(), "C:\\f21.k");
  EXPECT_EQ(recent.Paths().back(), "C:\\f2.k");

  // The path is matched without regard to case. The later Add moves the entry to the front and
  // keeps what Update stored; in the key, the 2 counts the bookmarks that follow it.
  recent.Update({"c:\\F17.K", 1520, {14, 97}});
  recent.Add("C:\\f17.k");
  EXPECT_EQ(store.Read(kRecentSection, "File 1"), "C:\\f17.k|1520|2|14|97");
  EXPECT_EQ(recent.Paths()[1], "C:\\f21.k");
  // Entry counts from 1 while Paths is indexed from 0, so Entry(1) belongs to Paths()[0].
  EXPECT_EQ(recent.Entry(1).bookmarks, (std::vector<long long>{14, 97}));

  recent.Remove("C:\\f21.k");
  EXPECT_EQ(recent.Paths().size(), 19u);
  // The entries below the removed one move up, so the last key has to be emptied or its file would
  // be listed twice.
  EXPECT_EQ(store.Read(kRecentSection, "File 20"), "");
  EXPECT_EQ(recent.Paths()[1], "C:\\f20.k");

  recent.Add("Untitled4.k");
  EXPECT_EQ(recent.Paths().front(), "C:\\f17.k");
}

TEST(RecentFiles, AnEntryIsReadFromTheKeyItCameFromWhenTheFileHasGaps) {
  MemorySettings store;
  store.WriteRaw(kRecentSection, "File 1", "C:\\a.k");
  store.WriteRaw(kRecentSection, "File 3", "C:\\c.k|7|1|2");
  RecentFiles recent(store);
  ASSERT_EQ(recent.Paths(), (std::vector<std::string>{"C:\\a.k", "C:\\c.k"}));
  // Entry takes a position in the list, not the number in the key: the second file comes from
  // "File 3", because "File 2" does not exist.
  EXPECT_EQ(recent.Entry(2), (FileSetLine{"C:\\c.k", 7, {2}}));
  EXPECT_EQ(recent.Entry(3).path, "");
}

}  // namespace
}  // namespace quade

namespace quade {
namespace {

TEST(ColorOptions, DefaultsAndARoundTrip) {
  MemorySettings store;
  ColorOptions options = LoadColorOptions(store);
  EXPECT_EQ(options[Style::Keyword].ForeColor, 0xFF0000u);  // RGB(0, 0, 255)
  EXPECT_EQ(options[Style::LineNumber].BackColor, 0xF0F0F0u);
  EXPECT_EQ(options[Style::Console].FontSize, 10);
  options[Style::Comment].FontName = "Caf\xE9 Mono";
  options.CaretLineBackColor = 0xFFFFFF;
  SaveColorOptions(store, options);
  EXPECT_EQ(store.values.size(), 151u);
  // Colours are stored in decimal: 0xFFFFFF is 16777215.
  EXPECT_EQ(store.Read(kColorSection, "EdgeBackColor"), "16777215");
  ColorOptions back = LoadColorOptions(store);
  EXPECT_EQ(back[Style::Comment].FontName, "Caf\xE9 Mono");
  EXPECT_EQ(back.CaretLineBackColor, 0xFFFFFFu);
}

}  // namespace
}  // namespace quade
