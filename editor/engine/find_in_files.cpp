// Find in Files: the panel's search over a folder tree, with every matching file listed in the console in the
// form whose double-click leads to the match.

#include <windows.h>
//
#include <shlobj.h>
//
#include <commctrl.h>

#include <array>
#include <optional>

#include "base/ascii.h"
#include "base/file.h"
#include "base/process.h"
#include "editor/engine/state.h"
#include "editor/text/file_search.h"

namespace quade::engine {
namespace {

using base::Concat;

constexpr int kFolderField = Id(Control::PanelFolder), kSearchField = Id(Control::PanelText),
              kFilterBox = Id(Control::PanelFilters), kSearchNow = Id(Control::PanelSearchNow),
              kBrowse = Id(Control::PanelBrowse), kClosePanel = Id(Control::PanelClose),
              kSubfolders = Id(Control::PanelSubfolders), kWholeWords = Id(Control::PanelWholeWords);

struct Search {
  SearchExpression expression;
  bool subfolders = false, wholeWords = false;
  int searched = 0, matching = 0;
};

std::string FieldText(int id) {
  std::array<char, 1024> text{};
  GetDlgItemTextA(State().host.findBand, id, text.data(), text.size());
  return std::string(base::Trim(text.data()));
}

bool IsChecked(int id) { return IsDlgButtonChecked(State().host.findBand, id) == BST_CHECKED; }

// The fifth part of the main window's status bar names the file being searched.
void ShowInStatusBar(const std::string& text) {
  if (State().host.statusText) State().host.statusText(4, text);
}

// Lets the windows repaint between files; the main window is disabled meanwhile, so no command can start.
void LetWindowsPaint() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void SearchFile(Search& search, const std::string& path) {
  const std::optional<std::string> text = base::ReadWholeFile(path);
  // Files that hold zero bytes are no text.
  if (!text || text->empty() || text->find('\0') != text->npos) return;
  ++search.searched;
  ShowInStatusBar(path);
  LetWindowsPaint();
  if (const auto position = Evaluate(search.expression, *text, search.wholeWords)) {
    ++search.matching;
    State().host.consoleAdd(MatchLine(path, *position));
  }
}

void ScanFolder(Search& search, std::string folder, std::string_view filter) {
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  if (folder.empty()) return;
  WIN32_FIND_DATAA found;
  const HANDLE entries = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (entries == INVALID_HANDLE_VALUE) return;
  do {
    const std::string_view name = found.cFileName;
    if (name == "." || name == "..") continue;
    const std::string path = Concat(folder, '\\', name);
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (search.subfolders) ScanFolder(search, path, filter);
    } else if (MatchesFilter(path, filter)) {
      SearchFile(search, path);
    }
  } while (FindNextFileA(entries, &found));
  FindClose(entries);
}

// The band's controls in the order they are made; the places are relative to the band's top and right edge.
struct PanelControlSpec {
  int id;
  const char* windowClass;
  const char* text;
  DWORD style, exStyle;
  int x, y, width, height;
  bool fromRight;  // x counts back from the band's right edge, and a width of 0 spans the band
  const char* tooltip;
};

constexpr int kPanelHeight = 110;
constexpr DWORD kField = ES_AUTOHSCROLL | WS_TABSTOP;

constexpr PanelControlSpec kPanelControls[] = {
    {Id(Control::PanelTopRule), "static", "", 0, WS_EX_STATICEDGE, 0, 0, 0, 2, true, nullptr},
    {Id(Control::PanelRule), "static", "", 0, WS_EX_STATICEDGE, 0, 24, 0, 2, true, nullptr},
    {Id(Control::PanelTitle), "static", "Find in Files", SS_CENTERIMAGE, 0, 20, 4, 150, 20, false, nullptr},
    {Id(Control::PanelFolderLabel), "static", "Start scan in folder", 0, 0, 20, 28, 150, 16, false, nullptr},
    {Id(Control::PanelTextLabel), "static", "Containing text", 0, 0, 320, 28, 150, 16, false, nullptr},
    {Id(Control::PanelFilterLabel), "static", "Using file filters", 0, 0, 490, 28, 150, 16, false, nullptr},
    {kFolderField, "edit", "", kField, WS_EX_CLIENTEDGE, 20, 46, 200, 23, false,
     "Enter starting folder, eg, type c:\\mydata (or more simply click the ... button to the right of this editbox)"},
    {kBrowse, "button", "Browse...", WS_TABSTOP, 0, 230, 45, 80, 25, false,
     "Open the Browse For Folder dialog window to select a folder"},
    {kSearchField, "edit", "", kField, WS_EX_CLIENTEDGE, 320, 46, 160, 23, false,
     "Enter search criteria using multiple words and/or quoted phrases using Boolean Operators (AND, OR, NOT, + | -)"},
    {kFilterBox, "combobox", "", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 490, 46,
     150, 150, false,
     "Specify which files to search, eg, to find all DEC and K with EVAL in the filename, specify EVAL*.DEC EVAL*.K"},
    {kSearchNow, "button", "Search Now", WS_TABSTOP, 0, 550, 76, 90, 25, false, "Press to start search"},
    {kClosePanel, "static", "r", SS_CENTER | SS_CENTERIMAGE | SS_NOTIFY, 0, 18, 6, 15, 15, true, nullptr},
    {kSubfolders, "button", "Scan subfolders", BS_AUTOCHECKBOX | WS_TABSTOP, 0, 20, 76, 100, 18, false,
     "Recursively scan all subfolders"},
    {kWholeWords, "button", "Search for whole words", BS_AUTOCHECKBOX | WS_TABSTOP, 0, 130, 76, 180, 18, false,
     "Match only whole words"},
};

constexpr const char* kFilters[] = {"*.k",   "*.k *.kl *.kvr", "*.asm",        "*.rc", "*.dec",
                                    "*.krt", "*.txt",          "*.htm *.html", "*.*"};

bool& PanelShown() {
  static bool shown = false;
  return shown;
}

HFONT PanelFont() {
  static const HFONT font = [] {
    LOGFONTA iconFont{};
    return SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof iconFont, &iconFont, 0)
               ? CreateFontIndirectA(&iconFont)
               : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  }();
  return font;
}

// The close glyph is the cross of the symbol font, 7 points high on this screen.
HFONT GlyphFont() {
  static const HFONT font = [] {
    const HDC screen = GetDC(nullptr);
    const int height = -MulDiv(7, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    return CreateFontA(height, 0, 0, 0, 100, 0, 0, 0, SYMBOL_CHARSET, 0, 0, PROOF_QUALITY, 0, "Marlett");
  }();
  return font;
}

// Whether the system has the symbol font itself, and not a stand-in of another face.
bool HasGlyphFont() {
  const HDC screen = GetDC(nullptr);
  const HGDIOBJ previous = SelectObject(screen, GlyphFont());
  std::array<char, LF_FACESIZE> face{};
  GetTextFaceA(screen, face.size(), face.data());
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  return std::string_view(face.data()) == "Marlett";
}

void AddTooltip(HWND tooltips, HWND main, HWND control, const char* text) {
  TOOLINFOA tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = main;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = const_cast<char*>(text);
  SendMessageA(tooltips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void ShowPanel(bool show) {
  PanelShown() = show;
  const HWND band = State().host.findBand;
  for (const PanelControlSpec& spec : kPanelControls) ShowWindow(GetDlgItem(band, spec.id), show ? SW_SHOW : SW_HIDE);
  if (State().host.layOut) State().host.layOut();
  if (show) SetFocus(GetDlgItem(band, kSearchField));
}

// The folder browser opens at the install folder.
int CALLBACK StartAtInstall(HWND browser, UINT message, LPARAM, LPARAM start) {
  if (message == BFFM_INITIALIZED && start) SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, start);
  return 0;
}

void BrowseFolder() {
  std::array<char, MAX_PATH> folder{};
  const std::string install = base::EnvironmentVariable("KVRDIR").value_or("");
  BROWSEINFOA browse{};
  browse.lpfn = StartAtInstall;
  browse.lParam = install.empty() ? 0 : reinterpret_cast<LPARAM>(install.c_str());
  browse.hwndOwner = State().host.mainWindow;
  browse.pszDisplayName = folder.data();
  browse.lpszTitle = "Choose directory to search";
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  const LPITEMIDLIST chosen = SHBrowseForFolderA(&browse);
  if (!chosen) return;
  if (SHGetPathFromIDListA(chosen, folder.data())) {
    if (const auto& write = State().host.writeSetting) write("LastFIFFolder", "LastFolder", folder.data());
    SetDlgItemTextA(State().host.findBand, kFolderField, folder.data());
  }
  CoTaskMemFree(chosen);
}

}  // namespace

void CreateFindPanel() {
  const HWND band = State().host.findBand;
  const HWND tooltips =
      CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, band, nullptr, GetModuleHandleA(nullptr), nullptr);
  for (const PanelControlSpec& spec : kPanelControls) {
    // Made at no size and hidden: the layout places them while the band is shown.
    const HWND control =
        CreateWindowExA(spec.exStyle, spec.windowClass, spec.text, WS_CHILD | spec.style, 0, 0, 0, 0, band,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), GetModuleHandleA(nullptr), nullptr);
    const bool glyph = spec.id == kClosePanel && HasGlyphFont();
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(glyph ? GlyphFont() : PanelFont()), 0);
    // Without the symbol font its "r" would show as a letter; a plain cross says the same.
    if (spec.id == kClosePanel && !glyph) SetWindowTextA(control, "x");
    if (spec.tooltip && tooltips) AddTooltip(tooltips, band, control, spec.tooltip);
  }
  const HWND filters = GetDlgItem(band, kFilterBox);
  for (const char* filter : kFilters) SendMessageA(filters, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(filter));
  SendMessageA(filters, CB_SETCURSEL, 0, 0);
  CheckDlgButton(band, kSubfolders, BST_CHECKED);
  const auto& read = State().host.readSetting;
  std::string folder = read ? read("LastFIFFolder", "LastFolder") : std::string();
  if (folder.empty()) folder = base::EnvironmentVariable("KVRDIR").value_or("");
  SetDlgItemTextA(band, kFolderField, folder.c_str());
}

int LayOutFindPanel(int statusTop, int width) {
  if (!PanelShown()) return 0;
  const HWND band = State().host.findBand;
  const int top = statusTop - kPanelHeight;
  for (const PanelControlSpec& spec : kPanelControls) {
    const int x = spec.fromRight ? (spec.x ? width - spec.x : 0) : spec.x;
    const int controlWidth = spec.fromRight && spec.width == 0 ? width : spec.width;
    MoveWindow(GetDlgItem(band, spec.id), x, top + spec.y, controlWidth, spec.height, TRUE);
  }
  return kPanelHeight;
}

void FindInFiles() {
  const std::string folder = FieldText(kFolderField);
  const std::string words = FieldText(kSearchField);
  const std::string filters = FieldText(kFilterBox);
  if (folder.empty() || words.empty() || filters.empty()) {
    Message("Search Error. Missing Search Parameter.", "Find in Files Error", MB_ICONERROR);
    return;
  }
  Search search{ParseSearchExpression(words), IsChecked(kSubfolders), IsChecked(kWholeWords)};
  State().host.consoleClear();
  State().host.consoleShow();
  // The matches need room: the view keeps 160 pixels of the pane and the console takes the rest.
  if (State().host.consoleLeaveAbove) State().host.consoleLeaveAbove(160);
  State().host.consoleAdd(Concat("> Starting search for: ", words));
  const HWND main = State().host.mainWindow;
  EnableWindow(main, FALSE);
  for (const std::string_view filter : base::Split(filters, ' ')) {
    if (!filter.empty()) ScanFolder(search, folder, filter);
  }
  EnableWindow(main, TRUE);
  State().host.consoleAdd("> Search done.");
  State().host.consoleAdd(Concat("> ", std::to_string(search.matching), " matching files found."));
  State().host.consoleAdd(Concat("> ", std::to_string(search.searched), " files searched."));
  ShowInStatusBar("");
}

std::span<const EngineCommand> FindInFilesCommands() {
  static constexpr EngineCommand kCommands[] = {{Command::FindInFiles, [] { ShowPanel(true); }}};
  return kCommands;
}

bool RunPanelControl(int id) {
  switch (id) {
    case kClosePanel:
      ShowPanel(false);
      return true;
    case kBrowse:
      BrowseFolder();
      return true;
    case kSearchNow:
      FindInFiles();
      return true;
    default:
      return false;
  }
}

}  // namespace quade::engine
