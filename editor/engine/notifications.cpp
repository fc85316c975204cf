// What a view tells the editor: it needs styles, its text changed, the caret moved, a margin was clicked, a
// character was typed.

#include <algorithm>

#include "base/ascii.h"
#include "editor/engine/state.h"
#include "editor/text/indentation.h"
#include "editor/text/keywords.h"
#include "editor/text/lexer.h"

namespace quade::engine {
namespace {

void OnMarginClick(const View& view, const SCNotification& notification) {
  const sptr_t line = view.LineOf(notification.position);
  switch (notification.margin) {
    case 2:
      if (ToggleFoldAtLine(view, line) < 0) view.SelectLine(line);
      break;
    case 1:
      view.Call(SCI_GOTOLINE, line);
      if (view.Call(SCI_MARKERGET, line) & 1) {
        view.Call(SCI_MARKERDELETE, line, 0);
      } else {
        view.Call(SCI_MARKERADD, line, 0);
      }
      break;
    default:
      view.SelectLine(line);
      break;
  }
}

// A keyword typed in lower or mixed case is written in capitals once a blank or Enter ends it.
void UpperCaseKeyword(const View& view, int character) {
  const sptr_t caret = view.Caret();
  const sptr_t end = caret - (character == ' ' ? 1 : 2);
  if (end <= 0) return;
  // Whether the word stands in a string or a comment, its styles tell. The view styles what it paints, which a
  // fast typist or a replayed macro does not wait for, so the styles are first brought up to the word.
  ColorizeRange(view, view.LineStart(view.LineOf(view.Call(SCI_GETENDSTYLED))), end);
  if (State().lastChangedStyle == static_cast<int>(LexerStyle::String)) return;
  if (view.Call(SCI_GETSTYLEAT, end - 1) == static_cast<int>(LexerStyle::Comment)) return;
  const sptr_t begin = view.Call(SCI_WORDSTARTPOSITION, end - 1, 1);
  const std::string word = view.TextRange(begin, end);
  const std::string upper = base::ToUpper(word);
  if (word.empty() || upper == word || !IsKeyword(upper)) return;
  view.Call(SCI_SETTARGETRANGE, begin, end);
  view.Call(SCI_REPLACETARGET, upper.size(), upper);
}

void IndentNewLine(const View& view, const Options& options) {
  const sptr_t line = view.LineOf(view.Caret());
  if (line == 0) return;
  const sptr_t above = line - 1;
  const int tabWidth = static_cast<int>(view.Call(SCI_GETTABWIDTH));
  const int step = static_cast<int>(view.Call(SCI_GETINDENT));
  const quade::AutoIndent indent = IndentAfter(view.LineText(above), tabWidth, step);
  if (indent.outdents) {
    const sptr_t indentation = view.Call(SCI_GETLINEINDENTATION, above);
    view.Call(SCI_SETLINEINDENTATION, above, std::max<sptr_t>(indentation - step, 0));
  }
  if (indent.width <= 0) return;
  std::string blanks(indent.width, ' ');
  // Only whole tab widths become tabs; the rest of the indentation stays blanks.
  if (options.editor.UseTabs == 1 && tabWidth > 0) {
    blanks = std::string(indent.width / tabWidth, '\t') + std::string(indent.width % tabWidth, ' ');
  }
  view.Call(SCI_ADDTEXT, blanks.size(), blanks);
}

}  // namespace

void OnCharAdded(const View& view, int character) {
  const Options options = CurrentOptions();
  State().editingWhileTyping = true;
  if (options.editor.UpperCaseKeywords == 1 && (character == ' ' || character == '\r' || character == '\n')) {
    UpperCaseKeyword(view, character);
  }
  const int eol = static_cast<int>(view.Call(SCI_GETEOLMODE));
  const unsigned char lineEnd = eol == SC_EOL_CR ? '\r' : '\n';
  if (options.editor.AutoIndent == 1 && character == lineEnd) IndentNewLine(view, options);
  State().editingWhileTyping = false;
}

LRESULT OnEditorNotify(HWND sender, const SCNotification& notification) {
  const View senderView(sender);
  switch (notification.nmhdr.code) {
    case SCN_STYLENEEDED: {
      const sptr_t begin = senderView.LineStart(senderView.LineOf(senderView.Call(SCI_GETENDSTYLED)));
      ColorizeRange(senderView, begin, notification.position);
      return 0;
    }
    case SCN_MACRORECORD:
      RecordMacroStep(sender, notification);
      return 0;
    case SCN_MODIFIED:
      if (notification.linesAdded != 0) {
        ComputeFoldLevels(senderView, senderView.LineOf(notification.position));
        if (BrowserShown() && sender == State().host.activeView()) UpdateFunctionList(false);
      } else if (notification.modificationType & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)) {
        // A block word typed within a line changes the levels only when the next line is added.
        auto& valid = State().foldsValidLines;
        if (const auto known = valid.find(sender); known != valid.end()) {
          known->second = std::min(known->second, senderView.LineOf(notification.position));
        }
      }
      if (notification.modificationType & SC_MOD_CHANGESTYLE) {
        State().lastChangedStyle = static_cast<int>(senderView.Call(SCI_GETSTYLEAT, notification.position));
      }
      return 0;
    default:
      break;
  }

  const View view = ActiveView();
  if (!view) return 0;
  switch (notification.nmhdr.code) {
    case SCN_UPDATEUI:
      if (CurrentOptions().editor.ShowProcedureName == 1) FollowCaretInFinder(view);
      break;
    case SCN_MARGINCLICK:
      OnMarginClick(view, notification);
      break;
    case SCN_CHARADDED:
      OnCharAdded(view, notification.ch);
      break;
    default:
      break;
  }
  return 0;
}

void ViewLoaded(HWND window) {
  const View view(window);
  if (!view) return;
  LearnFunctionNames(view);
  // The view asks for the styles of what it shows; loading the text has folded it already.
  const auto known = State().foldsValidLines.find(window);
  if (known == State().foldsValidLines.end() || known->second < view.LineCount()) ComputeFoldLevels(view);
}

}  // namespace quade::engine
