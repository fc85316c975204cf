#include "editor/options/color_options.h"

#include <algorithm>
#include <cctype>

namespace quade {
namespace {

struct GroupDefault {
  const char* name;
  Colour fore;
};

// In the order of the record.
constexpr GroupDefault kGroups[] = {{"Default", 0},
                                    {"Console", 0},
                                    {"Function", 0x91006C},
                                    {"Comment", 0x007F00},
                                    {"Constant", 0x007ADE},
                                    {"Keyword", 0xFF0000},
                                    {"Number", 0x0000FF},
                                    {"LineNumber", 0},
                                    {"Operator", 0xFF00FF},
                                    {"String", 0x0000BF},
                                    {"ASM", 0x007F7F},
                                    {"AsmFpuInstruction", 0x0000BF},
                                    {"AsmRegister", 0x00BF00},
                                    {"AsmDirective", 0x0000BF},
                                    {"AsmDirectiveOperand", 0x0000BF},
                                    {"AsmExtendedInstruction", 0x7F0000}};

// The order in which the groups are written.
constexpr Style kSaveOrder[] = {Style::Default,
                                Style::Console,
                                Style::Comment,
                                Style::Function,
                                Style::Constant,
                                Style::Keyword,
                                Style::Number,
                                Style::LineNumber,
                                Style::Operator,
                                Style::Asm,
                                Style::String,
                                Style::AsmFpuInstruction,
                                Style::AsmRegister,
                                Style::AsmDirective,
                                Style::AsmDirectiveOperand,
                                Style::AsmExtendedInstruction};

struct ColourKey {
  const char* key;
  Colour ColorOptions::*field;
};

constexpr ColourKey kColours[] = {
    {"CaretForeColor", &ColorOptions::CaretForeColor},
    {"EdgeForeColor", &ColorOptions::EdgeForeColor},
    {"EdgeBackColor", &ColorOptions::EdgeBackColor},
    {"FoldForeColor", &ColorOptions::FoldForeColor},
    {"FoldBackColor", &ColorOptions::FoldBackColor},
    {"FoldOpenForeColor", &ColorOptions::FoldOpenForeColor},
    {"FoldOpenBackColor", &ColorOptions::FoldOpenBackColor},
    {"FoldMarginForeColor", &ColorOptions::FoldMarginForeColor},
    {"FoldMarginBackColor", &ColorOptions::FoldMarginBackColor},
    {"IndentGuideForeColor", &ColorOptions::IndentGuideForeColor},
    {"IndentGuideBackColor", &ColorOptions::IndentGuideBackColor},
    {"SelectionForeColor", &ColorOptions::SelectionForeColor},
    {"SelectionBackColor", &ColorOptions::SelectionBackColor},
    {"WhitespaceForeColor", &ColorOptions::WhitespaceForeColor},
    {"WhitespaceBackColor", &ColorOptions::WhitespaceBackColor},
    {"SubMenuTextForeColor", &ColorOptions::SubMenuTextForeColor},
    {"SubMenuTextBackColor", &ColorOptions::SubMenuTextBackColor},
    {"SubMenuHiTextForeColor", &ColorOptions::SubMenuHiTextForeColor},
    {"SubMenuHiTextBackColor", &ColorOptions::SubMenuHiTextBackColor},
    {"CaretLineBackColor", &ColorOptions::CaretLineBackColor},
};

struct FlagKey {
  const char* key;
  int ColorOptions::*field;
};
constexpr FlagKey kFlags[] = {{"AlwaysUseDefaultBackColor", &ColorOptions::AlwaysUseDefaultBackColor},
                              {"AlwaysUseDefaultFont", &ColorOptions::AlwaysUseDefaultFont},
                              {"AlwaysUseDefaultFontSize", &ColorOptions::AlwaysUseDefaultFontSize}};

Colour ReadColour(SettingsStore& store, const std::string& key, Colour fallback) {
  return static_cast<Colour>(ReadIntSetting(store, kColorSection, key, static_cast<int>(fallback)));
}

std::string ReadName(SettingsStore& store, const std::string& key, const char* fallback) {
  std::string text = store.Read(kColorSection, key);
  return text.empty() ? fallback : text.substr(0, 255);
}

void Write(SettingsStore& store, const std::string& key, long long value) {
  WriteSetting(store, kColorSection, key, std::to_string(static_cast<int>(value)));
}

}  // namespace

const char* StyleGroupName(Style s) { return kGroups[static_cast<size_t>(s)].name; }

ColorOptions LoadColorOptions(SettingsStore& store) {
  ColorOptions options;
  for (size_t i = 0; i < options.groups.size(); ++i) {
    StyleGroup& g = options.groups[i];
    std::string name = kGroups[i].name;
    Style style = static_cast<Style>(i);
    g.ForeColor = ReadColour(store, name + "ForeColor", kGroups[i].fore);
    g.BackColor = ReadColour(store, name + "BackColor", style == Style::LineNumber ? 0xF0F0F0 : 0xFFFFFF);
    g.FontName = ReadName(store, name + "FontName", "Consolas");
    g.FontCharset = ReadName(store, name + "FontCharset", "Default");
    g.FontSize = ReadIntSetting(store, kColorSection, name + "FontSize", style == Style::Console ? 10 : 11);
    g.FontBold = TextToInt(store.Read(kColorSection, name + "FontBold"));
    g.FontItalic = TextToInt(store.Read(kColorSection, name + "FontItalic"));
    g.FontUnderline = TextToInt(store.Read(kColorSection, name + "FontUnderline"));
  }
  for (const ColourKey& c : kColours) options.*c.field = ReadColour(store, c.key, options.*c.field);
  for (const FlagKey& f : kFlags) options.*f.field = ReadIntSetting(store, kColorSection, f.key, 1);
  return options;
}

void SaveColorOptions(SettingsStore& store, const ColorOptions& options) {
  for (Style style : kSaveOrder) {
    const StyleGroup& g = options[style];
    std::string name = StyleGroupName(style);
    Write(store, name + "ForeColor", g.ForeColor);
    Write(store, name + "BackColor", g.BackColor);
    WriteSetting(store, kColorSection, name + "FontName", g.FontName);
    WriteSetting(store, kColorSection, name + "FontCharset", g.FontCharset);
    Write(store, name + "FontSize", g.FontSize);
    Write(store, name + "FontBold", g.FontBold);
    Write(store, name + "FontItalic", g.FontItalic);
    Write(store, name + "FontUnderline", g.FontUnderline);
  }
  for (const ColourKey& c : kColours) Write(store, c.key, options.*c.field);
  for (const FlagKey& f : kFlags) Write(store, f.key, options.*f.field);
}

void RepairColorOptions(ColorOptions& options) {
  for (size_t i = 0; i < options.groups.size(); ++i) {
    StyleGroup& g = options.groups[i];
    Style style = static_cast<Style>(i);
    if (g.FontName.empty()) g.FontName = "Consolas";
    if (g.FontSize == 0) g.FontSize = style == Style::Console ? 10 : 11;
    if (g.ForeColor == 0 && g.BackColor == 0) {
      g.ForeColor = kGroups[i].fore;
      g.BackColor = style == Style::LineNumber ? 0xBFBFBF : 0xFFFFFF;
    }
  }
  struct Pair {
    Colour ColorOptions::*fore;
    Colour ColorOptions::*back;
    Colour repairedFore, repairedBack;
  };
  const Pair pairs[] = {
      {&ColorOptions::EdgeForeColor, &ColorOptions::EdgeBackColor, 0, 0xFFFFFF},
      {&ColorOptions::FoldForeColor, &ColorOptions::FoldBackColor, 0x0000FF, 0xFFFFFF},
      {&ColorOptions::FoldOpenForeColor, &ColorOptions::FoldOpenBackColor, 0x0000FF, 0xFFFFFF},
      {&ColorOptions::FoldMarginForeColor, &ColorOptions::FoldMarginBackColor, 0xC800C8, 0x640064},
      {&ColorOptions::IndentGuideForeColor, &ColorOptions::IndentGuideBackColor, 0, 0xFFFFFF},
      {&ColorOptions::SelectionForeColor, &ColorOptions::SelectionBackColor, 0xFFFFFF, 0x7F0000},
      {&ColorOptions::WhitespaceForeColor, &ColorOptions::WhitespaceBackColor, 0, 0xFFFFFF},
      {&ColorOptions::SubMenuTextForeColor, &ColorOptions::SubMenuTextBackColor, 0, 0xF2F9FF},
      {&ColorOptions::SubMenuHiTextForeColor, &ColorOptions::SubMenuHiTextBackColor, 0, 0xEFD3C1},
  };
  for (const Pair& p : pairs) {
    if (options.*p.fore != 0 || options.*p.back != 0) continue;
    options.*p.fore = p.repairedFore;
    options.*p.back = p.repairedBack;
  }
}

namespace {

struct OwnSizes {
  std::string_view face;
  std::vector<int> sizes;
};

const std::vector<int>& GeneralSizes() {
  static const std::vector<int> sizes{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 36};
  return sizes;
}

const OwnSizes* OwnSizesOf(std::string_view face) {
  static const OwnSizes kOwn[] = {{"Fixedsys", {9}}, {"Courier", {10, 12, 15}}, {"Terminal", {5, 6, 12, 14}}};
  for (const OwnSizes& own : kOwn)
    if (own.face == face) return &own;
  return nullptr;
}

}  // namespace

std::vector<int> FontSizesFor(std::string_view fontName) {
  const OwnSizes* own = OwnSizesOf(fontName);
  return own ? own->sizes : GeneralSizes();
}

bool RefillSizes(std::string_view fontName, bool& generalShown) {
  if (fontName.empty()) {
    generalShown = false;
    return false;
  }
  if (OwnSizesOf(fontName)) {
    generalShown = false;
    return true;
  }
  if (generalShown) return false;
  generalShown = true;
  return true;
}

std::string InstalledFace(std::string_view configured, const std::vector<FontFace>& installed) {
  auto same = [](std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
  };
  auto find = [&](std::string_view name) {
    return std::find_if(installed.begin(), installed.end(), [&](const FontFace& f) { return same(f.name, name); });
  };
  if (find(configured) != installed.end()) return std::string(configured);
  for (std::string_view common : {"Consolas", "Courier New", "Lucida Console", "DejaVu Sans Mono", "Liberation Mono"})
    if (auto face = find(common); face != installed.end() && face->fixedPitch) return face->name;
  const FontFace* first = nullptr;
  for (const FontFace& face : installed)
    if (OffersFontFace(face.name, face.fixedPitch, true) && !face.name.starts_with('@') &&
        (!first || face.name < first->name))
      first = &face;
  return first ? first->name : std::string(configured);
}

bool OffersFontFace(std::string_view face, bool fixedPitch, bool monospaced) {
  if (!monospaced) return face.find('@') == std::string_view::npos;
  if (!fixedPitch) return false;
  auto upper = [](std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
  };
  std::string name = upper(face);
  for (std::string_view skipped : {"MS GOTHIC", "NSIMSUN", "SIMSUN-EXTB"})
    if (name.find(skipped) != std::string::npos) return false;
  return true;
}

}  // namespace quade
