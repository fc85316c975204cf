// The colour record's one-time repair and what the Colors and Fonts window lists for fonts and sizes.

#include <gtest/gtest.h>

#include "editor/options/color_options.h"

namespace quade {
namespace {

TEST(RepairColorOptions, MendsOnlyWhatIsUnusable) {
  ColorOptions options;
  options[Style::Comment].FontName.clear();
  options[Style::Comment].FontSize = 0;
  options[Style::Console].FontSize = 0;
  options[Style::Keyword].ForeColor = 0, options[Style::Keyword].BackColor = 0;
  options[Style::LineNumber].ForeColor = 0, options[Style::LineNumber].BackColor = 0;
  // Black on a colour is a choice, not a fault.
  options[Style::Number].ForeColor = 0, options[Style::Number].BackColor = 0x00FFFF;
  options.SubMenuTextForeColor = 0, options.SubMenuTextBackColor = 0;
  options.FoldForeColor = 0, options.FoldBackColor = 0;
  options.CaretForeColor = 0, options.CaretLineBackColor = 0;
  RepairColorOptions(options);

  EXPECT_EQ(options[Style::Comment].FontName, "Consolas");
  EXPECT_EQ(options[Style::Comment].FontSize, 11);
  EXPECT_EQ(options[Style::Console].FontSize, 10);
  EXPECT_EQ(options[Style::Keyword].ForeColor, 0xFF0000u);  // RGB(0, 0, 255) on white
  EXPECT_EQ(options[Style::Keyword].BackColor, 0xFFFFFFu);
  EXPECT_EQ(options[Style::LineNumber].BackColor, 0xBFBFBFu);  // not the load default RGB(240, 240, 240)
  EXPECT_EQ(options[Style::Number].BackColor, 0x00FFFFu);
  EXPECT_EQ(options.SubMenuTextBackColor, 0xF2F9FFu);  // RGB(255, 249, 242)
  EXPECT_EQ(options.FoldForeColor, 0x0000FFu);
  EXPECT_EQ(options.FoldBackColor, 0xFFFFFFu);
  EXPECT_EQ(options.CaretLineBackColor, 0u);
}

TEST(FontSizes, AFewFacesHaveTheirOwnListAndTheGeneralListIsNotRefilled) {
  EXPECT_EQ(FontSizesFor("Terminal"), (std::vector<int>{5, 6, 12, 14}));
  EXPECT_EQ(FontSizesFor("Courier"), (std::vector<int>{10, 12, 15}));
  EXPECT_EQ(FontSizesFor("Courier New").front(), 8);
  EXPECT_EQ(FontSizesFor("Consolas").size(), 15u);

  bool general = false;
  const struct {
    const char* face;
    bool refill, generalAfter;
  } steps[] = {{"", false, false},       {"Default", true, true}, {"Consolas", false, true}, {"Terminal", true, false},
               {"Consolas", true, true}, {"Arial", false, true},  {"", false, false},        {"Arial", true, true}};
  for (const auto& step : steps) {
    EXPECT_EQ(RefillSizes(step.face, general), step.refill) << step.face;
    EXPECT_EQ(general, step.generalAfter) << step.face;
  }
}

TEST(FontFaces, MonospacedListsOnlyFixedPitchFacesLessTheWideOnes) {
  const struct {
    const char* face;
    bool fixedPitch, monospaced, offered;
  } cases[] = {
      {"Courier New", true, true, true},  {"Arial", false, true, false},      {"MS Gothic", true, true, false},
      {"@MS Gothic", true, false, false}, {"nsimsun", true, true, false},     {"Arial", false, false, true},
      {"MS Gothic", true, false, true},   {"SimSun-ExtB", true, true, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OffersFontFace(c.face, c.fixedPitch, c.monospaced), c.offered) << c.face << " " << c.monospaced;
}

TEST(FontFaces, AFaceThatIsNotInstalledFallsBackToAFixedWidthOne) {
  const std::vector<FontFace> wine = {{"Tahoma", false},     {"Wingdings", false}, {"Courier", true},
                                      {"Courier New", true}, {"@MS Gothic", true}, {"MS Gothic", true}};
  const std::vector<FontFace> few = {{"Tahoma", false}, {"Terminal", true}, {"Fixedsys", true}, {"@Fixed", true}};
  const std::vector<FontFace> proportional = {{"Arial", false}};
  const struct {
    const char* configured;
    const std::vector<FontFace>& installed;
    const char* drawn;
  } cases[] = {
      {"Consolas", wine, "Courier New"},       // the default face, absent
      {"tahoma", wine, "tahoma"},              // installed, in other letter case: a proportional face is a choice
      {"No Such Face", few, "Fixedsys"},       // none of the common ones: the first the Monospaced list offers
      {"", few, "Fixedsys"},                   // no name at all
      {"Consolas", proportional, "Consolas"},  // nothing fixed-width to fall back to
  };
  for (const auto& c : cases) EXPECT_EQ(InstalledFace(c.configured, c.installed), c.drawn) << c.configured;
}

}  // namespace
}  // namespace quade
