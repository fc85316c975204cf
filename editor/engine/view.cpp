/*
 * Wraps one Scintilla window and sends its commands through the component's direct function
 * instead of window messages. The constructor fetches that function and its pointer, and the other
 * methods reach the component through Call. A view without a window answers 0 to every Call.
 */
#include "editor/engine/view.h"

#include <algorithm>

namespace quade::engine {

View::View(HWND window) : window_(window) {
  if (!window) return;
  function_ = reinterpret_cast<SciFnDirect>(SendMessageA(window, SCI_GETDIRECTFUNCTION, 0, 0));
  pointer_ = static_cast<sptr_t>(SendMessageA(window, SCI_GETDIRECTPOINTER, 0, 0));
  // Call tests the function alone, so a window that gives no pointer must lose its function too.
  if (!pointer_) function_ = nullptr;
}

sptr_t View::Call(unsigned message, uptr_t wParam, sptr_t lParam) const {
  return function_ ? function_(pointer_, message, wParam, lParam) : 0;
}

sptr_t View::Call(unsigned message, uptr_t wParam, std::string_view text) const {
  const std::string terminated(text);
  return Call(message, wParam, reinterpret_cast<sptr_t>(terminated.c_str()));
}

std::string View::Text() const { return TextRange(0, Length()); }

std::string View::TextRange(sptr_t begin, sptr_t end) const {
  // The component writes a zero byte behind the range, so the buffer holds one more byte than the range.
  end = std::min(end, Length());
  if (end <= begin) return {};
  // For the range 3 to 7 this makes five bytes, and pop_back leaves four.
  std::string text(end - begin + 1, '\0');
  Sci_TextRange range{{static_cast<Sci_PositionCR>(begin), static_cast<Sci_PositionCR>(end)}, text.data()};
  Call(SCI_GETTEXTRANGE, 0, reinterpret_cast<sptr_t>(&range));
  text.pop_back();
  return text;
}

std::string View::SelectedText() const { return TextRange(Call(SCI_GETSELECTIONSTART), Call(SCI_GETSELECTIONEND)); }

void View::SelectLine(sptr_t line) const {
  Call(SCI_GOTOLINE, line);
  Call(SCI_SETSEL, LineStart(line), LineEnd(line));
}

}  // namespace quade::engine
