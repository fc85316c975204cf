// Each window is a table of controls and a table that ties controls to the fields of its record, read by one
// loop each way. A value the user never touched keeps what was stored, even where no list item shows it.

#include "editor/shell/option_windows.h"

#include <windows.h>

#include <Scintilla.h>
#include <commctrl.h>
#include <shlobj.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "editor/shell/core/documents.h"
#include "editor/shell/core/menus.h"
#include "editor/shell/core/printing.h"
#include "editor/shell/state.h"

namespace quade {
namespace {

enum class Kind { Group, Label, Check, Radio, FirstRadio, List, Number, Edit, Button };

struct Control {
  int id;
  Kind kind;
  const char* label;
  int x, y, width, height;
  int limit = 0;  // characters of a number edit
};

struct Window {
  const char* className;
  const char* caption;
  int width, height;
  std::span<const Control> controls;
  std::function<void(HWND)> fill;        // puts the stored values into the controls
  std::function<void(HWND)> accept;      // OK: reads, stores and applies
  std::function<void(HWND, int)> other;  // any other button
};

struct Running {
  const Window* window = nullptr;
  HWND owner = nullptr;
  bool done = false;
};
Running running;

HFONT ControlFont() {
  LOGFONTA font;
  if (!SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0)) return nullptr;
  HDC screen = GetDC(nullptr);
  font.lfHeight = -MulDiv(9, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  HFONT made = CreateFontIndirectA(&font);
  return made ? made : static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
}

HWND MakeControl(HWND parent, const Control& c, HFONT font) {
  const char* cls = "BUTTON";
  DWORD style = WS_CHILD | WS_VISIBLE, extended = 0;
  switch (c.kind) {
    case Kind::Group:
      style |= BS_GROUPBOX;
      break;
    case Kind::Label:
      cls = "STATIC";
      break;
    case Kind::Check:
      style |= BS_AUTOCHECKBOX | BS_LEFT | BS_VCENTER | WS_TABSTOP;
      break;
    case Kind::FirstRadio:
      style |= WS_GROUP;
      [[fallthrough]];
    case Kind::Radio:
      style |= BS_AUTORADIOBUTTON | WS_TABSTOP;
      break;
    case Kind::List:
      cls = "COMBOBOX";
      style |= CBS_DROPDOWNLIST | CBS_HASSTRINGS | CBS_DISABLENOSCROLL | WS_VSCROLL | WS_TABSTOP;
      break;
    case Kind::Number:
      style |= ES_NUMBER;
      [[fallthrough]];
    case Kind::Edit:
      cls = "EDIT";
      style |= ES_RIGHT * (c.kind == Kind::Number) | ES_AUTOHSCROLL | WS_TABSTOP;
      extended = WS_EX_CLIENTEDGE;
      break;
    case Kind::Button:
      style |= (c.id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP;
      break;
  }
  HWND control = CreateWindowExA(extended, cls, c.label, style, c.x, c.y, c.width, c.height, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), Shell().instance, nullptr);
  if (font) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  if (c.limit) SendMessageA(control, EM_LIMITTEXT, c.limit, 0);
  return control;
}

LRESULT CALLBACK OptionProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      EnableWindow(running.owner, FALSE);
      return 0;
    case WM_COMMAND: {
      int id = LOWORD(wParam);
      if (id == IDCANCEL && HIWORD(wParam) == 0) {
        SendMessageA(window, WM_CLOSE, 0, 0);
      } else if (id == IDOK && HIWORD(wParam) == 0) {
        running.window->accept(window);
        SendMessageA(window, WM_CLOSE, 0, 0);
      } else if (running.window->other && HIWORD(wParam) == BN_CLICKED) {
        running.window->other(window, id);
      }
      return 0;
    }
    case WM_CLOSE:
      EnableWindow(running.owner, TRUE);
      InvalidateRect(running.owner, nullptr, TRUE);
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      running.done = true;
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void Run(HWND owner, const Window& spec) {
  if (running.window) return;
  running = {&spec, owner, false};
  WNDCLASSEXA c{sizeof c};
  c.style = CS_HREDRAW | CS_VREDRAW;
  c.lpfnWndProc = OptionProc;
  c.hInstance = Shell().instance;
  c.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  c.lpszClassName = spec.className;
  // Registered at every opening; a class left from the last time is no failure.
  RegisterClassExA(&c);
  RECT frame{0, 0, spec.width, spec.height}, over;
  GetWindowRect(owner, &over);
  int x = over.left + (over.right - over.left - spec.width) / 2,
      y = over.top + (over.bottom - over.top - spec.height) / 2;
  HWND window = CreateWindowExA(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, spec.className, spec.caption,
                                WS_POPUP | WS_CAPTION | WS_SYSMENU, std::max(0, x), std::max(0, y), frame.right,
                                frame.bottom, owner, nullptr, Shell().instance, nullptr);
  if (!window) {
    running = {};
    EnableWindow(owner, TRUE);
    return;
  }
  HFONT font = ControlFont();
  for (const Control& control : spec.controls) MakeControl(window, control, font);
  spec.fill(window);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  HoldChecks hold;
  MSG message;
  // The loop ends on the window's own end; a real quit is passed on to the main loop.
  while (!running.done) {
    int got = GetMessageA(&message, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (IsDialogMessageA(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  if (font && font != GetStockObject(ANSI_VAR_FONT)) DeleteObject(font);
  running = {};
}

bool Checked(HWND window, int id) { return IsDlgButtonChecked(window, id) == BST_CHECKED; }
void Check(HWND window, int id, bool on) { CheckDlgButton(window, id, on ? BST_CHECKED : BST_UNCHECKED); }
std::string TextOf(HWND window, int id) {
  HWND control = GetDlgItem(window, id);
  std::string text(static_cast<size_t>(GetWindowTextLengthA(control)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Editor options.

constexpr Control kEditorControls[] = {
    {0, Kind::Group, "Editor Settings", 15, 8, 370, 340},
    {5101, Kind::Check, "Use &tabs", 33, 33, 150, 16},
    {-1, Kind::Label, "Tab size", 212, 33, 54, 16},
    {5102, Kind::List, "", 300, 31, 42, 160},
    {5103, Kind::Check, "&Auto indentation", 33, 57, 150, 16},
    {-1, Kind::Label, "Indent size", 212, 57, 70, 16},
    {5104, Kind::List, "", 300, 55, 42, 160},
    {5105, Kind::Check, "&Line numbers", 33, 81, 150, 16},
    {-1, Kind::Label, "Width", 212, 81, 54, 16},
    {5106, Kind::Number, "", 300, 79, 40, 21, 3},
    {5107, Kind::Check, "&Margin", 33, 104, 150, 16},
    {-1, Kind::Label, "Width", 212, 104, 54, 16},
    {5108, Kind::Number, "", 300, 102, 40, 21, 2},
    {5109, Kind::Check, "Ed&ge column", 33, 128, 150, 17},
    {-1, Kind::Label, "Edge", 212, 128, 54, 16},
    {5110, Kind::Number, "", 300, 126, 40, 21, 3},
    {5111, Kind::Check, "&Indentation guides", 33, 152, 150, 17},
    {-1, Kind::Label, "Magnification", 212, 152, 80, 16},
    {5120, Kind::Edit, "", 300, 152, 48, 20},
    {5112, Kind::Check, "&Whitespace", 33, 176, 150, 16},
    {5113, Kind::Check, "&End of line", 212, 176, 150, 16},
    {5122, Kind::Check, "Color syntax &highlighting", 33, 200, 170, 16},
    {5123, Kind::Check, "&Auto uppercase keywords", 212, 200, 160, 16},
    {5124, Kind::Check, "Ma&ximize main window", 33, 224, 170, 16},
    {5125, Kind::Check, "Maximi&ze edit windows", 212, 224, 150, 16},
    {5126, Kind::Check, "As&k before exiting the editor", 33, 248, 176, 16},
    {5127, Kind::Check, "Allow m&ultiple instances", 212, 248, 160, 16},
    {5130, Kind::Check, "Trim trailing spaces and tabs", 33, 272, 174, 16},
    {5131, Kind::Check, "Show function name", 212, 272, 150, 16},
    {5132, Kind::Check, "Show caret line", 33, 296, 150, 16},
    {5133, Kind::Check, "Start in last folder", 212, 296, 150, 16},
    {5134, Kind::Check, "Reload previous file set", 33, 320, 170, 16},
    {5137, Kind::Check, "Backup editor files", 212, 320, 155, 16},
    {5141, Kind::Group, "Menu and Toolbar Icons", 15, 362, 370, 56},
    {5138, Kind::FirstRadio, "16x16 icon set 1", 33, 386, 110, 16},
    {5139, Kind::Radio, "16x16 icon set 2", 149, 386, 110, 16},
    {5140, Kind::Radio, "32x32 icon set 2", 265, 386, 110, 16},
    {5145, Kind::Group, "Tab Options", 15, 428, 370, 56},
    {5142, Kind::Check, "Show tab colors", 33, 452, 110, 16},
    {5143, Kind::Check, "Close button", 149, 452, 100, 16},
    {5144, Kind::Check, "File modified icons", 255, 452, 125, 16},
    {IDOK, Kind::Button, "&Ok", 196, 500, 80, 24},
    {IDCANCEL, Kind::Button, "&Cancel", 290, 500, 80, 24},
};

struct EditorBinding {
  int id;
  int EditorOptions::*field;
};
constexpr EditorBinding kEditorChecks[] = {{5101, &EditorOptions::UseTabs},
                                           {5103, &EditorOptions::AutoIndent},
                                           {5105, &EditorOptions::LineNumbers},
                                           {5107, &EditorOptions::Margin},
                                           {5109, &EditorOptions::EdgeColumn},
                                           {5111, &EditorOptions::IndentGuides},
                                           {5112, &EditorOptions::WhiteSpace},
                                           {5113, &EditorOptions::EndOfLine},
                                           {5122, &EditorOptions::SyntaxHighlighting},
                                           {5123, &EditorOptions::UpperCaseKeywords},
                                           {5124, &EditorOptions::MaximizeMainWindow},
                                           {5125, &EditorOptions::MaximizeEditWindows},
                                           {5126, &EditorOptions::AskBeforeExit},
                                           {5127, &EditorOptions::AllowMultipleInstances},
                                           {5130, &EditorOptions::TrimTrailingBlanks},
                                           {5131, &EditorOptions::ShowProcedureName},
                                           {5132, &EditorOptions::ShowCaretLine},
                                           {5133, &EditorOptions::StartInLastFolder},
                                           {5134, &EditorOptions::ReloadFilesAtStartup},
                                           {5137, &EditorOptions::BackupEditorFiles},
                                           {5142, &EditorOptions::ShowTabColors},
                                           {5143, &EditorOptions::ShowTabCloseButton},
                                           {5144, &EditorOptions::ShowTabFileModifiedIcons}};
constexpr EditorBinding kEditorLists[] = {{5102, &EditorOptions::TabSize}, {5104, &EditorOptions::IndentSize}};
constexpr EditorBinding kEditorNumbers[] = {{5106, &EditorOptions::LineNumbersWidth},
                                            {5108, &EditorOptions::MarginWidth},
                                            {5110, &EditorOptions::EdgeWidth},
                                            {5120, &EditorOptions::Magnification}};

const Window kEditorWindow{
    "Editor_Options",
    "Editor options",
    406,
    568,
    kEditorControls,
    [](HWND w) {
      EditorOptions o = LoadEditorOptions(Shell().settings, CurrentFolder());
      SetViewMenuChecks(o);
      for (const auto& b : kEditorLists) {
        HWND list = GetDlgItem(w, b.id);
        for (int i = 0; i <= 8; ++i)
          SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
        SendMessageA(list, CB_SETCURSEL, o.*b.field >= 0 && o.*b.field <= 8 ? o.*b.field : -1, 0);
      }
      for (const auto& b : kEditorChecks) Check(w, b.id, o.*b.field == 1);
      for (const auto& b : kEditorNumbers) SetDlgItemTextA(w, b.id, std::to_string(o.*b.field).c_str());
      if (o.MenuIconSetting >= 0 && o.MenuIconSetting <= 2) Check(w, 5138 + o.MenuIconSetting, true);
      // The magnification steps with arrows beside its edit, from -6 to 10.
      HWND arrows = CreateWindowExA(0, UPDOWN_CLASSA, "",
                                    WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0, 0, 24,
                                    20, w, reinterpret_cast<HMENU>(5121), Shell().instance, nullptr);
      SendMessageA(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(GetDlgItem(w, 5120)), 0);
      SendMessageA(arrows, UDM_SETRANGE32, static_cast<WPARAM>(-6), 10);
      SendMessageA(arrows, UDM_SETPOS32, 0, o.Magnification);
    },
    [](HWND w) {
      EditorOptions o = LoadEditorOptions(Shell().settings, CurrentFolder());
      for (const auto& b : kEditorChecks) o.*b.field = Checked(w, b.id) ? 1 : 0;
      for (const auto& b : kEditorLists) {
        LRESULT index = SendMessageA(GetDlgItem(w, b.id), CB_GETCURSEL, 0, 0);
        if (index != CB_ERR) o.*b.field = static_cast<int>(index);
      }
      for (const auto& b : kEditorNumbers) o.*b.field = TextToInt(TextOf(w, b.id));
      o.MenuIconSetting = Checked(w, 5139) ? 1 : Checked(w, 5140) ? 2 : 0;
      SaveEditorOptions(Shell().settings, o);
      SetViewMenuChecks(o);
      Shell().maximizeDocuments = o.MaximizeEditWindows == 1;
      Shell().showFunctionName = o.ShowProcedureName == 1;
      ReadTabOptions();
      if (Document* d = ActiveDocument()) SetUpView(d->view, d->path);
    },
    nullptr};

// Folding options.

constexpr Control kFoldingControls[] = {
    {-1, Kind::Group, " Folding style ", 10, 5, 180, 130},    {5400, Kind::FirstRadio, "  None ", 20, 30, 150, 20},
    {5401, Kind::Radio, "  Keyword style ", 20, 55, 150, 20}, {-1, Kind::Group, " Folding symbol ", 202, 5, 170, 130},
    {5403, Kind::FirstRadio, " Arrow ", 212, 30, 150, 20},    {5404, Kind::Radio, " Plus/Minus ", 212, 55, 150, 20},
    {5405, Kind::Radio, " Circle ", 212, 80, 150, 20},        {5406, Kind::Radio, " Box tree ", 212, 105, 150, 20},
    {IDOK, Kind::Button, "&Apply", 210, 150, 75, 23},         {IDCANCEL, Kind::Button, "&Close", 297, 150, 75, 23},
};

// Folds are opened before their levels go, or their lines would stay hidden with no marker left to show them.
void ClearFoldLevels(HWND view) {
  LRESULT lines = Sci(view, SCI_GETLINECOUNT);
  Sci(view, SCI_FOLDALL, SC_FOLDACTION_EXPAND);
  if (lines > 0) Sci(view, SCI_SHOWLINES, 0, lines - 1);
  for (LRESULT line = 0; line < lines; ++line) Sci(view, SCI_SETFOLDLEVEL, line, SC_FOLDLEVELBASE);
}

const Window kFoldingWindow{"Folding_Options",
                            "Folding options",
                            392,
                            210,
                            kFoldingControls,
                            [](HWND w) {
                              FoldingOptions o = LoadFoldingOptions(Shell().settings);
                              if (o.FoldingLevel == 0 || o.FoldingLevel == 1) Check(w, 5400 + o.FoldingLevel, true);
                              if (o.FoldingSymbol >= 1 && o.FoldingSymbol <= 4) Check(w, 5402 + o.FoldingSymbol, true);
                              SetFocus(GetDlgItem(w, 5400));
                            },
                            [](HWND w) {
                              // A symbol the user never chose keeps the stored one.
                              FoldingOptions o = LoadFoldingOptions(Shell().settings);
                              if (Checked(w, 5400)) o.FoldingLevel = 0;
                              if (Checked(w, 5401)) o.FoldingLevel = 1;
                              for (int symbol = 1; symbol <= 4; ++symbol)
                                if (Checked(w, 5402 + symbol)) o.FoldingSymbol = symbol;
                              SaveFoldingOptions(Shell().settings, o);
                              Document* d = ActiveDocument();
                              if (!d) return;
                              SetUpView(d->view, d->path);
                              if (o.FoldingLevel == 0)
                                ClearFoldLevels(d->view);
                              else if (Shell().hooks.loaded)
                                Shell().hooks.loaded(d->view, d->path);
                            },
                            nullptr};

// Compiler options: the compiler, the result options and the Save As folder. The compiler switches belong to the
// engine's record and are set from its own commands.

constexpr Control kCompilerControls[] = {
    {0, Kind::Group, " Kova Compiler ", 8, 8, 360, 52},
    {0, Kind::Label, "Path", 17, 31, 72, 16},
    {5203, Kind::Edit, "", 93, 28, 228, 21},
    {5204, Kind::Button, "...", 329, 28, 28, 21},
    {0, Kind::Group, " Compiler Results ", 8, 70, 360, 47},
    {5217, Kind::Check, "Display Output", 18, 91, 98, 16},
    {5218, Kind::Check, "Enable Log File", 118, 91, 104, 16},
    {5219, Kind::Check, "Beep On Completion", 224, 91, 138, 16},
    {0, Kind::Group, " Default 'Save As' File Folder ", 8, 126, 360, 51},
    {0, Kind::Label, "Path", 17, 147, 72, 16},
    {5220, Kind::Edit, "", 93, 144, 228, 21},
    {5221, Kind::Button, "...", 329, 144, 28, 21},
    {IDOK, Kind::Button, "&Ok", 201, 190, 75, 24},
    {IDCANCEL, Kind::Button, "&Cancel", 291, 190, 75, 24},
};

std::string BrowseForFolder(HWND owner, const char* title) {
  BROWSEINFOA info{};
  char name[MAX_PATH] = {};
  info.hwndOwner = owner;
  info.pszDisplayName = name;
  info.lpszTitle = title;
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  LPITEMIDLIST list = SHBrowseForFolderA(&info);
  if (!list) return {};
  std::vector<char> path(32768, '\0');
  bool got = SHGetPathFromIDListA(list, path.data());
  CoTaskMemFree(list);
  return got ? std::string(path.data()) : std::string();
}

const Window kCompilerWindow{"Compiler_Options",
                             "Compiler options",
                             383,
                             260,
                             kCompilerControls,
                             [](HWND w) {
                               CompilerOptions o = LoadCompilerOptions(Shell().settings, EnvironmentValue("KVRDIR"));
                               SetDlgItemTextA(w, 5203, o.KVRPath.c_str());
                               SetDlgItemTextA(w, 5220, o.SaveAsPath.c_str());
                               Check(w, 5217, o.DisplayResults == 1);
                               Check(w, 5218, o.EnableLogFile == 1);
                               Check(w, 5219, o.BeepOnCompletion == 1);
                               SetFocus(GetDlgItem(w, 5203));
                             },
                             [](HWND w) {
                               CompilerOptions o;
                               o.KVRPath = TextOf(w, 5203);
                               o.SaveAsPath = TextOf(w, 5220);
                               o.DisplayResults = Checked(w, 5217);
                               o.EnableLogFile = Checked(w, 5218);
                               o.BeepOnCompletion = Checked(w, 5219);
                               SaveCompilerOptions(Shell().settings, o);
                               SetDefaultHelpPaths(Shell().settings, EnvironmentValue("KVRDIR"));
                             },
                             [](HWND w, int id) {
                               if (id == 5204) {
                                 HoldChecks hold;
                                 if (auto path = Shell().dialogs.AskOpenPath(FolderOf(TextOf(w, 5203))))
                                   SetDlgItemTextA(w, 5203, path->c_str());
                                 SetFocus(GetDlgItem(w, 5203));
                               } else if (id == 5221) {
                                 std::string folder = BrowseForFolder(w, "Choose the default 'Save As' folder");
                                 if (!folder.empty()) SetDlgItemTextA(w, 5220, folder.c_str());
                               }
                             }};

// Printing options.

constexpr Control kPrintingControls[] = {
    {601, Kind::Group, "Printing Color Mode", 10, 8, 360, 122},
    {602, Kind::FirstRadio, "Normal printing using current screen colours", 24, 30, 330, 18},
    {603, Kind::Radio, "Invert all light colors (including background)", 24, 54, 330, 18},
    {604, Kind::Radio, "Print black text on white background", 24, 78, 330, 18},
    {605, Kind::Radio, "Print color text on white background", 24, 102, 330, 18},
    {606, Kind::Label, "Set printing magnification (+/- pixels)", 14, 146, 240, 18},
    {607, Kind::List, "", 270, 142, 60, 200},
    {IDOK, Kind::Button, "Ok", 200, 184, 80, 24},
    {IDCANCEL, Kind::Button, "Cancel", 290, 184, 80, 24},
};

const Window kPrintingWindow{
    "Printing_Options",
    "Printing Options",
    392,
    250,
    kPrintingControls,
    [](HWND w) {
      PrintingOptions o = LoadPrintingOptions(Shell().settings);
      if (o.ColorMode >= 0 && o.ColorMode <= 3) Check(w, 602 + o.ColorMode, true);
      HWND list = GetDlgItem(w, 607);
      for (int value = 6; value >= -6; --value)
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(value).c_str()));
      SendMessageA(list, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(std::to_string(o.Magnification).c_str()));
    },
    [](HWND w) {
      // What the user did not choose keeps its stored value.
      PrintingOptions o = LoadPrintingOptions(Shell().settings);
      for (int mode = 0; mode <= 3; ++mode)
        if (Checked(w, 602 + mode)) o.ColorMode = mode;
      HWND list = GetDlgItem(w, 607);
      LRESULT index = SendMessageA(list, CB_GETCURSEL, 0, 0);
      if (index != CB_ERR) {
        std::string text(static_cast<size_t>(SendMessageA(list, CB_GETLBTEXTLEN, index, 0)) + 1, '\0');
        SendMessageA(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        o.Magnification = TextToInt(text);
      }
      SavePrintingOptions(Shell().settings, o);
    },
    nullptr};

}  // namespace

void ShowPrintingOptions(HWND owner) { Run(owner, kPrintingWindow); }

void ShowEditorOptions(HWND owner) { Run(owner, kEditorWindow); }
void ShowFoldingOptions(HWND owner) { Run(owner, kFoldingWindow); }
void ShowCompilerOptions(HWND owner) { Run(owner, kCompilerWindow); }

}  // namespace quade
