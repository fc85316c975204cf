// The function finder on the toolbar: the functions of the active document, sorted, each with its line, and the
// names that the lexer colours as functions.

#include <windows.h>
//
#include <commctrl.h>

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

}  // namespace

void LearnFunctionNames(const View& view) {
  const std::string text = view.Text();
  for (const OutlineEntry& entry : OutlineOf(text)) {
    if (!entry.isSub) State().functionNames.emplace(entry.name);
  }
}

bool BrowserShown() {
  const auto& shown = State().host.browserShown;
  return State().host.functionBrowser && shown && shown();
}

void UpdateFunctionList(bool rebuildTree) {
  const HWND finder = State().host.functionFinder;
  const HWND tree = State().host.functionBrowser;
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
  // Both lists are sorted alike, and the finder's first entry is its title.
  const HWND tree = State().host.functionBrowser;
  auto root = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
  for (LRESULT n = 1; n < index && root; ++n) root = TreeView_GetNextSibling(tree, root);
  if (root) TreeView_SelectItem(tree, root);
}

}  // namespace quade::engine
