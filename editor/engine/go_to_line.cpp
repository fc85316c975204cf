// Go to line: a small modal window that takes a line number of the active view, its OK button enabled only while
// the number names a line of the document.

#include <windows.h>

#include <array>
#include <cstdlib>
#include <string>

#include "editor/engine/owned_window.h"
#include "editor/engine/state.h"

namespace quade::engine {
namespace {

// Shows the modal window that moves the caret to a line typed by the user. GoToLine gathers the
// line count and the current line, creates the window with a pointer to its own local state, adds
// the controls and stays in the dialog loop. Meanwhile GotoLineProc checks the number after each
// change and does the jump. The state and the font are locals of GoToLine, so the window must be
// gone before that function returns.
constexpr char kGotoClass[] = "GotoLine";
// The field's id must stay apart from IDOK and IDCANCEL, since one WM_COMMAND branch tells all
// three apart by id.
constexpr int kLineField = 100;

// The line count is taken once, when the window opens, and is the upper limit for the number.
struct GotoWindow {
  sptr_t lineCount;
  HWND owner;
};

LRESULT CALLBACK GotoLineProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<GotoWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case WM_CREATE: {
      // This is the address given as the last argument of CreateWindowExA; storing it lets later
      // messages find the state.
      state = static_cast<GotoWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
      // Disabling the owner is what makes the window modal.
      EnableWindow(state->owner, FALSE);
      return 0;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // The buffer starts zeroed, so an empty field is seen by its first character, and it also
      // reads as 0, which is below the range.
      std::array<char, 32> digits{};
      GetDlgItemTextA(window, kLineField, digits.data(), digits.size());
      const long long line = std::atoll(digits.data());
      if (id == kLineField && HIWORD(wParam) == EN_CHANGE) {
        // In a document of 120 lines, 1 and 120 enable the button, while 0, 121 and an empty field
        // disable it.
        EnableWindow(GetDlgItem(window, IDOK), digits[0] != '\0' && line >= 1 && line <= state->lineCount);
      } else if (id == IDOK && line >= 1 && line <= state->lineCount) {
        if (const View view = ActiveView()) view.Call(SCI_GOTOLINE, line - 1);
        SendMessageA(window, WM_CLOSE, 0, 0);
      } else if (id == IDCANCEL) {
        SendMessageA(window, WM_CLOSE, 0, 0);
      }
      return 0;
    }
    default:
      // The first messages come before WM_CREATE, while the window holds no state yet.
      return OwnedWindowDefault(window, message, wParam, lParam, state ? state->owner : nullptr);
  }
}

// The icon titles' face at 9 points, or the stock variable-pitch font when the system gives none.
class FontHandle {
 public:
  // Only a font that was created here is owned; a stock font belongs to the system.
  explicit FontHandle(HFONT font, bool owned) : font_(font), owned_(owned) {}
  // A copy would delete the same font twice.
  FontHandle(const FontHandle&) = delete;
  FontHandle& operator=(const FontHandle&) = delete;
  ~FontHandle() {
    if (owned_) DeleteObject(font_);
  }
  operator HFONT() const { return font_; }

 private:
  HFONT font_;
  bool owned_;
};

FontHandle GotoLineFont() {
  LOGFONTA iconFont{};
  if (SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof iconFont, &iconFont, 0)) {
    const HDC screen = GetDC(nullptr);
    // A negative height asks for the character height without the internal leading. At 96 dots per
    // inch, 9 points give -12; at 144, -18.
    iconFont.lfHeight = -MulDiv(9, GetDeviceCaps(screen, LOGPIXELSY), 72);
    // Zero lets the font mapper choose the width that suits the new height.
    iconFont.lfWidth = 0;
    ReleaseDC(nullptr, screen);
    if (const HFONT font = CreateFontIndirectA(&iconFont)) return FontHandle(font, true);
  }
  return FontHandle(static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)), false);
}

}  // namespace

void GoToLine() {
  const View view = ActiveView();
  if (!view) return;
  const HWND owner = State().host.mainWindow;
  GotoWindow state{view.LineCount(), owner};
  const std::string lineCount = std::to_string(state.lineCount);
  const std::string current = std::to_string(view.LineOf(view.Caret()) + 1);

  RegisterOwnedClass(kGotoClass, GotoLineProc, CS_HREDRAW | CS_VREDRAW);

  const auto [x, y] = CentredOver(owner, 261, 123);
  const HWND window = CreateWindowExA(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kGotoClass, "Go to line",
                                      WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_BORDER | WS_VISIBLE, x, y, 261, 123,
                                      owner, nullptr, GetModuleHandleA(nullptr), &state);
  if (!window) return;
  // The controls use the font without owning it, so it has to live until the dialog loop has
  // ended.
  const FontHandle font = GotoLineFont();
  AddControl(window, "STATIC", "", SS_ETCHEDFRAME, {15, 13, 135, 68}, -1, font);
  // The labels are a little wider than their text needs at 9 points, so that no face cuts them.
  AddControl(window, "STATIC", "Last Line :", SS_LEFTNOWORDWRAP, {18, 20, 74, 13}, -1, font);
  AddControl(window, "STATIC", lineCount, 0, {94, 20, 48, 13}, -1, font);
  AddControl(window, "STATIC", "Current Line :", SS_LEFTNOWORDWRAP, {18, 37, 74, 13}, -1, font);
  AddControl(window, "STATIC", current, 0, {94, 37, 48, 13}, -1, font);
  AddControl(window, "STATIC", "&Go to Line :", SS_LEFTNOWORDWRAP, {18, 57, 74, 13}, -1, font);
  const HWND field = AddControl(window, "EDIT", "", ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP,
                                {94, 55, 51, 20}, kLineField, font, WS_EX_CLIENTEDGE);
  // The field takes as many digits as the last line has: three for 120. That still admits 999, so
  // the range test remains necessary.
  SendMessageA(field, EM_LIMITTEXT, lineCount.size(), 0);
  const HWND ok = AddControl(window, "BUTTON", "&Ok", BS_DEFPUSHBUTTON | WS_TABSTOP, {165, 13, 75, 23}, IDOK, font);
  // The field starts empty, so OK starts disabled until a change brings a valid number.
  EnableWindow(ok, FALSE);
  AddControl(window, "BUTTON", "&Cancel", WS_TABSTOP, {165, 41, 75, 23}, IDCANCEL, font);
  SetFocus(field);

  RunDialogLoop(window);
}

}  // namespace quade::engine
