// Find and Replace on the active view. The two search dialogs are the system's modeless ones, made
// from our own layouts (histories in combo boxes, an Origin group); their messages reach a hidden window of ours,
// owned by the main window, so that the shell need not know them.
//
// A search goes forward from the selection's end and backward from its start, so a match at the caret is found
// and the match just found is never found again. Searches never wrap around.

#include <windows.h>
//
#include <commdlg.h>

#include <algorithm>
#include <array>
#include <vector>

#include "base/ascii.h"
#include "editor/engine/find_dialogs.h"
#include "editor/engine/state.h"

namespace quade::engine {
namespace {

constexpr size_t kBufferSize = 255;
constexpr char kOwnerClass[] = "QuadeFindOwner";

struct SearchState {
  std::array<char, kBufferSize> findBuffer{};
  std::array<char, kBufferSize> replaceBuffer{};
  std::string searchText, lastFind;
  std::vector<std::string> findHistory, replaceHistory;
  int flags = 0;  // SCFIND_ values of the last dialog search
  bool down = true;
  // The dialog's Origin and Direction buttons; both of a pair off means "not yet chosen".
  bool fromCursor = false, fromTop = false, up = false, directionDown = false;
  bool wholeWord = false, matchCase = false;
  // "From the top" moves the caret to the start once, until the Origin changes or the dialog closes.
  bool fromTopDone = false;
  HWND dialog = nullptr;
  HWND owner = nullptr;  // our hidden window, which receives the dialog's messages
  UINT findMessage = 0;
  FINDREPLACEA record{};
  std::vector<DWORD> layout;  // the open dialog's template
};

SearchState& Search() {
  static SearchState search;
  return search;
}

void Remember(std::vector<std::string>& history, const std::string& text) {
  if (!text.empty() && std::find(history.begin(), history.end(), text) == history.end()) history.push_back(text);
}

void CopyInto(std::array<char, kBufferSize>& buffer, std::string_view text) {
  // One byte stays for the terminating zero.
  text = text.substr(0, buffer.size() - 1);
  std::fill(buffer.begin(), buffer.end(), '\0');
  std::copy(text.begin(), text.end(), buffer.begin());
}

// The position of the next match, or -1. Forward searches start at the selection's end, backward ones at its start.
sptr_t FindFromSelection(const View& view, const std::string& text, int flags, bool down) {
  const sptr_t from = down ? view.Call(SCI_GETSELECTIONEND) : view.Call(SCI_GETSELECTIONSTART);
  view.Call(SCI_SETTARGETRANGE, from, down ? view.Length() : 0);
  view.Call(SCI_SETSEARCHFLAGS, flags);
  return view.Call(SCI_SEARCHINTARGET, text.size(), text);
}

void SelectMatch(const View& view, sptr_t position, size_t length) {
  view.Call(SCI_GOTOPOS, position);
  view.Call(SCI_SETSEL, position, position + static_cast<sptr_t>(length));
}

int FlagsOf(const FINDREPLACEA& record) {
  return (record.Flags & FR_MATCHCASE ? SCFIND_MATCHCASE : 0) | (record.Flags & FR_WHOLEWORD ? SCFIND_WHOLEWORD : 0);
}

bool FindAndSelect(const View& view, std::string_view caption, HWND boxOwner) {
  SearchState& search = Search();
  if (search.searchText.empty()) return false;
  const sptr_t found = FindFromSelection(view, search.searchText, search.flags, search.down);
  if (found < 0) {
    MessageFrom(boxOwner, "No match found\t ", caption, MB_ICONINFORMATION | (boxOwner ? 0 : MB_TASKMODAL));
    return false;
  }
  SelectMatch(view, found, search.searchText.size());
  return true;
}

// "From the top" takes the caret to the start before the first search after it was chosen.
void ApplyFromTop(const View& view) {
  SearchState& search = Search();
  if (!search.fromTop || search.fromTopDone) return;
  view.Call(SCI_SETEMPTYSELECTION, 0);
  search.fromTopDone = true;
}

void ReplaceOne(const View& view, const std::string& replacement) {
  SearchState& search = Search();
  ApplyFromTop(view);
  const sptr_t start = view.Call(SCI_GETSELECTIONSTART);
  view.Call(SCI_SETTARGETRANGE, start, view.Length());
  view.Call(SCI_SETSEARCHFLAGS, search.flags);
  const sptr_t found = view.Call(SCI_SEARCHINTARGET, search.searchText.size(), search.searchText);
  if (found < 0) {
    MessageFrom(search.dialog, "Match not found\t ", " Replace", MB_ICONINFORMATION);
    return;
  }
  view.Call(SCI_REPLACETARGET, replacement.size(), replacement);
  view.Call(SCI_SETSEL, found + static_cast<sptr_t>(replacement.size()),
            found + static_cast<sptr_t>(replacement.size()));
  // The next match is selected at once, ready for the next Replace.
  search.down = true;
  FindAndSelect(view, " Replace", search.dialog);
}

void ReplaceAll(const View& view, const std::string& replacement) {
  SearchState& search = Search();
  const sptr_t selectionStart = view.Call(SCI_GETSELECTIONSTART);
  const sptr_t selectionEnd = view.Call(SCI_GETSELECTIONEND);
  const bool inSelection = selectionStart != selectionEnd;
  // Without a selection the range runs from the start ("From the top") or from the caret to the end.
  sptr_t begin = inSelection ? selectionStart : (search.fromTop ? 0 : view.Caret());
  sptr_t end = inSelection ? selectionEnd : view.Length();
  int count = 0;
  view.Call(SCI_BEGINUNDOACTION);
  while (begin < end) {
    view.Call(SCI_SETTARGETRANGE, begin, end);
    view.Call(SCI_SETSEARCHFLAGS, search.flags);
    const sptr_t found = view.Call(SCI_SEARCHINTARGET, search.searchText.size(), search.searchText);
    if (found < 0) break;
    const sptr_t matchEnd = view.Call(SCI_GETTARGETEND);
    view.Call(SCI_REPLACETARGET, replacement.size(), replacement);
    ++count;
    end += static_cast<sptr_t>(replacement.size()) - (matchEnd - found);
    begin = found + static_cast<sptr_t>(replacement.size());
    // An empty match would stand still.
    if (matchEnd == found) ++begin;
  }
  view.Call(SCI_ENDUNDOACTION);
  if (inSelection) view.Call(SCI_SETSEL, selectionStart, end);
  MessageFrom(search.dialog, base::Concat(std::to_string(count), " replacements\t"), " Replace all",
              MB_ICONINFORMATION);
}

void OnFindReplace(const FINDREPLACEA& record) {
  SearchState& search = Search();
  if (record.Flags & FR_DIALOGTERM) {
    if (!search.searchText.empty()) search.lastFind = search.searchText;
    search.dialog = nullptr;
    search.fromTopDone = false;
    return;
  }
  const View view = ActiveView();
  if (!view) return;
  search.flags = FlagsOf(record);
  search.down = record.Flags & FR_DOWN;
  search.searchText = record.lpstrFindWhat;
  if (search.searchText.empty()) return;
  Remember(search.findHistory, search.searchText);
  if (record.Flags & FR_FINDNEXT) {
    ApplyFromTop(view);
    FindAndSelect(view, " Find", nullptr);
  } else if (record.Flags & (FR_REPLACE | FR_REPLACEALL)) {
    const std::string replacement = record.lpstrReplaceWith ? record.lpstrReplaceWith : "";
    Remember(search.replaceHistory, replacement);
    if (record.Flags & FR_REPLACE) {
      ReplaceOne(view, replacement);
    } else {
      ReplaceAll(view, replacement);
    }
  }
}

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == Search().findMessage && message != 0) {
    OnFindReplace(*reinterpret_cast<const FINDREPLACEA*>(lParam));
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND FindOwner() {
  SearchState& search = Search();
  if (search.owner && IsWindow(search.owner)) return search.owner;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = OwnerProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kOwnerClass;
  RegisterClassA(&windowClass);
  search.owner = CreateWindowExA(0, kOwnerClass, "", WS_POPUP, 0, 0, 0, 0, State().host.mainWindow, nullptr,
                                 windowClass.hInstance, nullptr);
  return search.owner;
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void Check(HWND dialog, int id, bool on) {
  if (const HWND button = GetDlgItem(dialog, id)) SendMessageA(button, BM_SETCHECK, on ? BST_CHECKED : 0, 0);
}

void FillHistory(HWND dialog, int id, const std::vector<std::string>& history) {
  const HWND combo = GetDlgItem(dialog, id);
  if (!combo) return;
  for (const std::string& text : history) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Adds the histories and our Origin group to the system's dialog; the dialog's own handling follows every message.
UINT_PTR CALLBACK FindReplaceHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  SearchState& search = Search();
  if (message == WM_INITDIALOG) {
    FillHistory(dialog, kFindCombo, search.findHistory);
    FillHistory(dialog, kReplaceCombo, search.replaceHistory);
    if (search.fromCursor == search.fromTop) {
      search.fromCursor = true;
      search.fromTop = false;
    }
    if (search.up == search.directionDown) {
      search.directionDown = true;
      search.up = false;
    }
    Check(dialog, kFromCursor, search.fromCursor);
    Check(dialog, kFromTop, search.fromTop);
    Check(dialog, kUp, search.up);
    Check(dialog, kDown, search.directionDown);
    Check(dialog, kWholeWord, search.wholeWord);
    Check(dialog, kMatchCase, search.matchCase);
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
  } else if (message == WM_COMMAND) {
    switch (LOWORD(wParam)) {
      case kFromCursor:
      case kFromTop:
        search.fromCursor = Checked(dialog, kFromCursor);
        search.fromTop = Checked(dialog, kFromTop);
        search.fromTopDone = false;
        break;
      case kUp:
      case kDown:
        search.up = Checked(dialog, kUp);
        search.directionDown = Checked(dialog, kDown);
        break;
      case kWholeWord:
        search.wholeWord = Checked(dialog, kWholeWord);
        break;
      case kMatchCase:
        search.matchCase = Checked(dialog, kMatchCase);
        break;
      default:
        break;
    }
  }
  return 0;
}

}  // namespace

void ShowFindDialog(bool replace) {
  SearchState& search = Search();
  const View view = ActiveView();
  if (!view || search.dialog) return;
  const std::string selection = view.SelectedText();
  if (!selection.empty() && selection.find_first_of("\r\n") == selection.npos) search.lastFind = selection;
  const std::string_view find = base::Trim(search.lastFind).empty() ? "find" : std::string_view(search.lastFind);
  CopyInto(search.findBuffer, find);
  if (base::Trim(search.replaceBuffer.data()).empty()) CopyInto(search.replaceBuffer, "replace");

  search.findMessage = RegisterWindowMessageA(FINDMSGSTRINGA);
  search.layout = FindDialogTemplate(replace);
  search.record = FINDREPLACEA{};
  search.record.lStructSize = sizeof(FINDREPLACEA);
  search.record.hwndOwner = FindOwner();
  // The layout is handed over in memory, in the place of a module's resource.
  search.record.hInstance = reinterpret_cast<HINSTANCE>(search.layout.data());
  search.record.Flags = FR_ENABLEHOOK | FR_ENABLETEMPLATEHANDLE | (search.matchCase ? FR_MATCHCASE : 0) |
                        (search.wholeWord ? FR_WHOLEWORD : 0) | (search.up ? 0 : FR_DOWN);
  search.record.lpfnHook = FindReplaceHookProc;
  search.record.lpstrFindWhat = search.findBuffer.data();
  search.record.wFindWhatLen = kBufferSize;
  if (replace) {
    search.record.lpstrReplaceWith = search.replaceBuffer.data();
    search.record.wReplaceWithLen = kBufferSize;
    search.dialog = ReplaceTextA(&search.record);
  } else {
    search.dialog = FindTextA(&search.record);
  }
}

void FindAgain() {
  SearchState& search = Search();
  const View view = ActiveView();
  if (!view) return;
  const std::string selection = view.SelectedText();
  if (!selection.empty() && selection.find_first_of("\r\n") == selection.npos) search.searchText = selection;
  FindAndSelect(view, " Find Next", nullptr);
}

void FindNextFromMenu(bool backward) {
  Search().down = !backward;
  FindAgain();
}

bool IsEngineDialogMessage(MSG& message) {
  const HWND dialog = Search().dialog;
  return dialog && IsDialogMessageA(dialog, &message);
}

}  // namespace quade::engine
