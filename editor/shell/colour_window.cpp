// The Colors and Fonts window: one list of the styles and single colours of the colour options, two colour
// pickers, the font (each name drawn in its own face, optionally only the monospaced ones), its size and looks,
// and a sample. Apply stores the selected entry and the three flags into the process-wide record, writes the
// whole section and sets the active view up again; picking another entry drops what was not applied.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/options/color_options.h"
#include "editor/shell/frame_commands.h"
#include "editor/shell/helpers.h"
#include "editor/shell/option_windows.h"
#include "editor/shell/state.h"
#include "support/huebox/colors.h"
#include "support/huebox/huebox.h"
#include "support/huebox/imports.h"

namespace quade {
namespace {

// Control ids, unique within the window. They come back as the low word of WM_COMMAND and as
// wParam of WM_DRAWITEM, so OnCommand and ColorOptionsProc both choose their branch by them. Apply
// and Close use IDOK and IDCANCEL instead, and plain labels and frames take 0 or -1.
enum Id {
  kList = 5501,
  kFore = 5502,
  kBack = 5503,
  kFont = 5504,
  kSize = 5506,
  kBold = 5508,
  kItalic = 5509,
  kUnderline = 5510,
  kForeCustom = 5511,
  kBackCustom = 5512,
  kSample = 5513,
  kDefaultBack = 5514,
  kDefaultFont = 5515,
  kDefaultSize = 5516,
  kMonospaced = 5517
};

// An entry edits a style group, or one or two single colours; an absent colour disables its picker.
struct Entry {
  const char* text;
  // Index into ColorOptions::groups. While it is 0 or more, the group supplies colours, font and
  // looks, and the two member pointers below are not read.
  int group;  // a Style, or -1
  // Pointers to members, so that one table serves whichever record is edited. Null means the entry
  // has no such colour: "Caret" has no background, "Caret Line" no foreground.
  Colour ColorOptions::*fore;
  Colour ColorOptions::*back;
  // Offered by the pickers as their automatic colour; the stored colour goes in separately as the
  // custom one.
  Colour automaticFore, automaticBack;
};

// Packs red into the lowest byte, the same layout as COLORREF: Rgb(220, 240, 255) gives 0xFFF0DC.
constexpr Colour Rgb(int r, int g, int b) { return static_cast<Colour>(r | g << 8 | b << 16); }
constexpr int G(Style s) { return static_cast<int>(s); }
constexpr Colour White = 0xFFFFFF;

// The list box is filled from this table in order and does not sort, so a list index is also an
// index here. The two defaults must stay at 0 and 1, because ShowStyleSettings tells them from the
// rest by position.
const Entry kEntries[] = {
    {"Editor Default", G(Style::Default), nullptr, nullptr, 0, White},
    {"Console Default", G(Style::Console), nullptr, nullptr, 0, White},
    {"Caret", -1, &ColorOptions::CaretForeColor, nullptr, 0, 0},
    {"Caret Line", -1, nullptr, &ColorOptions::CaretLineBackColor, 0, Rgb(220, 240, 255)},
    {"Comments", G(Style::Comment), nullptr, nullptr, Rgb(0, 127, 0), White},
    {"Constants", G(Style::Constant), nullptr, nullptr, Rgb(222, 122, 0), White},
    {"Edge", -1, &ColorOptions::EdgeForeColor, &ColorOptions::EdgeBackColor, 0, White},
    {"Fold", -1, &ColorOptions::FoldForeColor, &ColorOptions::FoldBackColor, Rgb(255, 0, 0), White},
    {"Fold Open", -1, &ColorOptions::FoldOpenForeColor, &ColorOptions::FoldOpenBackColor, Rgb(255, 0, 0), White},
    {"Fold Margin", -1, &ColorOptions::FoldMarginForeColor, &ColorOptions::FoldMarginBackColor, Rgb(200, 0, 200),
     Rgb(100, 0, 100)},
    {"Functions", G(Style::Function), nullptr, nullptr, Rgb(108, 0, 145), White},
    {"Indent Guides", -1, &ColorOptions::IndentGuideForeColor, &ColorOptions::IndentGuideBackColor, 0, White},
    {"Keywords", G(Style::Keyword), nullptr, nullptr, Rgb(0, 0, 255), White},
    {"Numbers", G(Style::Number), nullptr, nullptr, Rgb(255, 0, 0), White},
    {"Line Numbers", G(Style::LineNumber), nullptr, nullptr, 0, Rgb(191, 191, 191)},
    {"Operators", G(Style::Operator), nullptr, nullptr, Rgb(255, 0, 255), White},
    {"Inline ASM", G(Style::Asm), nullptr, nullptr, Rgb(127, 127, 0), White},
    {"Selection", -1, &ColorOptions::SelectionForeColor, &ColorOptions::SelectionBackColor, White, Rgb(0, 0, 127)},
    {"Strings", G(Style::String), nullptr, nullptr, Rgb(191, 0, 0), White},
    {"Submenu Text", -1, &ColorOptions::SubMenuTextForeColor, &ColorOptions::SubMenuTextBackColor, 0,
     Rgb(255, 249, 242)},
    {"Submenu Highlighted Text", -1, &ColorOptions::SubMenuHiTextForeColor, &ColorOptions::SubMenuHiTextBackColor, 0,
     Rgb(193, 211, 239)},
    {"Whitespace", -1, &ColorOptions::WhitespaceForeColor, &ColorOptions::WhitespaceBackColor, 0, White},
    {"ASM FPU Instruction", G(Style::AsmFpuInstruction), nullptr, nullptr, Rgb(191, 0, 0), White},
    {"ASM Register", G(Style::AsmRegister), nullptr, nullptr, Rgb(0, 191, 0), White},
    {"ASM Directive", G(Style::AsmDirective), nullptr, nullptr, Rgb(191, 0, 0), White},
    {"ASM Directive Operand", G(Style::AsmDirectiveOperand), nullptr, nullptr, Rgb(191, 0, 0), White},
    {"ASM Extended Instruction", G(Style::AsmExtendedInstruction), nullptr, nullptr, Rgb(0, 0, 127), White},
};

// Run() holds what outlasts one opening of the window, such as the custom colours of the dialog;
// Window() holds what belongs to a single opening and is reset by ShowColorOptions before and
// after it.
ColourWindowState::Run& Run() { return Shell().colourWindow.run; }
ColourWindowState::Open& Window() { return Shell().colourWindow.open; }

// Works once ShowColorOptions has stored the new handle, so not yet during WM_CREATE. The same
// holds for the helpers below.
HWND Item(int id) { return GetDlgItem(Window().window, id); }
LRESULT Send(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendDlgItemMessageA(Window().window, id, message, wParam, lParam);
}
bool Checked(int id) { return IsDlgButtonChecked(Window().window, id) == BST_CHECKED; }
void Check(int id, bool on) { CheckDlgButton(Window().window, id, on ? BST_CHECKED : BST_UNCHECKED); }

int SelectedIndex() {
  LRESULT index = Send(kList, LB_GETCURSEL);
  // With no selection LB_GETCURSEL gives LB_ERR, which is negative and becomes -1; callers test
  // for an index below 0 before using the table.
  return index >= 0 && index < static_cast<LRESULT>(std::size(kEntries)) ? static_cast<int>(index) : -1;
}

// The custom colour of a picker is the working copy of the value being edited: SetPicker fills it
// and ReadStyleSettings stores it. ShownColour reads the selected colour instead and serves the
// sample.
Colour CustomColour(int picker) { return static_cast<Colour>(Send(picker, huebox::kGetCustomColor)); }
Colour ShownColour(int picker) { return static_cast<Colour>(Send(picker, huebox::kGetSelectedColor, 0)); }

// The colour dialog of the Custom buttons; nothing after Cancel, so that black can be chosen too.
std::optional<COLORREF> ChooseCustomColor(HWND owner, COLORREF initial) {
  if (!Run().customColoursReady) {
    // Sixteen greys from 255 for k = 0 down to 15 for k = 15. They are set once, because the
    // colour dialog writes the user's own custom colours back into this array and a second fill
    // would lose them.
    for (int k = 0; k < 16; ++k) Run().customColours[k] = RGB(255 - 16 * k, 255 - 16 * k, 255 - 16 * k);
    Run().customColoursReady = true;
  }
  CHOOSECOLORA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.rgbResult = initial;
  dialog.lpCustColors = Run().customColours;
  // CC_RGBINIT makes the dialog start from rgbResult; without it the initial colour would be
  // ignored.
  dialog.Flags = CC_RGBINIT | CC_FULLOPEN;
  HoldChecks hold;
  if (!ChooseColorA(&dialog)) return std::nullopt;
  return dialog.rgbResult;
}

int CALLBACK EnumFontsProc(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD, LPARAM comboValue) {
  HWND combo = reinterpret_cast<HWND>(comboValue);
  // The check box is a sibling of the combo box, so it is looked up through their common parent.
  bool monospaced = IsDlgButtonChecked(GetParent(combo), kMonospaced) == BST_CHECKED;
  // The system's name for the bit is the wrong way round: set means variable pitch.
  bool fixedPitch = metrics && !(metrics->tmPitchAndFamily & TMPF_FIXED_PITCH);
  // A face that is already in the list is not added again, so a name reported more than once
  // appears once.
  if (OffersFontFace(font->lfFaceName, fixedPitch, monospaced) &&
      SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(font->lfFaceName)) ==
          CB_ERR)
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(font->lfFaceName));
  // Nonzero keeps the enumeration going; zero would stop it at the first font.
  return TRUE;
}

void FillFontList() {
  HWND combo = Item(kFont);
  // Emptying the list also drops its selection, so a caller that refills it while an entry is
  // shown has to select the font again.
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  HDC screen = GetDC(nullptr);
  // A null family name asks for one font of each installed family rather than the styles of a
  // single one.
  EnumFontFamiliesA(screen, nullptr, EnumFontsProc, reinterpret_cast<LPARAM>(combo));
  ReleaseDC(nullptr, screen);
}

// Each name in its own face, so that the user sees the font before picking it.
void DrawFontComboItem(const DRAWITEMSTRUCT& draw) {
  // An itemID of -1 means there is no item to draw. A call that reports nothing but a change of
  // focus is skipped too.
  if (draw.itemID == static_cast<UINT>(-1) || !(draw.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) return;
  HDC dc = draw.hDC;
  RECT area = draw.rcItem;
  // The closed part of the combo box keeps the ordinary window colours even when its item is
  // selected; the highlight is for rows of the dropped list.
  bool highlighted = (draw.itemState & ODS_SELECTED) && !(draw.itemState & ODS_COMBOBOXEDIT);
  SetBkColor(dc, GetSysColor(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetTextColor(dc, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  FillRect(dc, &area, GetSysColorBrush(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  std::string name = ComboGetText(draw.hwndItem, static_cast<int>(draw.itemID));
  if (!name.empty()) {
    HFONT face = NewFont(name.c_str(), 11, FW_DONTCARE, false, false);
    HGDIOBJ previous = face ? SelectObject(dc, face) : nullptr;
    RECT text = area;
    text.left += 2;
    DrawTextA(dc, name.c_str(), static_cast<int>(name.size()), &text, DT_SINGLELINE | DT_LEFT | DT_VCENTER);
    if (face) {
      // The old font goes back first, since a font must not be deleted while it is selected into a
      // device context.
      SelectObject(dc, previous);
      DeleteObject(face);
    }
  }
  if (draw.itemState & ODS_SELECTED) DrawFocusRect(dc, &area);
}

void FillSizeCombo(const std::string& fontName) {
  HWND combo = Item(kSize);
  // The list is rebuilt just when RefillSizes asks for it, but the first size is selected either
  // way. Picking another font therefore moves the size to the top of the list, and Apply would
  // store that one.
  if (RefillSizes(fontName, Run().generalSizesShown)) {
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (int size : FontSizesFor(fontName))
      SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(size).c_str()));
  }
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
}

// A style whose font is not installed still shows its sample, in the face the system puts in its place.
void UpdateSampleText() {
  std::string face = ComboGetText(Item(kFont), -1);
  std::string size = ComboGetText(Item(kSize), -1);
  // An empty face or size means that the combo box has no selection, as when the stored one is
  // missing from the list. A style entry then falls back to its stored values.
  if (int index = SelectedIndex(); index >= 0 && kEntries[index].group >= 0) {
    const StyleGroup& g = Shell().colours.groups[static_cast<size_t>(kEntries[index].group)];
    if (face.empty()) face = DrawnFace(g.FontName);
    if (size.empty()) size = std::to_string(g.FontSize);
  }
  // Entries for single colours get here, since ShowStyleSettings clears both combo boxes for them
  // and there is no group to fall back on. The sample is blanked.
  if (face.empty()) {
    SetDlgItemTextA(Window().window, kSample, "");
    InvalidateRect(Item(kSample), nullptr, TRUE);
    return;
  }
  SetDlgItemTextA(Window().window, kSample, "Sample Text");
  if (Window().sampleFont) DeleteObject(Window().sampleFont);
  // The window's state owns the font: each update replaces it, and WM_CLOSE deletes the last one.
  Window().sampleFont = NewFont(face.c_str(), TextToInt(size), Checked(kBold) ? FW_BOLD : FW_NORMAL, Checked(kItalic),
                                Checked(kUnderline));
  Send(kSample, WM_SETFONT, reinterpret_cast<WPARAM>(Window().sampleFont), FALSE);
  InvalidateRect(Item(kSample), nullptr, TRUE);
}

// Selects the item of exactly this text, or none: a name or size the list lacks must not be stored in place of
// the stored one by a leftover selection.
void SelectExactly(int id, const std::string& text) {
  // A failed search gives CB_ERR, which is -1, and CB_SETCURSEL with -1 clears the selection, so
  // the miss needs no branch of its own. The -1 passed to the search makes it cover the whole
  // list.
  Send(id, CB_SETCURSEL, Send(id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())));
}

void SetPicker(int picker, Colour automatic, Colour custom) {
  Send(picker, huebox::kSetAutomaticColor, automatic);
  Send(picker, huebox::kSetCustomColor, custom);
}

void ShowStyleSettings(int index) {
  // Runs the first time settings are shown, before anything is read from the record, and not again
  // when the window is reopened.
  if (!Run().repaired) {
    Run().repaired = true;
    RepairColorOptions(Shell().colours);
  }
  // Everything is enabled first and then switched off as the entry and the flags require;
  // otherwise controls disabled for the previous entry would stay so.
  for (int id : {kFore, kBack, kForeCustom, kBackCustom, kFont, kSize, kBold, kItalic, kUnderline})
    EnableWindow(Item(id), TRUE);
  if (index < 0) return;
  const Entry& e = kEntries[index];
  const ColorOptions& c = Shell().colours;
  if (e.group >= 0) {
    const StyleGroup& g = c.groups[static_cast<size_t>(e.group)];
    // A face that is not installed shows as the one the views are drawn in.
    SelectExactly(kFont, DrawnFace(g.FontName));
    SelectExactly(kSize, std::to_string(g.FontSize));
    SetPicker(kFore, e.automaticFore, g.ForeColor);
    SetPicker(kBack, e.automaticBack, g.BackColor);
    Check(kBold, g.FontBold != 0);
    Check(kItalic, g.FontItalic != 0);
    Check(kUnderline, g.FontUnderline != 0);
  } else {
    if (e.fore) SetPicker(kFore, e.automaticFore, c.*e.fore);
    if (e.back) SetPicker(kBack, e.automaticBack, c.*e.back);
    for (int id : {kBold, kItalic, kUnderline}) Check(id, false);
    // Clearing the selection keeps the previous style's font and size from showing beside an entry
    // that has neither, and from reaching the sample.
    Send(kFont, CB_SETCURSEL, static_cast<WPARAM>(-1));
    Send(kSize, CB_SETCURSEL, static_cast<WPARAM>(-1));
    for (int id : {kFont, kSize, kBold, kItalic, kUnderline}) EnableWindow(Item(id), FALSE);
    // The picker keeps the previous entry's colour here, which does no harm to the record because
    // ReadStyleSettings tests the same pointer before storing.
    if (!e.back) EnableWindow(Item(kBack), FALSE), EnableWindow(Item(kBackCustom), FALSE);
    if (!e.fore) EnableWindow(Item(kFore), FALSE), EnableWindow(Item(kForeCustom), FALSE);
  }
  // The custom item is selected because SetPicker has just put the stored colour there.
  Send(kFore, CB_SETCURSEL, huebox::kCustomItem);
  Send(kBack, CB_SETCURSEL, huebox::kCustomItem);
  InvalidateRect(Item(kFore), nullptr, TRUE);
  InvalidateRect(Item(kBack), nullptr, TRUE);
  // The two defaults are what the flags point the others at, so they stay editable.
  if (index > 1) {
    // The flags disable controls but leave their contents alone. For "Comments", index 4, with the
    // default font in force, the font box is greyed yet still holds the style's own font, and
    // Apply stores it unchanged.
    if (Checked(kDefaultBack)) EnableWindow(Item(kBack), FALSE), EnableWindow(Item(kBackCustom), FALSE);
    if (Checked(kDefaultFont)) EnableWindow(Item(kFont), FALSE);
    if (Checked(kDefaultSize)) EnableWindow(Item(kSize), FALSE);
  }
}

// The reverse of ShowStyleSettings, with the same split between style groups and single colours.
// It reads disabled controls as well and changes the record in memory; saving is left to Apply.
void ReadStyleSettings(int index) {
  if (index < 0) return;
  const Entry& e = kEntries[index];
  ColorOptions& c = Shell().colours;
  if (e.group >= 0) {
    StyleGroup& g = c.groups[static_cast<size_t>(e.group)];
    g.ForeColor = CustomColour(kFore);
    g.BackColor = CustomColour(kBack);
    // With no item selected the stored name and size stay.
    if (std::string name = ComboGetText(Item(kFont), -1); !name.empty()) g.FontName = name.substr(0, 255);
    if (std::string size = ComboGetText(Item(kSize), -1); !size.empty()) g.FontSize = TextToInt(size);
    g.FontBold = Checked(kBold);
    g.FontItalic = Checked(kItalic);
    g.FontUnderline = Checked(kUnderline);
  } else {
    if (e.fore) c.*e.fore = CustomColour(kFore);
    if (e.back) c.*e.back = CustomColour(kBack);
  }
}

void Apply() {
  // The record has to be complete, with the entry and the three flags, before SaveColorOptions
  // writes it and the views are set up from it.
  ReadStyleSettings(SelectedIndex());
  ColorOptions& c = Shell().colours;
  c.AlwaysUseDefaultBackColor = Checked(kDefaultBack);
  c.AlwaysUseDefaultFont = Checked(kDefaultFont);
  c.AlwaysUseDefaultFontSize = Checked(kDefaultSize);
  // Takes the focus off the button, so that the arrow keys move on through the entries.
  SetFocus(Item(kList));
  SaveColorOptions(Shell().settings, c);
  ApplyOptionsToActiveView();
  ApplyConsoleStyle();
}

void OnCommand(HWND window, int id, int code) {
  switch (id) {
    case kMonospaced:
      // The refill loses the selected font, so the entry is shown again. That reads the record,
      // which means edits not yet applied go back to the stored values.
      FillFontList();
      ShowStyleSettings(SelectedIndex());
      UpdateSampleText();
      return;
    case kDefaultBack:
    case kDefaultFont:
    case kDefaultSize:
      // An automatic check box has already changed its state when the command arrives, so the new
      // flag decides here which controls are enabled. The entry's unapplied edits are dropped, as
      // they are for kMonospaced.
      ShowStyleSettings(SelectedIndex());
      return;
    case IDOK:
      if (code == BN_CLICKED) Apply();
      return;
    case IDCANCEL:
      // Closing goes through WM_CLOSE, so the button and the title bar share one path that enables
      // the owner and frees the sample font.
      if (code == BN_CLICKED) SendMessageA(window, WM_CLOSE, 0, 0);
      return;
    case kFont:
      if (code == CBN_SELCHANGE) {
        // The sizes come first, because UpdateSampleText reads the size from that combo box.
        FillSizeCombo(ComboGetText(Item(kFont), -1));
        UpdateSampleText();
      }
      return;
    case kSize:
      if (code == CBN_SELCHANGE) UpdateSampleText();
      return;
    case kBold:
    case kItalic:
    case kUnderline:
      UpdateSampleText();
      return;
    case kFore:
    case kBack:
      // The custom item asks for its colour; whatever is picked becomes the colour that Apply stores.
      if (code == CBN_SELCHANGE) {
        Colour picked = static_cast<Colour>(Send(id, huebox::kGetSelectedColor, static_cast<WPARAM>(-1)));
        Send(id, huebox::kSetCustomColor, picked);
        // Repainting is enough for a new colour: the sample then sends WM_CTLCOLORSTATIC, which
        // reads the colours from the pickers.
        InvalidateRect(Item(kSample), nullptr, TRUE);
      }
      return;
    case kForeCustom:
    case kBackCustom:
      if (code == BN_CLICKED) {
        int picker = id == kForeCustom ? kFore : kBack;
        if (auto colour = ChooseCustomColor(window, CustomColour(picker))) {
          // The custom entry is the last item, so its index is the count less one. After Cancel
          // none of this runs and the picker keeps its colour.
          Send(picker, CB_SETCURSEL, Send(picker, CB_GETCOUNT) - 1);
          Send(picker, huebox::kSetCustomColor, *colour);
          InvalidateRect(Item(picker), nullptr, TRUE);
          UpdateWindow(Item(picker));
          UpdateSampleText();
        }
      }
      return;
    case kList:
      if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
        // Fills the controls before the sample is drawn, since UpdateSampleText takes font, size
        // and looks from them.
        ShowStyleSettings(SelectedIndex());
        UpdateSampleText();
      }
      return;
  }
}

LRESULT CALLBACK ColorOptionsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // Disabling the owner makes the window modal. Window().window is still null at this point,
      // as CreateWindowExA has not returned, which is why the controls are created later by
      // MakeControls.
      EnableWindow(Window().owner, FALSE);
      break;
    case WM_NCACTIVATE:
      // The window is being deactivated: the control with the focus is remembered so that it can
      // have it back when the user returns.
      if (!wParam) Window().lastFocus = GetFocus();
      break;
    case WM_SETFOCUS:
      if (Window().lastFocus) {
        // Posted rather than done at once, so that the focus moves after the system has finished
        // giving it to the window itself.
        PostMessageA(window, kRestoreFocus, reinterpret_cast<WPARAM>(Window().lastFocus), 0);
        Window().lastFocus = nullptr;
      }
      break;
    case kRestoreFocus:
      if (wParam) SetFocus(reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_DRAWITEM:
      // The pickers draw their own items, but the combo box asks its parent.
      if (wParam == kFore || wParam == kBack) {
        Send(static_cast<int>(wParam), WM_DRAWITEM, wParam, lParam);
        return TRUE;
      }
      if (wParam == kFont) {
        DrawFontComboItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      }
      break;
    case WM_CTLCOLORSTATIC:
      // Other controls can send this message too, so the handle is compared and the rest keep
      // their default colours.
      if (reinterpret_cast<HWND>(lParam) == Item(kSample))
        return reinterpret_cast<LRESULT>(
            SetCtlColors(ShownColour(kFore), ShownColour(kBack), reinterpret_cast<HDC>(wParam)));
      break;
    case WM_COMMAND:
      OnCommand(window, LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_CLOSE:
      // The owner is enabled before the window is destroyed; if it were still disabled, the system
      // would activate some other window instead.
      EnableWindow(Window().owner, TRUE);
      if (Window().sampleFont) DeleteObject(Window().sampleFont);
      Window().sampleFont = nullptr;
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      // Ends RunOwnLoop in ShowColorOptions, which then does the remaining clean-up.
      Window().done = true;
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// The RECT holds x, y, width and height, not four edges: {208, 16, 324, 100} is 324 wide and
// reaches to x = 532. Pass false for withFont where the control gets its font elsewhere or draws
// its own text.
HWND Make(const char* cls, const char* text, DWORD style, DWORD extended, int id, RECT r, bool withFont = true) {
  HWND control =
      CreateWindowExA(extended, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right, r.bottom,
                      Window().window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Shell().instance, nullptr);
  if (withFont && Window().font) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(Window().font), 0);
  return control;
}

HWND Group(const char* text, RECT r) { return Make("BUTTON", text, BS_GROUPBOX | BS_LEFT, WS_EX_TRANSPARENT, 0, r); }
HWND CheckBox(const char* text, int id, RECT r) { return Make("BUTTON", text, BS_AUTOCHECKBOX | WS_TABSTOP, 0, id, r); }

void MakePicker(int id, RECT r) {
  // The parent handle is passed as a 32-bit number. Windows handles have no more than 32
  // significant bits, even in a 64-bit process, so narrowing loses nothing.
  HWND picker = reinterpret_cast<HWND>(static_cast<uintptr_t>(
      huebox::dll::CreateHuebox(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(Window().window)), id, r.left, r.top,
                                r.right, r.bottom, GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOWTEXT))));
  if (picker && Window().font) SendMessageA(picker, WM_SETFONT, reinterpret_cast<WPARAM>(Window().font), 0);
}

// In the order of the table, which is the tab order.
void MakeControls() {
  Group(" Color Selection ", {208, 16, 324, 100});
  Make("STATIC", "Select item to style", 0, 0, -1, {20, 16, 180, 20});
  HWND list = Make("ListBox", "", WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, WS_EX_CLIENTEDGE, kList,
                   {16, 38, 180, 381});
  for (const Entry& e : kEntries) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.text));
  // Tall enough for every entry in the rows of the font it now has.
  RECT outer, inner;
  GetWindowRect(list, &outer);
  GetClientRect(list, &inner);
  // The height of all 27 entries: at 14 pixels a row that is 378.
  const auto rows = static_cast<int>(std::size(kEntries) * SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  // Outer height less client height is what the borders take, and it is added to the rows. With 6
  // pixels of border the 378 become 384.
  SetWindowPos(list, nullptr, 0, 0, outer.right - outer.left, rows + (outer.bottom - outer.top) - inner.bottom,
               SWP_NOMOVE | SWP_NOZORDER);
  // Selecting by message sends no LBN_SELCHANGE, so ShowColorOptions has to call ShowStyleSettings
  // for the first entry itself.
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  SetFocus(list);
  Make("STATIC", "Foreground", 0, 0, 0, {216, 42, 70, 24});
  MakePicker(kFore, {292, 38, 164, 240});
  Make("BUTTON", "Custom", WS_TABSTOP, 0, kForeCustom, {463, 37, 60, 26});
  Make("STATIC", "Background", 0, 0, 0, {216, 82, 70, 24});
  MakePicker(kBack, {292, 78, 164, 240});
  Make("BUTTON", "Custom", WS_TABSTOP, 0, kBackCustom, {463, 77, 60, 26});
  Group(" Font Selection and Font Size", {208, 126, 324, 80});
  HWND fonts =
      Make("COMBOBOX", "", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_SORT | WS_VSCROLL | WS_TABSTOP,
           WS_EX_CLIENTEDGE, kFont, {218, 144, 228, 200}, false);
  LRESULT height = SendMessageA(fonts, CB_GETITEMHEIGHT, 0, 0) + 1;
  // Index -1 stands for the closed field and 0 for the rows of the list; both get the same height,
  // one pixel above the default.
  SendMessageA(fonts, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), height);
  SendMessageA(fonts, CB_SETITEMHEIGHT, 0, height);
  // The Monospaced box does not exist yet and so reads as unchecked: the first fill does not
  // filter by pitch.
  FillFontList();
  Group(" Suggested Default Settings ", {208, 316, 324, 90});
  CheckBox("Always use the default background color", kDefaultBack, {218, 336, 260, 20});
  CheckBox("Always use the default font", kDefaultFont, {218, 358, 260, 20});
  CheckBox("Always use the default font size", kDefaultSize, {218, 380, 260, 20});
  Make("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, kSize, {466, 144, 56, 146});
  FillSizeCombo("");
  CheckBox("Bold", kBold, {218, 179, 50, 20});
  CheckBox("Italic", kItalic, {278, 179, 50, 20});
  CheckBox("Underline", kUnderline, {336, 179, 76, 20});
  CheckBox("Monospaced", kMonospaced, {418, 179, 92, 20});
  RECT client;
  GetClientRect(Window().window, &client);
  // Both buttons are placed from the lower right corner. Apply ends 133 pixels from the right edge
  // and Close begins at 113, which leaves a gap of 20.
  Make("BUTTON", "&Apply", WS_TABSTOP, 0, IDOK, {client.right - 237, client.bottom - 35, 104, 26});
  Make("BUTTON", "&Close", WS_TABSTOP, 0, IDCANCEL, {client.right - 113, client.bottom - 35, 104, 26});
  Group(" Text Example ", {208, 216, 324, 90});
  // Made without the common font, because UpdateSampleText sets one that matches the chosen style.
  Make("STATIC", "Sample Text", SS_CENTER | SS_CENTERIMAGE, WS_EX_STATICEDGE, kSample, {218, 236, 304, 58}, false);
}

}  // namespace

void ShowColorOptions(HWND owner) {
  // One window at a time: a call while it is open does nothing. Otherwise the call returns after
  // the window has been closed.
  if (Window().window) return;
  // Has to come before CreateWindowExA, because WM_CREATE arrives during that call and reads the
  // owner from here.
  Window() = {owner};
  Window().font = OptionFont();
  RegisterOptionClass("Color_Options", ColorOptionsProc);
  Window().window = CreateWindowExA(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, "Color_Options", "Colors and Fonts",
                                    WS_POPUP | WS_CAPTION | WS_SYSMENU, 300, 400, 548, 486, owner, nullptr,
                                    Shell().instance, nullptr);
  if (!Window().window) {
    // WM_CREATE may already have disabled the owner before creation failed, and no WM_CLOSE would
    // follow to enable it.
    EnableWindow(owner, TRUE);
    MessageBoxA(owner, "Error creating the dialog\t ", " ShowColorOptionsDialog", MB_ICONERROR);
    DeleteOptionFont(Window().font);
    Window() = {};
    return;
  }
  CenterWindow(Window().window, owner);
  MakeControls();
  FillSizeCombo("Default");
  // The flags are not checked yet, but entry 0 is one of the two defaults, which they do not
  // affect.
  ShowStyleSettings(0);
  // The flags come as they are stored, not as the record holds them.
  ColorOptions stored = LoadColorOptions(Shell().settings);
  Check(kDefaultBack, stored.AlwaysUseDefaultBackColor != 0);
  Check(kDefaultFont, stored.AlwaysUseDefaultFont != 0);
  Check(kDefaultSize, stored.AlwaysUseDefaultFontSize != 0);
  UpdateSampleText();
  ShowWindow(Window().window, SW_SHOW);
  UpdateWindow(Window().window);
  HoldChecks hold;
  // Runs messages until WM_DESTROY sets the flag, so the state in Window() must stay in place
  // until this returns.
  RunOwnLoop(Window().window, Window().done);
  // The controls used this font, so it is deleted after the loop, when they are gone. Resetting
  // the state then clears the window handle and lets the window be opened again.
  DeleteOptionFont(Window().font);
  Window() = {};
}

}  // namespace quade
