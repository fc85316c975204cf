#include "editor/shell/core/color_options.h"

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

}  // namespace quade
