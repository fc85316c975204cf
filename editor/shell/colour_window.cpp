// The Colors and Fonts window: one list of the styles and single colours of the colour options, two colour
// pickers, the font, its size and looks, and a sample. Apply stores the selected entry and the three flags.

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/shell/core/color_options.h"
#include "editor/shell/option_windows.h"
#include "editor/shell/state.h"
#include "support/huebox/colors.h"
#include "support/huebox/huebox.h"
#include "support/huebox/imports.h"

namespace quade {
namespace {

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
  kDefaultSize = 5516
};

// An entry edits a style group, or one or two single colours; an absent colour disables its picker.
struct Entry {
  const char* text;
  int group;  // a Style, or -1
  Colour ColorOptions::*fore;
  Colour ColorOptions::*back;
  Colour automaticFore, automaticBack;
};

constexpr Colour Rgb(int r, int g, int b) { return static_cast<Colour>(r | g << 8 | b << 16); }
constexpr int G(Style s) { return static_cast<int>(s); }
constexpr Colour White = 0xFFFFFF;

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

constexpr int kSizes[] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36};

struct State {
  HWND owner = nullptr, window = nullptr;
  bool done = false;
  HFONT sampleFont = nullptr;
  HBRUSH sampleBrush = nullptr;
};
State state;

const Entry* Selected() {
  LRESULT index = SendDlgItemMessageA(state.window, kList, LB_GETCURSEL, 0, 0);
  return index >= 0 && index < static_cast<LRESULT>(std::size(kEntries)) ? &kEntries[index] : nullptr;
}

// A picker shows a stored colour as its custom item, so that any colour at all can be shown and kept.
void ShowColour(int id, bool enabled, Colour automatic, Colour colour) {
  HWND picker = GetDlgItem(state.window, id);
  EnableWindow(picker, enabled);
  EnableWindow(GetDlgItem(state.window, id == kFore ? kForeCustom : kBackCustom), enabled);
  SendMessageA(picker, huebox::kSetAutomaticColor, automatic, 0);
  SendMessageA(picker, huebox::kSetCustomColor, colour, 0);
  SendMessageA(picker, CB_SETCURSEL, enabled ? huebox::kCustomItem : -1, 0);
}

Colour PickedColour(int id) {
  return static_cast<Colour>(SendDlgItemMessageA(state.window, id, huebox::kGetSelectedColor, 0, 0));
}

void UpdateSample() {
  char name[LF_FACESIZE] = {};
  GetDlgItemTextA(state.window, kFont, name, sizeof name);
  char size[16] = {};
  GetDlgItemTextA(state.window, kSize, size, sizeof size);
  HDC screen = GetDC(nullptr);
  int height = -MulDiv(std::max(1, TextToInt(size)), GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  HFONT font =
      CreateFontA(height, 0, 0, 0, IsDlgButtonChecked(state.window, kBold) ? FW_BOLD : FW_NORMAL,
                  IsDlgButtonChecked(state.window, kItalic) == BST_CHECKED,
                  IsDlgButtonChecked(state.window, kUnderline) == BST_CHECKED, 0, DEFAULT_CHARSET, 0, 0, 0, 0, name);
  SendDlgItemMessageA(state.window, kSample, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  if (state.sampleFont) DeleteObject(state.sampleFont);
  state.sampleFont = font;
  InvalidateRect(GetDlgItem(state.window, kSample), nullptr, TRUE);
}

void ShowEntry() {
  const Entry* e = Selected();
  if (!e) return;
  const ColorOptions& c = Shell().colours;
  bool group = e->group >= 0;
  for (int id : {kFont, kSize, kBold, kItalic, kUnderline}) EnableWindow(GetDlgItem(state.window, id), group);
  if (group) {
    const StyleGroup& g = c.groups[static_cast<size_t>(e->group)];
    ShowColour(kFore, true, e->automaticFore, g.ForeColor);
    ShowColour(kBack, true, e->automaticBack, g.BackColor);
    // A font or size that the lists do not hold leaves them unselected, and the stored value stays.
    SendDlgItemMessageA(state.window, kFont, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(g.FontName.c_str()));
    if (SendDlgItemMessageA(state.window, kFont, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(g.FontName.c_str())) == CB_ERR)
      SendDlgItemMessageA(state.window, kFont, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SendDlgItemMessageA(state.window, kSize, CB_SETCURSEL,
                        SendDlgItemMessageA(state.window, kSize, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(std::to_string(g.FontSize).c_str())),
                        0);
    CheckDlgButton(state.window, kBold, g.FontBold ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(state.window, kItalic, g.FontItalic ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(state.window, kUnderline, g.FontUnderline ? BST_CHECKED : BST_UNCHECKED);
  } else {
    ShowColour(kFore, e->fore != nullptr, e->automaticFore, e->fore ? c.*e->fore : 0);
    ShowColour(kBack, e->back != nullptr, e->automaticBack, e->back ? c.*e->back : 0);
  }
  UpdateSample();
}

void Apply() {
  const Entry* e = Selected();
  ColorOptions& c = Shell().colours;
  if (e && e->group >= 0) {
    StyleGroup& g = c.groups[static_cast<size_t>(e->group)];
    g.ForeColor = PickedColour(kFore);
    g.BackColor = PickedColour(kBack);
    char text[LF_FACESIZE] = {};
    if (SendDlgItemMessageA(state.window, kFont, CB_GETCURSEL, 0, 0) != CB_ERR) {
      GetDlgItemTextA(state.window, kFont, text, sizeof text);
      g.FontName = text;
    }
    if (SendDlgItemMessageA(state.window, kSize, CB_GETCURSEL, 0, 0) != CB_ERR) {
      GetDlgItemTextA(state.window, kSize, text, sizeof text);
      g.FontSize = TextToInt(text);
    }
    g.FontBold = IsDlgButtonChecked(state.window, kBold) == BST_CHECKED;
    g.FontItalic = IsDlgButtonChecked(state.window, kItalic) == BST_CHECKED;
    g.FontUnderline = IsDlgButtonChecked(state.window, kUnderline) == BST_CHECKED;
  } else if (e) {
    if (e->fore) c.*e->fore = PickedColour(kFore);
    if (e->back) c.*e->back = PickedColour(kBack);
  }
  c.AlwaysUseDefaultBackColor = IsDlgButtonChecked(state.window, kDefaultBack) == BST_CHECKED;
  c.AlwaysUseDefaultFont = IsDlgButtonChecked(state.window, kDefaultFont) == BST_CHECKED;
  c.AlwaysUseDefaultFontSize = IsDlgButtonChecked(state.window, kDefaultSize) == BST_CHECKED;
  SaveColorOptions(Shell().settings, c);
  if (Document* d = ActiveDocument()) {
    SetUpView(d->view, d->path);
    if (Shell().hooks.loaded) Shell().hooks.loaded(d->view, d->path);
  }
  InvalidateRect(Shell().console, nullptr, TRUE);
}

int CALLBACK AddFont(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM list) {
  if (font->lfFaceName[0] != '@' &&
      SendMessageA(reinterpret_cast<HWND>(list), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(font->lfFaceName)) == CB_ERR)
    SendMessageA(reinterpret_cast<HWND>(list), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(font->lfFaceName));
  return 1;
}

HWND Make(const char* cls, const char* text, DWORD style, DWORD extended, int id, int x, int y, int w, int h,
          HFONT font) {
  HWND control = CreateWindowExA(extended, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, state.window,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Shell().instance, nullptr);
  if (font) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  return control;
}

LRESULT CALLBACK ColourProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      EnableWindow(state.owner, FALSE);
      break;
    case WM_DRAWITEM:
      if (wParam == kFore || wParam == kBack) {
        SendDlgItemMessageA(window, static_cast<int>(wParam), WM_DRAWITEM, wParam, lParam);
        return TRUE;
      }
      break;
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lParam) == GetDlgItem(window, kSample)) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        Colour back = PickedColour(kBack);
        SetTextColor(dc, PickedColour(kFore));
        SetBkColor(dc, back);
        if (state.sampleBrush) DeleteObject(state.sampleBrush);
        state.sampleBrush = CreateSolidBrush(back);
        return reinterpret_cast<LRESULT>(state.sampleBrush);
      }
      break;
    case WM_COMMAND: {
      int id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == kList && code == LBN_SELCHANGE) {
        ShowEntry();
      } else if ((id == kFore || id == kBack) && code == CBN_SELCHANGE) {
        UpdateSample();
      } else if ((id == kForeCustom || id == kBackCustom) && code == BN_CLICKED) {
        int picker = id == kForeCustom ? kFore : kBack;
        SendDlgItemMessageA(window, picker, CB_SETCURSEL, huebox::kCustomItem, 0);
        SendDlgItemMessageA(window, picker, huebox::kGetSelectedColor, 1, 0);
        UpdateSample();
      } else if ((id == kFont || id == kSize) && code == CBN_SELCHANGE) {
        UpdateSample();
      } else if (id == kBold || id == kItalic || id == kUnderline) {
        UpdateSample();
      } else if (id == IDOK && code == BN_CLICKED) {
        Apply();
      } else if (id == IDCANCEL && code == BN_CLICKED) {
        SendMessageA(window, WM_CLOSE, 0, 0);
      }
      return 0;
    }
    case WM_CLOSE:
      EnableWindow(state.owner, TRUE);
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      state.done = true;
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void ShowColorOptions(HWND owner) {
  if (state.window) return;
  state = {owner};
  WNDCLASSEXA c{sizeof c};
  c.style = CS_HREDRAW | CS_VREDRAW;
  c.lpfnWndProc = ColourProc;
  c.hInstance = Shell().instance;
  c.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  c.lpszClassName = "Color_Options";
  RegisterClassExA(&c);
  RECT over;
  GetWindowRect(owner, &over);
  state.window = CreateWindowExA(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, "Color_Options", "Colors and Fonts",
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU, std::max(0L, (over.left + over.right - 548) / 2),
                                 std::max(0L, (over.top + over.bottom - 486) / 2), 548, 486, owner, nullptr,
                                 Shell().instance, nullptr);
  if (!state.window) {
    EnableWindow(owner, TRUE);
    MessageBoxA(owner, "Error creating the dialog\t ", " ShowColorOptionsDialog", MB_ICONERROR);
    state = {};
    return;
  }
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  Make("BUTTON", " Color Selection ", BS_GROUPBOX, WS_EX_TRANSPARENT, 0, 208, 16, 324, 100, font);
  Make("STATIC", "Select item to style", 0, 0, -1, 20, 16, 180, 20, font);
  HWND list = Make("LISTBOX", "", WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, WS_EX_CLIENTEDGE, kList, 16, 38,
                   180, 381, font);
  for (const Entry& e : kEntries) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.text));
  Make("STATIC", "Foreground", 0, 0, -1, 218, 42, 65, 24, font);
  huebox::dll::CreateHuebox(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(state.window)), kFore, 286, 38, 168, 240,
                            GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOWTEXT));
  Make("BUTTON", "Custom", WS_TABSTOP, 0, kForeCustom, 463, 37, 60, 26, font);
  Make("STATIC", "Background", 0, 0, -1, 218, 82, 65, 24, font);
  huebox::dll::CreateHuebox(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(state.window)), kBack, 286, 78, 168, 240,
                            GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOWTEXT));
  Make("BUTTON", "Custom", WS_TABSTOP, 0, kBackCustom, 463, 77, 60, 26, font);
  Make("BUTTON", " Font Selection and Font Size", BS_GROUPBOX, WS_EX_TRANSPARENT, 0, 208, 126, 324, 80, font);
  HWND fonts = Make("COMBOBOX", "", CBS_DROPDOWNLIST | CBS_HASSTRINGS | CBS_SORT | WS_VSCROLL | WS_TABSTOP,
                    WS_EX_CLIENTEDGE, kFont, 218, 144, 228, 200, font);
  HDC screen = GetDC(nullptr);
  LOGFONTA all{};
  all.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExA(screen, &all, AddFont, reinterpret_cast<LPARAM>(fonts), 0);
  ReleaseDC(nullptr, screen);
  HWND sizes = Make("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, kSize, 466, 144, 56, 146, font);
  for (int size : kSizes) SendMessageA(sizes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(size).c_str()));
  Make("BUTTON", "Bold", BS_AUTOCHECKBOX | WS_TABSTOP, 0, kBold, 218, 179, 50, 20, font);
  Make("BUTTON", "Italic", BS_AUTOCHECKBOX | WS_TABSTOP, 0, kItalic, 278, 179, 50, 20, font);
  Make("BUTTON", "Underline", BS_AUTOCHECKBOX | WS_TABSTOP, 0, kUnderline, 336, 179, 72, 20, font);
  Make("BUTTON", " Text Example ", BS_GROUPBOX, WS_EX_TRANSPARENT, 0, 208, 216, 324, 90, font);
  Make("STATIC", "Sample Text", SS_CENTER | SS_CENTERIMAGE, WS_EX_STATICEDGE, kSample, 218, 236, 304, 58, font);
  Make("BUTTON", " Suggested Default Settings ", BS_GROUPBOX, WS_EX_TRANSPARENT, 0, 208, 316, 324, 90, font);
  Make("BUTTON", "Always use the default background color", BS_AUTOCHECKBOX | WS_TABSTOP, 0, kDefaultBack, 218, 336,
       300, 20, font);
  Make("BUTTON", "Always use the default font", BS_AUTOCHECKBOX | WS_TABSTOP, 0, kDefaultFont, 218, 358, 300, 20, font);
  Make("BUTTON", "Always use the default font size", BS_AUTOCHECKBOX | WS_TABSTOP, 0, kDefaultSize, 218, 380, 300, 20,
       font);
  RECT client;
  GetClientRect(state.window, &client);
  Make("BUTTON", "&Apply", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, IDOK, client.right - 237, client.bottom - 35, 104, 26,
       font);
  Make("BUTTON", "&Close", WS_TABSTOP, 0, IDCANCEL, client.right - 113, client.bottom - 35, 104, 26, font);

  const ColorOptions& colours = Shell().colours;
  CheckDlgButton(state.window, kDefaultBack, colours.AlwaysUseDefaultBackColor ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(state.window, kDefaultFont, colours.AlwaysUseDefaultFont ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(state.window, kDefaultSize, colours.AlwaysUseDefaultFontSize ? BST_CHECKED : BST_UNCHECKED);
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  ShowEntry();
  ShowWindow(state.window, SW_SHOW);
  SetFocus(list);
  HoldChecks hold;
  MSG message;
  while (!state.done) {
    int got = GetMessageA(&message, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (IsDialogMessageA(state.window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  if (state.sampleFont) DeleteObject(state.sampleFont);
  if (state.sampleBrush) DeleteObject(state.sampleBrush);
  state = {};
}

}  // namespace quade
