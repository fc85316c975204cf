// The one way in which the engine talks to an editing view: the component's direct function, with a few typed
// helpers over the messages that every tool needs.

#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "Scintilla.h"

namespace quade::engine {

class View {
 public:
  // A view of no window is empty, and every call on it answers 0.
  explicit View(HWND window);

  explicit operator bool() const { return function_ != nullptr; }
  HWND window() const { return window_; }

  sptr_t Call(unsigned message, uptr_t wParam = 0, sptr_t lParam = 0) const;
  sptr_t Call(unsigned message, uptr_t wParam, std::string_view text) const;

  sptr_t Length() const { return Call(SCI_GETLENGTH); }
  std::string Text() const;
  std::string TextRange(sptr_t begin, sptr_t end) const;
  void SetText(const std::string& text) const { Call(SCI_SETTEXT, 0, reinterpret_cast<sptr_t>(text.c_str())); }

  sptr_t Caret() const { return Call(SCI_GETCURRENTPOS); }
  sptr_t LineCount() const { return Call(SCI_GETLINECOUNT); }
  sptr_t LineOf(sptr_t position) const { return Call(SCI_LINEFROMPOSITION, position); }
  sptr_t LineStart(sptr_t line) const { return Call(SCI_POSITIONFROMLINE, line); }
  sptr_t LineEnd(sptr_t line) const { return Call(SCI_GETLINEENDPOSITION, line); }
  // The line's text without its line end.
  std::string LineText(sptr_t line) const { return TextRange(LineStart(line), LineEnd(line)); }
  std::string SelectedText() const;

  // Moves the caret to the line and selects the line, without its line end.
  void SelectLine(sptr_t line) const;

 private:
  HWND window_;
  SciFnDirect function_ = nullptr;
  sptr_t pointer_ = 0;
};

// The characters that make a word in every view; completion changes them only for as long as it looks.
inline constexpr char kWordCharacters[] = "._$@%abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

}  // namespace quade::engine
