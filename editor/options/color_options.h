// How text and a few screen elements look: sixteen text styles, twenty single colours and three flags that make
// every style take the default style's background, font or size. Kept in "Color options".

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/options/settings.h"

namespace quade {

using Colour = uint32_t;  // 0x00BBGGRR, as the system stores a colour

struct StyleGroup {
  Colour ForeColor = 0, BackColor = 0xFFFFFF;
  std::string FontName = "Consolas", FontCharset = "Default";
  int FontSize = 11, FontBold = 0, FontItalic = 0, FontUnderline = 0;
};

enum class Style {
  Default,
  Console,
  Function,
  Comment,
  Constant,
  Keyword,
  Number,
  LineNumber,
  Operator,
  String,
  Asm,
  AsmFpuInstruction,
  AsmRegister,
  AsmDirective,
  AsmDirectiveOperand,
  AsmExtendedInstruction,
  Count
};

struct ColorOptions {
  std::array<StyleGroup, static_cast<size_t>(Style::Count)> groups;
  Colour CaretForeColor = 0, EdgeForeColor = 0, EdgeBackColor = 0xFFFFFF, FoldForeColor = 0xFF,
         FoldBackColor = 0xFFFFFF, FoldOpenForeColor = 0xFF, FoldOpenBackColor = 0xFFFFFF,
         FoldMarginForeColor = 0xC800C8, FoldMarginBackColor = 0x640064, IndentGuideForeColor = 0,
         IndentGuideBackColor = 0xFFFFFF, SelectionForeColor = 0xFFFFFF, SelectionBackColor = 0x7F0000,
         WhitespaceForeColor = 0, WhitespaceBackColor = 0xFFFFFF, SubMenuTextForeColor = 0,
         SubMenuTextBackColor = 0xD7F6FF, SubMenuHiTextForeColor = 0, SubMenuHiTextBackColor = 0xFFF0DC,
         CaretLineBackColor = 0xFFF0DC;
  int AlwaysUseDefaultBackColor = 1, AlwaysUseDefaultFont = 1, AlwaysUseDefaultFontSize = 1;

  StyleGroup& operator[](Style s) { return groups[static_cast<size_t>(s)]; }
  const StyleGroup& operator[](Style s) const { return groups[static_cast<size_t>(s)]; }
};

const char* StyleGroupName(Style s);
ColorOptions LoadColorOptions(SettingsStore& store);
void SaveColorOptions(SettingsStore& store, const ColorOptions& options);

// Mends a record read from an old or hand-edited file before the Colors and Fonts window shows it: an empty
// font name, a size of 0 and a colour pair that is black on black each get a usable value. The window runs it
// once per run; the values it gives differ from the load defaults in places.
void RepairColorOptions(ColorOptions& options);

// The sizes the size list offers for a font, in order: a few faces have their own short lists, every other
// face the general list.
std::vector<int> FontSizesFor(std::string_view fontName);
// Whether the size list must be refilled for this name: a face with its own list always, the general list
// only when it is not shown already. An empty name refills nothing. generalShown follows what the list shows.
bool RefillSizes(std::string_view fontName, bool& generalShown);

// Whether the font list offers a family. With monospaced only fixed-pitch faces are listed, less a few that
// are fixed-pitch only for their wide letters; otherwise every face but the vertical-writing ones.
bool OffersFontFace(std::string_view face, bool fixedPitch, bool monospaced);

struct FontFace {
  std::string name;
  bool fixedPitch = false;
};

// The face a style is drawn in: the configured one when it is installed; otherwise, since the system would put a
// face of its own choosing in its place, and often a proportional one, the first installed of a few common
// fixed-width faces, or else the first fixed-width face that the Monospaced list offers and that is not one for
// vertical writing. The configured name when nothing fixed-width is installed at all.
std::string InstalledFace(std::string_view configured, const std::vector<FontFace>& installed);

constexpr char kColorSection[] = "Color options";

}  // namespace quade
