// Colouring and folding of Kova views. The component asks for styles as the user scrolls or types; the text tools
// say what they are, and this file only fetches the text and hands the runs and levels back.

#include <windows.h>

#include <algorithm>

#include "editor/engine/state.h"
#include "editor/text/fold_levels.h"
#include "editor/text/lexer.h"

namespace quade::engine {
namespace {

// Shows the busy cursor while a loop runs over every line of a long text.
class BusyCursor {
 public:
  BusyCursor() : previous_(SetCursor(LoadCursor(nullptr, IDC_APPSTARTING))) {}
  ~BusyCursor() { SetCursor(previous_ ? previous_ : LoadCursor(nullptr, IDC_ARROW)); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  HCURSOR previous_;
};

// Turns some of the view's change notifications off while styles or levels are written by the thousand: each
// would be a window message of its own.
class QuietChanges {
 public:
  QuietChanges(const View& view, int events) : view_(view), mask_(view.Call(SCI_GETMODEVENTMASK)) {
    view_.Call(SCI_SETMODEVENTMASK, mask_ & ~events);
  }
  ~QuietChanges() { view_.Call(SCI_SETMODEVENTMASK, mask_); }
  QuietChanges(const QuietChanges&) = delete;
  QuietChanges& operator=(const QuietChanges&) = delete;

 private:
  const View& view_;
  sptr_t mask_;
};

bool IsHeader(const View& view, sptr_t line) { return view.Call(SCI_GETFOLDLEVEL, line) & SC_FOLDLEVELHEADERFLAG; }

}  // namespace

void ColorizeRange(const View& view, sptr_t begin, sptr_t end) {
  const sptr_t length = view.Length();
  if (end < 0 || end > length) end = length;
  if (begin >= end) return;
  const std::string text = view.TextRange(begin, end);
  const auto before = static_cast<LexerStyle>(begin > 0 ? view.Call(SCI_GETSTYLEAT, begin - 1) : 0);
  const Styles styles = LexText(text, before, State().functionNames);
  const QuietChanges quiet(view, SC_MOD_CHANGESTYLE);
  view.Call(SCI_STARTSTYLING, begin);
  size_t last = 0;
  for (size_t run = 0; run < styles.size();) {
    size_t next = run + 1;
    while (next < styles.size() && styles[next] == styles[run]) ++next;
    view.Call(SCI_SETSTYLING, next - run, static_cast<sptr_t>(styles[run]));
    last = run;
    run = next;
  }
  // What the notification of the last run would have told: whether typing goes on inside a string.
  State().lastChangedStyle = static_cast<int>(styles[last]);
}

void ComputeFoldLevels(const View& view, sptr_t fromLine) {
  if (!State().foldingEnabled || view.Length() == 0) return;
  // The lines above a change keep their levels when those were current, and the line above the first one
  // recomputed tells its depth. The lexer needs the style there too, which only a styled line can tell.
  auto& valid = State().foldsValidLines;
  const auto known = valid.find(view.window());
  fromLine = std::clamp<sptr_t>(fromLine, 0, known == valid.end() ? 0 : known->second);
  const sptr_t previousEnd = fromLine > 0 ? view.LineStart(fromLine) - 1 : 0;
  if (previousEnd >= view.Call(SCI_GETENDSTYLED)) fromLine = 0;
  int depth = kFoldBase;
  auto before = LexerStyle::Default;
  if (fromLine > 0) {
    depth = DepthAfter(static_cast<int>(view.Call(SCI_GETFOLDLEVEL, fromLine - 1)));
    before = static_cast<LexerStyle>(view.Call(SCI_GETSTYLEAT, previousEnd));
  }
  const std::vector<int> levels = FoldLevels(view.TextRange(view.LineStart(fromLine), view.Length()), depth, before);
  // The component reports a changed level as a changed marker too, and each report is a window message.
  const QuietChanges quiet(view, SC_MOD_CHANGEFOLD | SC_MOD_CHANGEMARKER);
  for (size_t at = 0; at < levels.size(); ++at) {
    const sptr_t line = fromLine + static_cast<sptr_t>(at);
    // Only changed levels are written, so that the component repaints only what changed.
    if (view.Call(SCI_GETFOLDLEVEL, line) != levels[at]) view.Call(SCI_SETFOLDLEVEL, line, levels[at]);
  }
  valid[view.window()] = view.LineCount();
}

sptr_t ToggleFoldAtLine(const View& view, sptr_t line) {
  if (!IsHeader(view, line)) line = view.Call(SCI_GETFOLDPARENT, line);
  if (line < 0) return -1;
  view.Call(SCI_TOGGLEFOLD, line);
  view.Call(SCI_GOTOLINE, line);
  return line;
}

void FoldCurrentAndBelow(const View& view, sptr_t line) {
  const sptr_t header = ToggleFoldAtLine(view, line);
  // A line in no fold has nothing to follow.
  if (header < 0) return;
  const BusyCursor busy;
  const bool expanded = view.Call(SCI_GETFOLDEXPANDED, header);
  for (sptr_t at = header, count = view.LineCount(); at < count; ++at) {
    if (IsHeader(view, at) && static_cast<bool>(view.Call(SCI_GETFOLDEXPANDED, at)) != expanded) {
      view.Call(SCI_TOGGLEFOLD, at);
    }
  }
}

void FoldAll(const View& view) {
  const BusyCursor busy;
  for (sptr_t line = 0, count = view.LineCount(); line < count; ++line) {
    if (IsHeader(view, line) && view.Call(SCI_GETFOLDEXPANDED, line)) view.Call(SCI_TOGGLEFOLD, line);
  }
}

void ExpandAll(const View& view) {
  const BusyCursor busy;
  for (sptr_t line = 0, count = view.LineCount(); line < count; ++line) {
    if (IsHeader(view, line) && !view.Call(SCI_GETFOLDEXPANDED, line)) view.Call(SCI_TOGGLEFOLD, line);
  }
}

}  // namespace quade::engine
