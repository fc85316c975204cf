/*
 * Checks the rules behind the toolbar, status bar, tab strip and menu images as plain functions,
 * without opening a window. Most tests walk a table of inputs and expected answers, and the value
 * streamed after a check names the row that failed. Button positions and image numbers are written
 * out, so a change to a button list or an image strip has to be made here as well.
 */
#include "editor/shell/core/bars.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "editor/shell/core/menus.h"

namespace quade {
namespace {

int Separators(const std::vector<ToolbarButton>& buttons) {
  return static_cast<int>(std::count_if(buttons.begin(), buttons.end(),
                                        [](const ToolbarButton& b) { return b.kind == ButtonKind::Separator; }));
}

TEST(Toolbar, EachSetHasTheSameButtonsInItsOwnImages) {
  std::vector<ToolbarButton> strips = ToolbarButtons(IconSet::Strips), small = ToolbarButtons(IconSet::SmallIcons),
                             large = ToolbarButtons(IconSet::LargeIcons);
  // The 29 entries less the 8 separators leave the 21 of the large set. The last entry carries the
  // finder's gap in its image field.
  EXPECT_EQ(strips.size(), 29u);
  EXPECT_EQ(Separators(strips), 8);
  EXPECT_EQ(strips.back().image, kFinderGap);
  EXPECT_EQ(small.size(), 29u);
  // The large set leaves out every separator and the finder's gap.
  ASSERT_EQ(large.size(), 21u);
  EXPECT_EQ(Separators(large), 0);
  // In the large set the image number is the button's position, so inserting a button shifts every
  // image after it.
  for (int n = 0; n < 21; ++n) EXPECT_EQ(large[n].image, n);
  // The strips print through their own command, the icon sets through the menu's.
  EXPECT_EQ(strips[24].command, Command::ToolbarPrint);
  EXPECT_EQ(strips[24].image, 9);
  EXPECT_EQ(strips[26].command, Command::EmailUs);
  EXPECT_EQ(strips[26].image, 109);
  EXPECT_EQ(large[18].command, Command::PrintFile);
  EXPECT_EQ(small[1].kind, ButtonKind::DropDown);
  EXPECT_EQ(small[1].command, Command::OpenFile);
}

TEST(Toolbar, SettingsOutsideTheThreeChoicesMeanTheStrips) {
  const struct {
    int setting;
    IconSet set;
  } cases[] = {{0, IconSet::Strips},
               {1, IconSet::SmallIcons},
               {2, IconSet::LargeIcons},
               {3, IconSet::Strips},
               {-1, IconSet::Strips}};
  for (const auto& [setting, set] : cases) EXPECT_EQ(IconSetOf(setting), set) << setting;
}

TEST(Toolbar, EveryButtonHasATooltipAndTheStripsPrintButtonBorrowsOne) {
  for (const ToolbarButton& b : ToolbarButtons(IconSet::Strips))
    if (b.kind != ButtonKind::Separator) {
      EXPECT_FALSE(ToolbarTooltip(Id(b.command)).empty()) << Id(b.command);
    }
  EXPECT_EQ(ToolbarTooltip(Id(Command::ToolbarPrint)), " Print File ");
  EXPECT_EQ(ToolbarTooltip(Id(Command::BuildDebug)), " Build Debug .exe ");
  // ToggleFunction stands for a command without a tooltip, which answers an empty text and not an
  // error.
  EXPECT_TRUE(ToolbarTooltip(Id(Command::ToggleFunction)).empty());
}

// Widths add up to right edges: 90, 90+80=170, 170+200=370, 370+60=430, and -1 stays -1. A width
// of 0 also gives -1, and the sum runs on from there, so 30 after it ends at 29. A list without a
// comma gives no parts.
TEST(StatusBar, PartListsGiveRightEdges) {
  const struct {
    const char* list;
    std::vector<int> edges;
  } cases[] = {{"90, 80, 200, 60, -1", {90, 170, 370, 430, -1}},
               {"50, 0, 30", {50, -1, 29}},
               {"0, 10", {-1, 9}},
               {"120", {}},
               {"", {}}};
  for (const auto& [list, edges] : cases) EXPECT_EQ(StatusBarEdges(list), edges) << list;
}

TEST(TabStrip, TheCloseBoxLiesThreePixelsInsideTheRightEdgeCentred) {
  // The box is 16 pixels square: right is 110-3=107 and left 107-16=91. The tab is 24 high, so
  // (24-16)/2=4 pixels lie above the box and its top is 2+4=6.
  EXPECT_EQ(TabCloseBox({10, 2, 110, 26}), (Rect{91, 6, 107, 22}));
  // An odd height rounds the top down.
  EXPECT_EQ(TabCloseBox({0, 0, 50, 25}), (Rect{31, 4, 47, 20}));
}

// A press on this box outranks the cursor being over it, while a press that began elsewhere keeps
// the box from lighting up.
TEST(TabStrip, CloseImagesFollowTheCursorAndThePress) {
  const struct {
    bool selected, over, pressedHere, pressedElsewhere;
    int image;
  } cases[] = {
      {true, false, false, false, kCloseSelected}, {true, true, false, false, kCloseHot},
      {true, true, true, false, kClosePressed},    {true, true, false, true, kCloseSelected},
      {false, false, false, false, kCloseIdle},    {false, true, false, false, kCloseHot},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CloseImage(c.selected, c.over, c.pressedHere, c.pressedElsewhere), c.image)
        << c.selected << c.over << c.pressedHere << c.pressedElsewhere;
}

// TabData(2, 4) is a tab of colour 2 for which 4 was chosen: the index already answers 4, and
// painting turns the data into plain TabData(4). Without a choice, painting leaves the data alone.
TEST(TabStrip, AChosenColourWaitsInTheHighHalfUntilPainted) {
  uint32_t fresh = TabData(7 % 5);
  EXPECT_EQ(TabColourIndex(fresh), 2);
  EXPECT_EQ(TabDataAfterPaint(fresh), fresh);
  uint32_t chosen = TabData(2, 4);
  EXPECT_EQ(TabColourIndex(chosen), 4);
  EXPECT_EQ(TabDataAfterPaint(chosen), TabData(4));
  EXPECT_EQ(TabColours(0).accent, 0xE48545u);  // RGB(69, 133, 228)
  // The commands count from 1 and the colours from 0, so TabColor5 belongs to colour 4.
  EXPECT_EQ(TabColourSwatch(Id(Command::TabColor5)), TabColours(4).accent);
}

TEST(MenuIcons, EachSetDrawsFromItsOwnCollection) {
  const struct {
    int id;
    bool checked, iconSet;
    IconSource source;
    int index;
  } cases[] = {
      {Id(Command::NewFile), false, false, IconSource::Strip, 1},
      {Id(Command::NewFile), false, true, IconSource::IconList, 0},
      {Id(Command::LineNumbers), false, false, IconSource::None, 0},
      {Id(Command::LineNumbers), true, false, IconSource::Strip, 106},
      {Id(Command::LineNumbers), true, true, IconSource::IconList, 67},
      {Id(Command::TabColor2), false, true, IconSource::Swatch, 0},
      {kRecentFileCommands.first + 2, false, false, IconSource::Strip, 2},
      {kTemplateCommands.first + 10, false, true, IconSource::IconList, 0},
  };
  for (const auto& c : cases) {
    MenuIcon icon = MenuItemIcon(MenuItemImages(c.id, ""), c.checked, c.iconSet);
    EXPECT_EQ(icon.source, c.source) << c.id;
    // The index means nothing when there is no image or when a colour swatch is drawn, so it is
    // compared only for the other sources.
    if (icon.source != IconSource::None && icon.source != IconSource::Swatch) {
      EXPECT_EQ(icon.index, c.index) << c.id;
    }
  }
}

// The extension counts in either case, as help.CHM shows. A name with no extension and one with an
// unknown extension share tile 124.
TEST(MenuIcons, ToolsEntriesTakeTheirTileFromTheirExtension) {
  const struct {
    const char* name;
    int tile;
  } cases[] = {{"run.bat", 77}, {"help.CHM", 88}, {"setup.exe", 94}, {"notes.k", 31}, {"readme", 124}, {"a.zip", 124}};
  for (const auto& [name, tile] : cases) {
    EXPECT_EQ(ToolBitmap(name), tile) << name;
    EXPECT_EQ(MenuItemImages(kToolFileCommands.first + 1, name).bitmap, tile) << name;
  }
}

TEST(MenuText, LabelAndAcceleratorSplitAtTheFirstTab) {
  EXPECT_EQ(MenuItemLabel("Bloc&k Uncomment\tCtrl+Shift+Q"), "Bloc&k Uncomment");
  // Spaces around the accelerator are trimmed, and a text without a tab has an empty accelerator.
  EXPECT_EQ(MenuItemAccelerator("Bloc&k Uncomment\t Ctrl+Shift+Q "), "Ctrl+Shift+Q");
  EXPECT_EQ(MenuItemAccelerator("&Editor..."), "");
}

}  // namespace
}  // namespace quade
