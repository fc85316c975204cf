// The clipboard, message boxes, timers and window placement through the real DLL, on a display of the test's own.

#include "tests/harness/desktop.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kxl/imports.h"
#include "runtime/client/errors.h"

namespace kxl {
namespace {

// Line feeds become CR LF on the way into the clipboard and go back to bare line feeds on the way
// out. An existing CR LF is not doubled, so the mixed input returns with line feeds only.
TEST(Clipboard, CarriesTextWithLineEnds) {
  EXPECT_EQ(dll::KstSetClipboard(1, "a\nb\r\nc", {}), 0);
  String text;
  Array<uint8_t> image;
  EXPECT_EQ(dll::KstGetClipboard(1, text, image), 0);
  EXPECT_EQ(text.view(), "a\nb\nc");
  EXPECT_TRUE(image.empty());
  ASSERT_TRUE(OpenClipboard(nullptr));
  const char* raw = static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT)));
  // The pointer belongs to the clipboard, so the comparison has to run before GlobalUnlock and
  // CloseClipboard.
  EXPECT_STREQ(raw, "a\r\nb\r\nc") << "the system sees CR LF";
  GlobalUnlock(GetClipboardData(CF_TEXT));
  CloseClipboard();

  // The old value shows that a failed read empties the string and does not leave earlier text in
  // it.
  text = String(std::string_view("x"));
  EXPECT_EQ(dll::KstGetClipboard(3, text, image), -1);
  EXPECT_EQ(kvr::CurrentError(), 10321);
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(dll::KstSetClipboard(0, "x", {}), -1);
}

// Builds a 24-bit BMP of two by two pixels. The file header of 14 bytes and the info header of 40
// put the pixels at 54. Each row has 6 bytes of colour padded to a multiple of four, so two rows
// of 8 bring the size to 70.
Array<uint8_t> TwoByTwo() {
  Array<uint8_t> image(70);
  uint8_t* b = image.begin();
  // Copies the low bytes of the value, which puts them in the little-endian order that BMP fields
  // use.
  const auto put = [b](size_t offset, uint32_t value, size_t size) { std::memcpy(b + offset, &value, size); };
  b[0] = 'B';
  b[1] = 'M';
  put(2, 70, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, 2, 4);
  put(22, 2, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  // Colours are stored as blue, green, red, and the lower row comes first: red and green, then
  // blue and white, with two padding bytes after each pair.
  const uint8_t pixels[16] = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
  std::memcpy(b + 54, pixels, sizeof pixels);
  return image;
}

TEST(Clipboard, CarriesImages) {
  EXPECT_EQ(dll::KstSetClipboard(2, "", TwoByTwo()), 0);
  String text;
  Array<uint8_t> image;
  EXPECT_EQ(dll::KstGetClipboard(2, text, image), 0);
  ASSERT_EQ(image.size(), 70u);
  const Array<uint8_t> sent = TwoByTwo();
  // The first 30 bytes reach up to and including the bit count at offset 28.
  EXPECT_EQ(std::vector<uint8_t>(image.begin(), image.begin() + 30),
            std::vector<uint8_t>(sent.begin(), sent.begin() + 30));
  // These are the starts of the four pixels. Comparing three bytes at each leaves out the row
  // padding at 60 and 68.
  for (const size_t pixel : {54u, 57u, 62u, 65u}) {
    EXPECT_EQ(std::vector<uint8_t>(image.begin() + pixel, image.begin() + pixel + 3),
              std::vector<uint8_t>(sent.begin() + pixel, sent.begin() + pixel + 3))
        << pixel;
  }
  EXPECT_EQ(dll::KstSetClipboard(2, "", {}), 0) << "an empty image is no fault";
}

// Each image breaks one rule. The first, at 53 bytes, is one short of the two headers; the others
// are valid images with a single field changed, so the refusal can be traced to that field.
TEST(Clipboard, RefusesImagesThatDoNotHoldTheirPixels) {
  std::vector<Array<uint8_t>> refused;
  refused.emplace_back(53);
  refused.push_back(TwoByTwo());
  refused.back()[0] = 'X';
  refused.push_back(TwoByTwo());
  std::memcpy(refused.back().begin() + 18, "\x00\x10\x00\x00", 4);  // 4096 pixels wide
  refused.push_back(TwoByTwo());
  // Offset 64 plus 16 bytes of rows would end at 80, beyond the 70 that are there.
  std::memcpy(refused.back().begin() + 10, "\x40\x00\x00\x00", 4);  // rows past the end
  refused.push_back(TwoByTwo());
  std::memcpy(refused.back().begin() + 14, "\x00\x01\x00\x00", 4);  // a header past the end
  for (size_t i = 0; i < refused.size(); ++i) {
    // Clearing the error first makes sure that 3136 was set by this call and not left from the
    // pass before.
    kvr::ExchangeError(0);
    EXPECT_EQ(dll::KstSetClipboard(2, "", refused[i]), -1) << i;
    EXPECT_EQ(kvr::CurrentError(), 3136) << i;
  }
}

// Shared by CountCall and the timer test, which resets it before starting its first timer.
int calls = 0;
int32_t __stdcall CountCall(uint32_t, int32_t, int32_t, uint32_t) {
  ++calls;
  return 0;
}

// Closes the alert box from inside its own message loop.
int32_t __stdcall CloseAlert(uint32_t, int32_t, int32_t, uint32_t) {
  const HWND box = test::FindTopWindow({test::kDialogClass, "Alert"});
  // A tick may come before the box exists; returning here leaves it to a later tick to look again.
  if (!box) return 0;
  // The message is posted, not sent, so this callback can return before the box handles its OK
  // button.
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  return -1;
}

// The cast keeps 32 bits, so it gives a usable address only in a 32-bit build, where a pointer has
// that size.
uint32_t AddressOf(int32_t(__stdcall* function)(uint32_t, int32_t, int32_t, uint32_t)) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(function));
}

TEST(Timers, CallTheirFunctionsAsOftenAsAsked) {
  int32_t id = 0;
  calls = 0;
  EXPECT_EQ(dll::KstStartTimer(id, 3, 10, AddressOf(CountCall)), 0);
  EXPECT_NE(id, 0);
  EXPECT_TRUE(test::WaitUntil([] { return calls == 3; }));
  // The pause covers about ten periods of 10 ms. Draining the queue afterwards gives a surplus
  // tick the chance to run before the count is checked again.
  Sleep(100);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  EXPECT_EQ(calls, 3) << "the timer stops itself";
  EXPECT_EQ(dll::KstKillTimer(id), -1);

  EXPECT_EQ(dll::KstStartTimer(id, -1, 10, AddressOf(CountCall)), 0);
  // The count goes on from 3, so reaching 6 means three more calls from the repeating timer.
  EXPECT_TRUE(test::WaitUntil([] { return calls >= 6; }));
  EXPECT_EQ(dll::KstKillTimer(id), 0);
  EXPECT_EQ(dll::KstStartTimer(id, 1, 0, AddressOf(CountCall)), -1);
  EXPECT_EQ(dll::KstStartTimer(id, 0, 10, AddressOf(CountCall)), -1);
  EXPECT_EQ(dll::KstStartTimer(id, 1, 10, 0), -1);
}

TEST(Boxes, AlertReturnsWhenClosed) {
  int32_t id = 0;
  // The timer has to be running before KstAlert, which does not return until the box is closed.
  EXPECT_EQ(dll::KstStartTimer(id, -1, 50, AddressOf(CloseAlert)), 0);
  EXPECT_EQ(dll::KstAlert("Look"), 0);
}

TEST(Boxes, AFatalErrorEndsTheProgramWithFailure) {
  // The fatal error ends the process it occurs in, so it runs in a child whose exit code can be
  // read from here.
  const test::Program child("kxl_abend_child.exe");
  const HWND box = child.WaitForWindow(std::string(test::kDialogClass), "Fatal Error");
  ASSERT_TRUE(box);
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(child.WaitForExit(), 1u);
}

TEST(Windows, AreCentredOnTheScreen) {
  EXPECT_EQ(dll::KstCenterWindow(0), -1);
  EXPECT_EQ(kvr::CurrentError(), 82);
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  // Both windows start at 5,5, so the positions checked below must come from the centring.
  HWND small = CreateWindowExA(0, "STATIC", "small", WS_POPUP, 5, 5, 200, 100, nullptr, nullptr, nullptr, nullptr);
  HWND huge = CreateWindowExA(0, "STATIC", "huge", WS_POPUP, 5, 5, width + 300, height + 300, nullptr, nullptr, nullptr,
                              nullptr);
  EXPECT_EQ(dll::KstCenterWindow(static_cast<int32_t>(reinterpret_cast<uintptr_t>(small))), 0);
  EXPECT_EQ(dll::KstCenterWindow(static_cast<int32_t>(reinterpret_cast<uintptr_t>(huge))), 0);
  RECT place;
  GetWindowRect(small, &place);
  EXPECT_EQ(place.left, (width - 200) / 2);
  EXPECT_EQ(place.top, (height - 100) / 2);
  // Plain centring would put the larger window at -150 on both axes; the expected position is held
  // at 0 so that its top left corner stays on the screen.
  GetWindowRect(huge, &place);
  EXPECT_EQ(place.left, 0);
  EXPECT_EQ(place.top, 0);
  DestroyWindow(small);
  DestroyWindow(huge);
}

}  // namespace
}  // namespace kxl
