// Each window is a table of controls and a table that ties controls to the fields of its record, read by one
// loop each way. A value the user never touched keeps what was stored, even where no list item shows it.
//
// The modal windows run a loop of their own until they close, with their owner disabled; the loop ends on the
// window's own end and passes a real quit on to the main loop. The Printing Options window is modeless: the
// main loop gives it its keys, and there is one at a time.

#include "editor/shell/option_windows.h"

#include <windows.h>

#include <Scintilla.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shlobj.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "editor/shell/core/documents.h"
#include "editor/shell/core/menus.h"
#include "editor/shell/core/printing.h"
#include "editor/shell/frame_parts.h"
#include "editor/shell/helpers.h"
#include "editor/shell/state.h"

namespace quade {
namespace {

// MakeControl turns each kind into a window class and styles. FirstRadio is a Radio that also
// opens a new group, and Number is an Edit that takes digits only.
enum class Kind { Group, Label, Check, Radio, FirstRadio, List, Number, Edit, Button };

// One row of a window's table, in client pixels. An id of 0 or -1 marks a row that is never looked
// up again. The height of a List includes its dropped-down part, hence 160 for a box that looks
// one line high.
struct Control {
  int id;
  Kind kind;
  const char* label;
  int x, y, width, height;
  int limit = 0;  // characters of a number edit
};

// The description of one option window. Its address is stored in the window itself, so it must
// live as long as the window does; the ones here are constants of the namespace. `fill` and
// `accept` are called without a check and must be set, while `other` may be null.
struct Window {
  const char* className;
  const char* caption;
  int width, height;
  std::span<const Control> controls;
  std::function<void(HWND)> fill;           // puts the stored values into the controls
  std::function<void(HWND)> accept;         // OK: reads, stores and applies
  std::function<void(HWND, int id)> other;  // any other button
  bool modeless = false;
};

// The state is shared by all option windows: one slot for the modal window with its end flag, and
// one for the modeless window with its font.
OptionWindowState& Open() { return Shell().optionWindows; }

// Null until WM_NCCREATE has stored the pointer.
const Window* SpecOf(HWND window) { return reinterpret_cast<const Window*>(GetWindowLongPtrA(window, GWLP_USERDATA)); }

HWND MakeControl(HWND parent, const Control& c, HFONT font) {
  const char* cls = "BUTTON";
  DWORD style = WS_CHILD | WS_VISIBLE, extended = 0;
  switch (c.kind) {
    case Kind::Group:
      style |= BS_GROUPBOX;
      // Makes the frame paint after the siblings beneath it, so that it does not cover the
      // controls that lie inside it.
      extended = WS_EX_TRANSPARENT;
      break;
    case Kind::Label:
      cls = "STATIC";
      break;
    case Kind::Check:
      style |= BS_AUTOCHECKBOX | BS_LEFT | BS_VCENTER | WS_TABSTOP;
      break;
    case Kind::FirstRadio:
      // WS_GROUP bounds the set in which an automatic radio button clears the others. Without it,
      // choosing a folding symbol would clear the chosen folding style.
      style |= WS_GROUP;
      [[fallthrough]];
    case Kind::Radio:
      style |= BS_AUTORADIOBUTTON | WS_TABSTOP;
      break;
    case Kind::List:
      cls = "COMBOBOX";
      // A drop-down list takes no typed text, so what ComboGetText reads back is one of the items
      // that were added.
      style |= CBS_DROPDOWNLIST | CBS_HASSTRINGS | CBS_DISABLENOSCROLL | WS_VSCROLL | WS_TABSTOP;
      break;
    case Kind::Number:
      // ES_NUMBER refuses a typed minus sign, which is why the magnification, going down to -6, is
      // an Edit and not a Number.
      style |= ES_NUMBER | ES_RIGHT;
      [[fallthrough]];
    case Kind::Edit:
      cls = "EDIT";
      style |= ES_AUTOHSCROLL | WS_TABSTOP;
      extended = WS_EX_CLIENTEDGE;
      break;
    case Kind::Button:
      style |= (c.id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | BS_CENTER | WS_TABSTOP;
      break;
  }
  HWND control = CreateWindowExA(extended, cls, c.label, style, c.x, c.y, c.width, c.height, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), Shell().instance, nullptr);
  if (font) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  // Only rows that give a limit are limited, so 0 leaves the control's own default in place.
  if (c.limit) SendMessageA(control, EM_LIMITTEXT, c.limit, 0);
  return control;
}

// The procedure of all four windows; what differs between them comes from the Window record. It
// also moves the state that RunModal and ShowModeless rely on: WM_CREATE disables a modal window's
// owner, WM_CLOSE enables it again, and WM_DESTROY reports the end.
LRESULT CALLBACK OptionProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The record arrives as the last argument of CreateWindowExA. The message then goes on to
  // DefWindowProcA at the end, whose answer lets the creation continue.
  if (message == WM_NCCREATE)
    SetWindowLongPtrA(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
  const Window* spec = SpecOf(window);
  // Messages can come before WM_NCCREATE, when there is no record to work with yet.
  if (!spec) return DefWindowProcA(window, message, wParam, lParam);
  HWND owner = GetWindow(window, GW_OWNER);
  switch (message) {
    case WM_CREATE:
      if (!spec->modeless) EnableWindow(owner, FALSE);
      return 0;
    case WM_COMMAND: {
      int id = LOWORD(wParam), code = HIWORD(wParam);
      // IsDialogMessageA turns Escape into a command with IDCANCEL and a code of 0, which equals
      // BN_CLICKED, so the key and the button take the same way.
      if (id == IDCANCEL && code == BN_CLICKED) {
        SendMessageA(window, WM_CLOSE, 0, 0);
      } else if (id == IDOK && code == BN_CLICKED) {
        // The values are read while the controls still exist; WM_CLOSE destroys them.
        spec->accept(window);
        SendMessageA(window, WM_CLOSE, 0, 0);
      } else if (spec->other && code == BN_CLICKED) {
        spec->other(window, id);
      }
      return 0;
    }
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      // Modal windows keep the default colours. For the modeless one the brush belongs to
      // SetCtlColors and is not deleted here.
      if (!spec->modeless) break;
      return reinterpret_cast<LRESULT>(
          SetCtlColors(GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_BTNFACE), reinterpret_cast<HDC>(wParam)));
    case WM_CLOSE:
      // The owner is enabled before the window goes. If it were still disabled at that moment, the
      // system could not activate it and would bring some other window to the front.
      if (!spec->modeless) EnableWindow(owner, TRUE);
      InvalidateRect(owner, nullptr, TRUE);
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      if (spec->modeless) {
        // Clearing the slot lets the next ShowModeless make a new window instead of raising this
        // one.
        Open().modeless = nullptr;
        DeleteOptionFont(Open().modelessFont);
        Open().modelessFont = nullptr;
      } else {
        // This is the flag RunOwnLoop tests; it ends the loop in RunModal once the message has
        // been handled.
        Open().modalDone = true;
      }
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Makes the window and its controls, filled; null when it cannot be made.
HWND Create(HWND owner, const Window& spec, HFONT font) {
  RegisterOptionClass(spec.className, OptionProc);
  HWND window = CreateWindowExA(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, spec.className, spec.caption,
                                WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, spec.width, spec.height, owner, nullptr,
                                Shell().instance, const_cast<Window*>(&spec));
  if (!window) return nullptr;
  // The window is centred, given its controls and filled while still hidden, so that it appears
  // once, in place and complete.
  CenterWindow(window, owner);
  for (const Control& control : spec.controls) MakeControl(window, control, font);
  spec.fill(window);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  return window;
}

// Returns only when the window has closed. The spec's `accept` has then already run, if the user
// pressed OK.
void RunModal(HWND owner, const Window& spec) {
  // There is one slot and one flag for all modal windows, so a second request while one is open is
  // ignored.
  if (Open().modal) return;
  HFONT font = OptionFont();
  // The flag still holds true from the last window, and has to be cleared before Create, since
  // WM_DESTROY may set it from then on.
  Open().modalDone = false;
  HoldChecks hold;
  Open().modal = Create(owner, spec, font);
  if (!Open().modal) {
    // WM_CREATE may have disabled the owner before the creation failed, and no WM_CLOSE will come
    // to enable it.
    EnableWindow(owner, TRUE);
    DeleteOptionFont(font);
    return;
  }
  RunOwnLoop(Open().modal, Open().modalDone);
  // The controls only borrow the font, so it is kept until the loop is over.
  DeleteOptionFont(font);
  Open().modal = nullptr;
}

// Returns as soon as the window is shown. The font therefore lives in the shared state and is
// deleted in WM_DESTROY, not here.
void ShowModeless(HWND owner, const Window& spec) {
  if (Open().modeless) {
    // An open window is brought to the front as it is; it is not filled again, so choices not yet
    // accepted stay.
    SetForegroundWindow(Open().modeless);
    return;
  }
  Open().modelessFont = OptionFont();
  Open().modeless = Create(owner, spec, Open().modelessFont);
  if (!Open().modeless) {
    // WM_DESTROY deletes the font only for a window that was made, so a failed creation has to
    // give it back here.
    DeleteOptionFont(Open().modelessFont);
    Open().modelessFont = nullptr;
    return;
  }
}

bool Checked(HWND window, int id) { return IsDlgButtonChecked(window, id) == BST_CHECKED; }
void Check(HWND window, int id, bool on) { CheckDlgButton(window, id, on ? BST_CHECKED : BST_UNCHECKED); }
std::string TextOf(HWND window, int id) { return WindowText(GetDlgItem(window, id)); }

// Editor options.

constexpr Control kEditorControls[] = {
    {0, Kind::Group, "Editor Settings", 15, 8, 380, 340},
    {5101, Kind::Check, "Use &tabs", 33, 33, 150, 16},
    {-1, Kind::Label, "Tab size", 222, 33, 70, 16},
    {5102, Kind::List, "", 310, 31, 42, 160},
    {5103, Kind::Check, "&Auto indentation", 33, 57, 150, 16},
    {-1, Kind::Label, "Indent size", 222, 57, 70, 16},
    {5104, Kind::List, "", 310, 55, 42, 160},
    {5105, Kind::Check, "&Line numbers", 33, 81, 150, 16},
    {-1, Kind::Label, "Width", 222, 81, 54, 16},
    {5106, Kind::Number, "", 310, 79, 40, 21, 3},
    {5107, Kind::Check, "&Margin", 33, 104, 150, 16},
    {-1, Kind::Label, "Width", 222, 104, 54, 16},
    {5108, Kind::Number, "", 310, 102, 40, 21, 2},
    {5109, Kind::Check, "Ed&ge column", 33, 128, 150, 17},
    {-1, Kind::Label, "Edge", 222, 128, 54, 16},
    {5110, Kind::Number, "", 310, 126, 40, 21, 3},
    {5111, Kind::Check, "&Indentation guides", 33, 152, 150, 17},
    {-1, Kind::Label, "Magnification", 222, 152, 84, 16},
    {5120, Kind::Edit, "", 310, 152, 48, 20},
    {5112, Kind::Check, "&Whitespace", 33, 176, 150, 16},
    {5113, Kind::Check, "&End of line", 222, 176, 150, 16},
    {5122, Kind::Check, "Color syntax &highlighting", 33, 200, 170, 16},
    {5123, Kind::Check, "&Auto uppercase keywords", 222, 200, 166, 16},
    {5124, Kind::Check, "Ma&ximize main window", 33, 224, 170, 16},
    {5125, Kind::Check, "Maximi&ze edit windows", 222, 224, 160, 16},
    {5126, Kind::Check, "As&k before exiting the editor", 33, 248, 176, 16},
    {5127, Kind::Check, "Allow m&ultiple instances", 222, 248, 166, 16},
    {5130, Kind::Check, "Trim trailing spaces and tabs", 33, 272, 176, 16},
    {5131, Kind::Check, "Show function name", 222, 272, 160, 16},
    {5132, Kind::Check, "Show caret line", 33, 296, 170, 16},
    {5133, Kind::Check, "Start in last folder", 222, 296, 160, 16},
    {5134, Kind::Check, "Reload previous file set", 33, 320, 170, 16},
    {5137, Kind::Check, "Backup editor files", 222, 320, 160, 16},
    {5141, Kind::Group, "Menu and Toolbar Icons", 15, 362, 380, 56},
    {5138, Kind::FirstRadio, "16x16 icon set 1", 33, 386, 112, 16},
    {5139, Kind::Radio, "16x16 icon set 2", 149, 386, 112, 16},
    {5140, Kind::Radio, "32x32 icon set 2", 265, 386, 112, 16},
    {5141, Kind::Group, "Tab Options", 15, 428, 380, 56},
    {5142, Kind::Check, "Show tab colors", 33, 452, 112, 16},
    {5143, Kind::Check, "Close button", 149, 452, 100, 16},
    {5144, Kind::Check, "File modified icons", 255, 452, 125, 16},
    {IDOK, Kind::Button, "&Ok", 206, 500, 80, 24},
    {IDCANCEL, Kind::Button, "&Cancel", 300, 500, 80, 24},
};

// Ties a control to a field through a pointer to member, so that one loop can fill or read all
// controls of a kind. A new option needs a row in the control table and one here.
struct EditorBinding {
  int id;
  int EditorOptions::*field;
};
// The fields are integers: 1 shows as checked, and any other value shows as unchecked and is
// stored as 0 on OK.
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
// The items are the numbers 0 to 8 in order, so an item's index is also its value.
constexpr EditorBinding kEditorLists[] = {{5102, &EditorOptions::TabSize}, {5104, &EditorOptions::IndentSize}};
constexpr EditorBinding kEditorNumbers[] = {{5106, &EditorOptions::LineNumbersWidth},
                                            {5108, &EditorOptions::MarginWidth},
                                            {5110, &EditorOptions::EdgeWidth},
                                            {5120, &EditorOptions::Magnification}};
// The arrows are not in kEditorControls because they need the edit's window as their buddy;
// FillEditorOptions makes them once the table's controls exist.
constexpr int kMagnificationArrows = 5121;

// Reads the settings afresh at each opening and brings the check marks of the View menu into line
// with them as well.
void FillEditorOptions(HWND w) {
  EditorOptions o = LoadEditorOptions(Shell().settings, CurrentFolder());
  SetViewMenuChecks(o);
  for (const auto& b : kEditorLists) {
    HWND list = GetDlgItem(w, b.id);
    for (int i = 0; i <= 8; ++i)
      SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
    // A stored size outside 0 to 8 selects nothing: 12 gives -1, an empty box, and
    // AcceptEditorOptions then leaves the 12 alone.
    SendMessageA(list, CB_SETCURSEL, o.*b.field >= 0 && o.*b.field <= 8 ? o.*b.field : -1, 0);
  }
  for (const auto& b : kEditorChecks) Check(w, b.id, o.*b.field == 1);
  for (const auto& b : kEditorNumbers) SetDlgItemTextA(w, b.id, std::to_string(o.*b.field).c_str());
  // The three radio buttons have consecutive ids, so a setting of 2 checks 5140. A setting out of
  // range checks none.
  if (o.MenuIconSetting >= 0 && o.MenuIconSetting <= 2) Check(w, 5138 + o.MenuIconSetting, true);
  // The arrows step the magnification from -6 to 10 and keep the edit's text; a typed value is kept as typed.
  HWND edit = GetDlgItem(w, 5120);
  // The last three numbers are the upper limit, the lower limit and the first position.
  HWND arrows = CreateUpDownControl(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0, 0, 24,
                                    20, w, kMagnificationArrows, Shell().instance, edit, 10, -6, 0);
  // Setting the position also rewrites the buddy's text, held to the range. The text is therefore
  // set again afterwards: a stored 15 would make the edit show 10, and the next line puts 15 back.
  SendMessageA(arrows, UDM_SETPOS32, 0, o.Magnification);
  SetWindowTextA(edit, std::to_string(o.Magnification).c_str());
}

void AcceptEditorOptions(HWND w) {
  // A tab or indent size that no item shows stays as it was stored, unless the user picks one.
  EditorOptions o = LoadEditorOptions(Shell().settings, CurrentFolder());
  // Kept for the comparison below, so that the toolbar is made again only when the icon set has
  // changed.
  const int storedIconSet = o.MenuIconSetting;
  for (const auto& b : kEditorChecks) o.*b.field = Checked(w, b.id) ? 1 : 0;
  for (const auto& b : kEditorLists) {
    LRESULT index = SendMessageA(GetDlgItem(w, b.id), CB_GETCURSEL, 0, 0);
    if (index != CB_ERR) o.*b.field = TextToInt(ComboGetText(GetDlgItem(w, b.id), static_cast<int>(index)));
  }
  for (const auto& b : kEditorNumbers) o.*b.field = TextToInt(TextOf(w, b.id));
  // With no button checked the result is 0, so unlike the sizes a stored value out of range is
  // replaced on OK.
  o.MenuIconSetting = Checked(w, 5139) ? 1 : Checked(w, 5140) ? 2 : 0;
  if (o.MenuIconSetting != storedIconSet) SetToolbarIconSet(o.MenuIconSetting);
  // The editor writes the folder again when it closes.
  o.LastFolder.clear();
  // The save has to come before ReadTabOptions, which takes the tab options from the settings and
  // not from this record.
  SaveEditorOptions(Shell().settings, o);
  SetViewMenuChecks(o);
  // The shell keeps these two as flags of its own, so they are brought up to date along with the
  // settings.
  Shell().maximizeDocuments = o.MaximizeEditWindows == 1;
  Shell().showFunctionName = o.ShowProcedureName == 1;
  ReadTabOptions();
  LayOut();
  ApplyOptionsToActiveView();
}

// The null `other` makes OptionProc ignore clicks on any button but OK and Cancel, such as the
// check boxes, whose state is read on OK.
const Window kEditorWindow{"Editor_Options",  "Editor options",    416,    568, kEditorControls,
                           FillEditorOptions, AcceptEditorOptions, nullptr};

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
  // The order matters: first every fold is expanded, then all lines are shown, and only then is
  // each line put back to the base level. Lines count from 0, so the last one is lines - 1.
  LRESULT lines = Sci(view, SCI_GETLINECOUNT);
  Sci(view, SCI_FOLDALL, SC_FOLDACTION_EXPAND);
  if (lines > 0) Sci(view, SCI_SHOWLINES, 0, lines - 1);
  for (LRESULT line = 0; line < lines; ++line) Sci(view, SCI_SETFOLDLEVEL, line, SC_FOLDLEVELBASE);
}

void FillFoldingOptions(HWND w) {
  FoldingOptions o = LoadFoldingOptions(Shell().settings);
  // Levels 0 and 1 map to 5400 and 5401, and symbols 1 to 4 to 5403 to 5406, so symbol 3 checks
  // 5405. A stored value outside these leaves its group without a choice.
  if (o.FoldingLevel == 0 || o.FoldingLevel == 1) Check(w, 5400 + o.FoldingLevel, true);
  if (o.FoldingSymbol >= 1 && o.FoldingSymbol <= 4) Check(w, 5402 + o.FoldingSymbol, true);
  SetFocus(GetDlgItem(w, 5400));
}

void AcceptFoldingOptions(HWND w) {
  // A symbol the user never chose keeps the stored one.
  FoldingOptions o = LoadFoldingOptions(Shell().settings);
  // If neither style is checked both tests fail and the stored level stays.
  if (Checked(w, 5400)) o.FoldingLevel = 0;
  if (Checked(w, 5401)) o.FoldingLevel = 1;
  for (int symbol = 1; symbol <= 4; ++symbol)
    if (Checked(w, 5402 + symbol)) o.FoldingSymbol = symbol;
  SaveFoldingOptions(Shell().settings, o);
  ApplyOptionsToActiveView();
  // Done after the view has been set up again, so that levels set during that step do not remain
  // when the style is None. Only the active document is treated.
  if (Document* d = ActiveDocument(); d && o.FoldingLevel == 0) ClearFoldLevels(d->view);
}

const Window kFoldingWindow{"Folding_Options",  "Folding options",    392,    210, kFoldingControls,
                            FillFoldingOptions, AcceptFoldingOptions, nullptr};

// Compiler options: the compiler, the result options, the Save As folder, and the switches that the engine
// holds for the active program. The switches are not stored in the settings.

constexpr Control kCompilerControls[] = {
    {0, Kind::Group, " Kova Compiler ", 8, 8, 370, 52},
    {0, Kind::Label, "Path", 17, 31, 72, 16},
    {5203, Kind::Edit, "", 93, 28, 238, 21},
    {5204, Kind::Button, "...", 339, 28, 28, 21},
    {0, Kind::Group, " Compiler Results ", 8, 70, 370, 47},
    {5217, Kind::Check, "Display Output", 18, 91, 104, 16},
    {5218, Kind::Check, "Enable Log File", 126, 91, 106, 16},
    {5219, Kind::Check, "Beep On Completion", 240, 91, 132, 16},
    {0, Kind::Group, " Default 'Save As' File Folder ", 8, 126, 370, 51},
    {0, Kind::Label, "Path", 17, 147, 72, 16},
    {5220, Kind::Edit, "", 93, 144, 238, 21},
    {5221, Kind::Button, "...", 339, 144, 28, 21},
    {0, Kind::Group, " Command Line Options ", 8, 188, 370, 268},
    {0, Kind::Group, " Makefile Options ", 8, 468, 370, 46},
    {5234, Kind::Check, "clean", 23, 488, 80, 16},
    {0, Kind::Label, "Enable 'clean' makefile option ", 115, 488, 220, 16},
    {5222, Kind::Check, "-lib", 23, 208, 80, 16},
    {5223, Kind::Check, "-bc", 23, 230, 80, 16},
    {5224, Kind::Check, "-rc", 23, 252, 80, 16},
    {5231, Kind::Check, "-m4", 23, 274, 80, 16},
    {5226, Kind::Check, "-mak", 23, 296, 80, 16},
    {5227, Kind::Check, "-rcf", 23, 318, 80, 16},
    {5228, Kind::Check, "-bat", 23, 340, 80, 16},
    {5229, Kind::Check, "-nowinmain", 23, 362, 88, 16},
    {5230, Kind::Check, "-nodllmain", 23, 384, 88, 16},
    {5232, Kind::Check, "-o", 23, 406, 80, 16},
    {5233, Kind::Check, "-go", 23, 428, 80, 16},
    {0, Kind::Label, "Compile as function library (DLL) ", 115, 208, 240, 16},
    {0, Kind::Label, "Turn on bounds checking ", 115, 230, 240, 16},
    {0, Kind::Label, "Remove comments in output ASM ", 115, 252, 240, 16},
    {0, Kind::Label, "Enable m4.exe preprocessor ", 115, 274, 240, 16},
    {0, Kind::Label, "Suppress output of .mak file ", 115, 296, 240, 16},
    {0, Kind::Label, "Suppress output of .rc file ", 115, 318, 240, 16},
    {0, Kind::Label, "Suppress output of .bat file ", 115, 340, 240, 16},
    {0, Kind::Label, "Suppress ASM output of WinMain() ", 115, 362, 240, 16},
    {0, Kind::Label, "Suppress ASM output of DllMain() ", 115, 384, 240, 16},
    {0, Kind::Label, "Run ASM peephole optimizer ", 115, 406, 240, 16},
    {0, Kind::Label, "Use only golink, golib, gorc ", 115, 428, 240, 16},
    {IDOK, Kind::Button, "&Ok", 211, 527, 75, 24},
    {IDCANCEL, Kind::Button, "&Cancel", 301, 527, 75, 24},
};

// The same scheme as EditorBinding, but for true and false members of CompileFlags.
struct SwitchBinding {
  int id;
  bool CompileFlags::*flag;
};
// The rows go by id, so their order need not match that of the control table, where -m4 stands
// between -rc and -mak.
constexpr SwitchBinding kSwitches[] = {
    {5222, &CompileFlags::lib},       {5223, &CompileFlags::bc},        {5224, &CompileFlags::rc},
    {5226, &CompileFlags::mak},       {5227, &CompileFlags::rcf},       {5228, &CompileFlags::bat},
    {5229, &CompileFlags::nowinmain}, {5230, &CompileFlags::nodllmain}, {5231, &CompileFlags::m4},
    {5232, &CompileFlags::o},         {5233, &CompileFlags::go},        {5234, &CompileFlags::clean}};

struct ResultBinding {
  int id;
  int CompilerOptions::*field;
};
constexpr ResultBinding kResults[] = {{5217, &CompilerOptions::DisplayResults},
                                      {5218, &CompilerOptions::EnableLogFile},
                                      {5219, &CompilerOptions::BeepOnCompletion}};

// Returns the chosen path, or an empty string when the user cancels or the dialog fails.
// CompilerButton relies on that to leave the edit alone.
std::string BrowseForCompiler(HWND owner) {
  std::vector<char> name(32768, '\0');
  // The buffer goes in with a pattern and comes back with the chosen name. The pattern makes the
  // dialog open listing programs only.
  strcpy(name.data(), "*.EXE");
  std::string folder = CurrentFolder();
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  // The filter is a list of pairs that ends with two null characters; the literal's own terminator
  // is the second of them.
  dialog.lpstrFilter = "EXE files (*.EXE)\0*.EXE\0All Files (*.*)\0*.*\0";
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  // The dialog only borrows this pointer, so `folder` has to stay alive until it returns.
  dialog.lpstrInitialDir = folder.c_str();
  dialog.lpstrDefExt = "EXE";
  dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  HoldChecks hold;
  return GetOpenFileNameA(&dialog) ? std::string(name.data()) : std::string();
}

void FillCompilerOptions(HWND w) {
  CompilerOptions o = LoadCompilerOptions(Shell().settings, EnvironmentValue("KVRDIR"));
  SetDlgItemTextA(w, 5203, o.KVRPath.c_str());
  SetDlgItemTextA(w, 5220, o.SaveAsPath.c_str());
  for (const auto& b : kResults) Check(w, b.id, o.*b.field == 1);
  // Without a hook to ask, every switch is shown with its default from CompileFlags.
  CompileFlags flags = Shell().hooks.compileFlags ? Shell().hooks.compileFlags() : CompileFlags{};
  for (const auto& b : kSwitches) Check(w, b.id, flags.*b.flag);
  SetFocus(GetDlgItem(w, 5203));
}

void AcceptCompilerOptions(HWND w) {
  // Starts from a new record instead of the stored one: both paths and all three result options
  // are taken from the controls, so an emptied path replaces the old one.
  CompilerOptions o;
  o.KVRPath = TextOf(w, 5203);
  o.SaveAsPath = TextOf(w, 5220);
  for (const auto& b : kResults) o.*b.field = Checked(w, b.id) ? 1 : 0;
  SaveCompilerOptions(Shell().settings, o);
  // Follows the save because it works on the settings and is not given the new record.
  SetDefaultHelpPaths(Shell().settings, EnvironmentValue("KVRDIR"));
  CompileFlags flags;
  for (const auto& b : kSwitches) flags.*b.flag = Checked(w, b.id);
  // The switches go to the hook alone, as a complete set: a cleared box is passed on as false.
  if (Shell().hooks.setCompileFlags) Shell().hooks.setCompileFlags(flags);
}

// Handles the two browse buttons. A cancelled dialog gives an empty string and leaves the text as
// it was; either way the focus moves to the edit beside the button, so the user can go on typing
// there.
void CompilerButton(HWND w, int id) {
  if (id == 5204) {
    std::string path = BrowseForCompiler(w);
    if (!path.empty()) SetDlgItemTextA(w, 5203, path.c_str());
    SetFocus(GetDlgItem(w, 5203));
  } else if (id == 5221) {
    std::string folder = BrowseForFolder(w, "Choose Default Save File As Folder", EnvironmentValue("KVRDIR"));
    if (!folder.empty()) SetDlgItemTextA(w, 5220, folder.c_str());
    SetFocus(GetDlgItem(w, 5220));
  }
}

const Window kCompilerWindow{"Compiler_Options",  "Compiler options",    393,           592, kCompilerControls,
                             FillCompilerOptions, AcceptCompilerOptions, CompilerButton};

// The folder browser takes only folders on a drive letter, and of the system's folders only a drive's root.
int CALLBACK BrowseFolderCallback(HWND dialog, UINT message, LPARAM lParam, LPARAM data) {
  // `data` is the lParam that BrowseForFolder set, a pointer to the first folder's path, or 0 when
  // there was none. TRUE tells the dialog that it gets a path and not an item list.
  if (message == BFFM_INITIALIZED && data) {
    SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, data);
  } else if (message == BFFM_SELCHANGED) {
    std::vector<char> path(MAX_PATH + 1, '\0');
    // Items without a place in the file system, such as a virtual folder, leave the buffer empty.
    SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(lParam), path.data());
    std::string folder(path.data());
    // Disables the OK button for the selected item. The beep is left out for items that have no
    // path at all.
    auto refuse = [&](bool beep) {
      SendMessageA(dialog, BFFM_ENABLEOK, 0, 0);
      if (beep) MessageBeep(MB_ICONEXCLAMATION);
    };
    if (folder.empty()) {
      refuse(false);
    } else {
      DWORD attributes = GetFileAttributesA(folder.c_str());
      // A failed query returns a value with all bits set, which would pass for a directory, so it
      // is ruled out first.
      bool directory = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
      // A network path such as \\server\share has a backslash as its second character and is
      // refused.
      bool onDrive = folder.size() >= 2 && folder[1] == ':';
      // The root is told by its ending: "C:\" ends in ":\" while "C:\Work" does not. The test of
      // `onDrive` comes first and guarantees the two characters that `compare` steps back over.
      // Roots can carry the system attribute, so they are excepted below.
      bool root = onDrive && folder.compare(folder.size() - 2, 2, ":\\") == 0;
      bool systemFolder = (attributes & FILE_ATTRIBUTE_SYSTEM) && !root;
      if (!directory || !onDrive || systemFolder) refuse(true);
    }
  }
  return 0;
}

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

void FillPrintingOptions(HWND w) {
  PrintingOptions o = LoadPrintingOptions(Shell().settings);
  // Modes 0 to 3 map to 602 to 605; a mode of 2 checks 604.
  if (o.ColorMode >= 0 && o.ColorMode <= 3) Check(w, 602 + o.ColorMode, true);
  HWND list = GetDlgItem(w, 607);
  // The items run downwards from 6, so here an index is not a value: 4 stands at index 2 and -2 at
  // index 8. The selection is therefore found by its text.
  for (int value = 6; value >= -6; --value)
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(value).c_str()));
  // When no item matches, the search gives CB_ERR, which is -1 and clears the selection.
  SendMessageA(list, CB_SETCURSEL,
               SendMessageA(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(std::to_string(o.Magnification).c_str())),
               0);
}

void AcceptPrintingOptions(HWND w) {
  // What the user did not choose keeps its stored value.
  PrintingOptions o = LoadPrintingOptions(Shell().settings);
  for (int mode = 0; mode <= 3; ++mode)
    if (Checked(w, 602 + mode)) o.ColorMode = mode;
  HWND list = GetDlgItem(w, 607);
  // An empty selection means a stored value outside the list that the user left alone. Otherwise
  // the text is converted, since the index would be wrong.
  if (SendMessageA(list, CB_GETCURSEL, 0, 0) != CB_ERR) o.Magnification = TextToInt(ComboGetText(list, -1));
  SavePrintingOptions(Shell().settings, o);
}

// The final `true` makes the window modeless: its owner stays enabled, and it uses the other slot
// of the shared state.
const Window kPrintingWindow{"Printing_Options",  "Printing Options",    392,     250, kPrintingControls,
                             FillPrintingOptions, AcceptPrintingOptions, nullptr, true};

}  // namespace

// Called after the options are saved. Does nothing without an active document or before that
// document has a view; otherwise the view is set up first and the hook runs on the finished view.
void ApplyOptionsToActiveView() {
  Document* d = ActiveDocument();
  if (!d || !d->view) return;
  SetUpView(d->view, d->path);
  if (Shell().hooks.loaded) Shell().hooks.loaded(d->view, d->path);
}

// Returns the chosen folder, or an empty string when the user cancels or the choice has no path.
std::string BrowseForFolder(HWND owner, const char* title, const std::string& initialFolder) {
  BROWSEINFOA info{};
  std::vector<char> name(MAX_PATH + 1, '\0');
  info.hwndOwner = owner;
  info.pszDisplayName = name.data();
  info.lpszTitle = title;
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN;
  info.lpfn = BrowseFolderCallback;
  // The callback reads this pointer while the dialog runs, and `initialFolder` outlives the call.
  // For an empty folder lParam stays 0, so nothing is preselected.
  if (!initialFolder.empty()) info.lParam = reinterpret_cast<LPARAM>(initialFolder.c_str());
  HoldChecks hold;
  // No system box for a drive without a disk.
  UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  LPITEMIDLIST list = SHBrowseForFolderA(&info);
  // The error mode belongs to the whole process, so it is put back before any return.
  SetErrorMode(previousMode);
  if (!list) return {};
  std::vector<char> path(MAX_PATH + 1, '\0');
  bool got = SHGetPathFromIDListA(list, path.data());
  // The item list was allocated for the caller, and is freed once its path has been copied out.
  CoTaskMemFree(list);
  return got ? std::string(path.data()) : std::string();
}

void ShowEditorOptions(HWND owner) { RunModal(owner, kEditorWindow); }
void ShowFoldingOptions(HWND owner) { RunModal(owner, kFoldingWindow); }
void ShowCompilerOptions(HWND owner) { RunModal(owner, kCompilerWindow); }
void ShowPrintingOptions(HWND owner) { ShowModeless(owner, kPrintingWindow); }

}  // namespace quade
