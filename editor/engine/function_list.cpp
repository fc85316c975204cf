// The function finder on the toolbar: the functions of the active document, sorted, each with its line, and the
// names that the lexer colours as functions.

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

void UpdateFunctionList() {
  const HWND finder = State().host.functionFinder;
  if (finder) ResetFunctionFinder(finder);
  const View view = ActiveView();
  if (!view) return;
  const std::string text = view.Text();
  for (const OutlineEntry& entry : OutlineOf(text)) {
    if (entry.isSub) continue;
    State().functionNames.emplace(entry.name);
    if (!finder) continue;
    const std::string name(entry.name);
    const LRESULT item = SendMessageA(finder, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SendMessageA(finder, CB_SETITEMDATA, item, entry.line);
  }
}

void FollowCaretInFinder(const View& view) {
  const HWND finder = State().host.functionFinder;
  if (!finder) return;
  const std::string text = view.Text();
  const auto bounds = FindFunctionBounds(text, view.Caret());
  const std::string name = bounds ? std::string(bounds->name) : kFinderTitle;
  SendMessageA(finder, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str()));
}

}  // namespace quade::engine
