/*
 * Makes fonts, places windows, reads text out of controls and runs modal loops for the shell's
 * windows. NewFont is the base of OptionFont, whose result must go back through DeleteOptionFont
 * because it may be a stock object. RunOwnLoop only watches a flag, so the window's own procedure
 * has to set it while messages are dispatched. Two things outlive a call: the list of installed
 * faces and the brush of SetCtlColors.
 */
#include "editor/shell/helpers.h"

#include <cstring>
#include <vector>

#include "editor/options/color_options.h"
#include "editor/shell/shell.h"

namespace quade {
namespace {

int CALLBACK AddFace(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD, LPARAM faces) {
  // The system's name for the bit is the wrong way round: set means variable pitch.
  reinterpret_cast<std::vector<FontFace>*>(faces)->push_back(
      {font->lfFaceName, metrics && !(metrics->tmPitchAndFamily & TMPF_FIXED_PITCH)});
  // A nonzero answer keeps the enumeration going to the next face.
  return TRUE;
}

}  // namespace

// The installed faces are asked for once.
std::string DrawnFace(std::string_view configured) {
  static const std::vector<FontFace> installed = [] {
    std::vector<FontFace> faces;
    LOGFONTA all{};
    // With this character set and an empty face name every face is listed, and one face can come
    // up once per character set.
    all.lfCharSet = DEFAULT_CHARSET;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExA(screen, &all, AddFace, reinterpret_cast<LPARAM>(&faces), 0);
    ReleaseDC(nullptr, screen);
    return faces;
  }();
  return InstalledFace(configured, installed);
}

HFONT NewFont(const char* face, int points, int weight, bool italic, bool underline) {
  LOGFONTA font{};
  GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  strncpy(font.lfFaceName, face ? face : "", LF_FACESIZE - 1);
  font.lfFaceName[LF_FACESIZE - 1] = '\0';
  HDC screen = GetDC(nullptr);
  // A negative height asks for the character height without the internal leading: 9 points at 96
  // dots per inch give -(9 * 96) / 72 = -12.
  font.lfHeight = -(points * GetDeviceCaps(screen, LOGPIXELSY)) / 72;
  ReleaseDC(nullptr, screen);
  font.lfWidth = 0;
  font.lfWeight = weight;
  font.lfItalic = italic ? TRUE : FALSE;
  font.lfUnderline = underline ? TRUE : FALSE;
  return CreateFontIndirectA(&font);
}

HFONT OptionFont() {
  LOGFONTA icon{};
  if (!SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof icon, &icon, 0)) return nullptr;
  HFONT made = NewFont(icon.lfFaceName, 9, icon.lfWeight, icon.lfItalic != 0, icon.lfUnderline != 0);
  return made ? made : static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
}

void DeleteOptionFont(HFONT font) {
  if (font && font != GetStockObject(ANSI_VAR_FONT)) DeleteObject(font);
}

HBRUSH SetCtlColors(COLORREF text, COLORREF background, HDC context) {
  static HBRUSH brush = nullptr;
  // The brush of the previous call dies here, so a caller must neither keep nor delete what it was
  // given.
  if (brush) DeleteObject(brush);
  brush = CreateSolidBrush(background);
  SetTextColor(context, text);
  SetBkColor(context, background);
  return brush;
}

void CenterWindow(HWND window, HWND owner) {
  RECT w{}, p{}, screen{};
  GetWindowRect(window, &w);
  if (owner) GetWindowRect(owner, &p);
  GetClientRect(GetDesktopWindow(), &screen);
  const int width = w.right - w.left, height = w.bottom - w.top;
  int x = p.left + (p.right - p.left) / 2 - width / 2;
  int y = p.top + (p.bottom - p.top) / 2 - height / 2;
  // Without an owner p stays all zero, so x is minus half the width and ends up at 50.
  if (x < 0) x = 50;
  if (x + width > screen.right) x = screen.right - width - 50;
  if (y < 0) y = 50;
  if (y + height > screen.bottom) y = screen.bottom - height - 50;
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

std::string ComboGetText(HWND combo, int index) {
  if (index < 0) index = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
  if (index < 0) return {};
  LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, index, 0);
  if (length == CB_ERR) return {};
  // CB_GETLBTEXTLEN leaves out the terminator, which CB_GETLBTEXT writes as well.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  LRESULT copied = SendMessageA(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied == CB_ERR ? 0 : static_cast<size_t>(copied));
  return text;
}

void RegisterOptionClass(const char* name, WNDPROC procedure) {
  WNDCLASSEXA c{sizeof c};
  c.style = CS_HREDRAW | CS_VREDRAW;
  c.lpfnWndProc = procedure;
  c.hInstance = GetModuleHandleA(nullptr);
  c.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  // A system colour can stand in for a class brush when 1 is added to its index.
  c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  c.lpszClassName = name;
  RegisterClassExA(&c);
}

void RunOwnLoop(HWND window, const bool& done) {
  MSG message;
  while (!done) {
    int got = GetMessageA(&message, nullptr, 0, 0);
    // 0 is WM_QUIT and -1 a failure; both leave the loop without `done` being set.
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (IsDialogMessageA(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

std::string WindowText(HWND window) {
  std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

void CopyToClipboard(HWND owner, const std::string& text) {
  if (text.empty() || !OpenClipboard(owner)) return;
  EmptyClipboard();
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
    memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    // Once SetClipboardData succeeds the system owns the memory, so it is freed here only on
    // failure.
    if (!SetClipboardData(CF_TEXT, memory)) GlobalFree(memory);
  }
  CloseClipboard();
}

}  // namespace quade
