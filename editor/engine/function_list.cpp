// The function finder on the toolbar: the functions of the active document, sorted, each with its line, and the
// names that the lexer colours as functions.

#include <windows.h>
//
#include <commctrl.h>

#include <array>

#include "editor/engine/state.h"
#include "editor/text/functions.h"

namespace quade::engine {
namespace {

constexpr char kFinderTitle[] = "(FUNCTION finder)";

void ResetFunctionFinder(HWND finder) {
  SendMessageA(finder, CB_RESETCONTENT, 0, 0);
  const LRESULT title = SendMessageA(finder, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kFinderTitle));
  SendMessageA(finder, CB_SETITEMDATA, title, 1);
  SendMessageA(finder, CB_SETCURSEL, 0, 0);
}

constexpr UINT_PTR kBrowserSubclass = 0x4B42;
// Posted to the tree when it is shown: by then it is visible and can be filled.
constexpr UINT kRefillBrowser = WM_APP + 0x42;

LRESULT CALLBACK BrowserProc(HWND tree, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  // A layout shows the tree by ShowWindow or by a window position with SWP_SHOWWINDOW.
  const bool shown =
      (message == WM_SHOWWINDOW && wParam) ||
      (message == WM_WINDOWPOSCHANGED && reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW);
  if (shown) PostMessageA(tree, kRefillBrowser, 0, 0);
  if (message == kRefillBrowser) {
    UpdateFunctionList(true);
    if (const View view = ActiveView()) FollowCaretInFinder(view);
    return 0;
  }
  return DefSubclassProc(tree, message, wParam, lParam);
}

HWND BrowserTree() {
  const auto& browser = State().host.functionBrowser;
  const HWND tree = browser ? browser() : nullptr;
  // Watching the tree's own messages fills it whenever the shell shows it, however it came to be shown.
  if (tree) SetWindowSubclass(tree, BrowserProc, kBrowserSubclass, 0);
  return tree;
}

// A line's function goes to the top of the view: going to the end first makes the view scroll up to it.
void GoToFunctionLine(const View& view, sptr_t line) {
  view.Call(SCI_GOTOLINE, view.Length());
  view.Call(SCI_GOTOLINE, line);
}

void ShowBrowserMenu(HWND tree) {
  POINT cursor;
  GetCursorPos(&cursor);
  TVHITTESTINFO hit{};
  hit.pt = cursor;
  ScreenToClient(tree, &hit.pt);
  TreeView_HitTest(tree, &hit);
  if (!hit.hItem || !(hit.flags & TVHT_ONITEM)) return;
  const auto& commandMenu = State().host.commandMenu;
  HMENU menu = commandMenu ? commandMenu({Command::CloseBrowser, Command::UpdateBrowser}) : nullptr;
  if (!menu) {
    menu = CreatePopupMenu();
    for (Command command : {Command::CloseBrowser, Command::UpdateBrowser})
      AppendMenuA(menu, MF_STRING, Id(command), RowOf(command).label);
  }
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, State().host.mainWindow,
                 nullptr);
  DestroyMenu(menu);
  if (const View view = ActiveView()) InvalidateRect(view.window(), nullptr, TRUE);
}

}  // namespace

void LearnFunctionNames(const View& view) {
  const std::string text = view.Text();
  for (const OutlineEntry& entry : OutlineOf(text)) {
    if (!entry.isSub) State().functionNames.emplace(entry.name);
  }
}

bool BrowserShown() {
  const HWND tree = BrowserTree();
  return tree && IsWindowVisible(tree);
}

void UpdateFunctionList(bool rebuildTree) {
  const HWND finder = State().host.functionFinder;
  const HWND tree = BrowserTree();
  const bool rebuild = rebuildTree && BrowserShown();
  if (finder) ResetFunctionFinder(finder);
  if (rebuild) {
    SendMessageA(tree, WM_SETREDRAW, FALSE, 0);
    TreeView_DeleteAllItems(tree);
  }
  const View view = ActiveView();
  const std::string text = view ? view.Text() : std::string();
  HTREEITEM parent = nullptr;
  for (const OutlineEntry& entry : OutlineOf(text)) {
    const std::string name(entry.name);
    if (rebuild) {
      // A SUB belongs to the function above it; one before every function stands at the root.
      TVINSERTSTRUCTA item{};
      item.hParent = entry.isSub && parent ? parent : TVI_ROOT;
      item.hInsertAfter = TVI_SORT;
      item.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
      item.item.pszText = const_cast<char*>(name.c_str());
      item.item.lParam = entry.line;
      const auto inserted =
          reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
      if (!entry.isSub) parent = inserted;
    }
    if (entry.isSub) continue;
    State().functionNames.emplace(entry.name);
    if (!finder) continue;
    const LRESULT item = SendMessageA(finder, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SendMessageA(finder, CB_SETITEMDATA, item, entry.line);
  }
  if (rebuild) SendMessageA(tree, WM_SETREDRAW, TRUE, 0);
}

void FollowCaretInFinder(const View& view) {
  const HWND finder = State().host.functionFinder;
  if (!finder) return;
  const std::string text = view.Text();
  const auto bounds = FindFunctionBounds(text, view.Caret());
  const std::string name = bounds ? std::string(bounds->name) : kFinderTitle;
  const LRESULT index =
      SendMessageA(finder, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str()));
  if (index == CB_ERR || !BrowserShown()) return;
  // The tree's roots may hold SUB blocks that stand before every function, so its item is found by name.
  // Outside every function the first root item is selected.
  const HWND tree = BrowserTree();
  if (index == 0) {
    if (const HTREEITEM first = TreeView_GetRoot(tree)) TreeView_SelectItem(tree, first);
    return;
  }
  for (HTREEITEM root = TreeView_GetRoot(tree); root; root = TreeView_GetNextSibling(tree, root)) {
    std::array<char, 256> label{};
    TVITEMA item{};
    item.mask = TVIF_TEXT;
    item.hItem = root;
    item.pszText = label.data();
    item.cchTextMax = label.size();
    if (TreeView_GetItem(tree, &item) && name == label.data()) {
      TreeView_SelectItem(tree, root);
      break;
    }
  }
}

bool OnBrowserNotify(const NMHDR& header) {
  const HWND tree = BrowserTree();
  if (!tree || header.hwndFrom != tree) return false;
  if (header.code == NM_RCLICK) {
    ShowBrowserMenu(tree);
    return true;
  }
  if (header.code != TVN_SELCHANGEDA && header.code != TVN_SELCHANGEDW) return false;
  // The tree is also selected from the caret's move; only the user's choice jumps.
  const auto& change = reinterpret_cast<const NMTREEVIEWA&>(header);
  if (change.action != TVC_BYMOUSE && change.action != TVC_BYKEYBOARD) return true;
  const View view = ActiveView();
  if (view && change.itemNew.hItem) {
    TVITEMA item{};
    item.mask = TVIF_PARAM;
    item.hItem = change.itemNew.hItem;
    // Every item holds its line, and a function may well begin on the first one.
    if (TreeView_GetItem(tree, &item)) GoToFunctionLine(view, item.lParam);
  }
  return true;
}

std::span<const EngineCommand> BrowserCommands() {
  static constexpr EngineCommand kCommands[] = {{Command::UpdateBrowser, [] { UpdateFunctionList(true); }}};
  return kCommands;
}

}  // namespace quade::engine
