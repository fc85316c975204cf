/*
 * Moves text and bitmaps to and from the clipboard, shows message boxes, runs timers that call
 * back into the program, and centres windows. Clipboard transfers open the clipboard through a
 * scoped object and convert between the system's formats and the program's strings and byte
 * arrays, which hold images as whole BMP files. Timers share one table: KstStartTimer fills a
 * record, OnTimer counts its calls down, and KstKillTimer clears it for reuse. Timer calls arrive
 * only while the thread that started them dispatches its messages.
 */
#include "kxl/desktop.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "kxl/core/words.h"
#include "kxl/unwind_guard.h"
#include "runtime/client/slots.h"
#include "runtime/imports.h"

namespace kxl {
namespace {

enum class ClipboardFormat : int32_t { Text = 1, Bitmap = 2 };

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kPixelOffset = kFileHeaderSize + kInfoHeaderSize;

// Holds the clipboard open for a scope and closes it only if opening succeeded, so callers must
// test open() first. Copying is barred because a second destructor would close it again.
class Clipboard {
 public:
  Clipboard() : open_(OpenClipboard(nullptr)) {}
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;
  ~Clipboard() {
    if (open_) CloseClipboard();
  }
  bool open() const { return open_; }

 private:
  bool open_;
};

// Copies bytes rather than casting the pointer, since BMP fields lie at offsets such as 2 and 10
// that are not aligned for their types.
template <typename T>
T Field(const uint8_t* bytes, size_t offset) {
  T value;
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

template <typename T>
void PutField(uint8_t* bytes, size_t offset, T value) {
  std::memcpy(bytes + offset, &value, sizeof value);
}

std::string TextFromClipboard() {
  const Clipboard clipboard;
  if (!clipboard.open()) return {};
  HANDLE data = GetClipboardData(CF_TEXT);
  const char* locked = data ? static_cast<const char*>(GlobalLock(data)) : nullptr;
  if (!locked) return {};
  // The search for the closing zero stops at the size of the block, so a text without one is not
  // read past its end.
  const std::string_view bytes(locked, strnlen(locked, GlobalSize(data)));
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Drops a carriage return only in front of a line feed: "a\r\nb" becomes "a\nb", while a lone
    // one stays. TextToClipboard puts them back.
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
  }
  GlobalUnlock(data);
  return text;
}

Array<uint8_t> ImageFromClipboard() {
  const Clipboard clipboard;
  // The handle still belongs to the clipboard, so it is not deleted here, and its pixels must be
  // copied before the clipboard closes.
  HBITMAP bitmap = clipboard.open() ? static_cast<HBITMAP>(GetClipboardData(CF_BITMAP)) : nullptr;
  BITMAP shape;
  if (!bitmap || !GetObjectA(bitmap, sizeof shape, &shape)) return {};
  // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and fill 16.
  const uint32_t rowBytes = (shape.bmWidth * 3 + 3) & ~3u;
  Array<uint8_t> image(rowBytes * shape.bmHeight + kPixelOffset);
  uint8_t* bytes = image.begin();
  bytes[0] = 'B';
  bytes[1] = 'M';
  PutField<uint32_t>(bytes, 2, image.size());
  PutField<uint32_t>(bytes, 10, kPixelOffset);
  PutField<uint32_t>(bytes, 14, kInfoHeaderSize);
  PutField<int32_t>(bytes, 18, shape.bmWidth);
  // A positive height means that the bottom row comes first.
  PutField<int32_t>(bytes, 22, shape.bmHeight);
  PutField<uint16_t>(bytes, 26, 1);
  PutField<uint16_t>(bytes, 28, 24);
  // The bitmap must not be selected into a device context while its bits are read.
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, bitmap, 0, shape.bmHeight, bytes + kPixelOffset,
            reinterpret_cast<BITMAPINFO*>(bytes + kFileHeaderSize), DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  return image;
}

int32_t TextToClipboard(std::string_view text) {
  // In the worst case each character is a line feed that gains a carriage return, so two line
  // feeds need four bytes and the closing zero a fifth.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, 2 * text.size() + 1);
  char* locked = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
  if (!locked) {
    if (block) GlobalFree(block);
    return FailFromSystem();
  }
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) *locked++ = '\r';
    *locked++ = text[i];
  }
  *locked = '\0';
  GlobalUnlock(block);
  const Clipboard clipboard;
  // On success the system owns the block and it must not be freed here; on failure it is still
  // ours.
  if (!clipboard.open() || !EmptyClipboard() || !SetClipboardData(CF_TEXT, block)) {
    // Taken before the block is freed, as that call could replace the system's error code.
    const int32_t result = FailFromSystem();
    GlobalFree(block);
    return result;
  }
  return 0;
}

// Where the header says the pixels lie, and how many bytes its rows take, must both lie inside the array.
bool IsWholeImage(const Array<uint8_t>& image, int32_t& width, int32_t& height) {
  const uint8_t* bytes = image.begin();
  const uint64_t size = image.size();
  // With at least 54 bytes present, the fixed header fields read below all lie inside the array.
  if (size < kPixelOffset || bytes[0] != 'B' || bytes[1] != 'M' || size < Field<uint32_t>(bytes, 2)) return false;
  const uint32_t offset = Field<uint32_t>(bytes, 10), header = Field<uint32_t>(bytes, 14);
  uint32_t bits = 0, colours = 0;
  if (header == kCoreHeaderSize) {
    width = Field<uint16_t>(bytes, 18);
    height = Field<uint16_t>(bytes, 20);
    bits = Field<uint16_t>(bytes, 24);
  } else if (header >= kInfoHeaderSize) {
    width = Field<int32_t>(bytes, 18);
    height = Field<int32_t>(bytes, 22);
    bits = Field<uint16_t>(bytes, 28);
    colours = Field<uint32_t>(bytes, 46);
    // Compressed pixels are refused, since the row size worked out below holds only for plain
    // ones.
    if (Field<uint32_t>(bytes, 30) != BI_RGB) return false;
  } else {
    return false;
  }
  if (width <= 0 || height == 0 || (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
    return false;
  }
  // A colour count of zero means a full table for up to 8 bits: 8 bits give 256 entries of 4
  // bytes, so headers and table take 14 + 40 + 1024 = 1078 bytes.
  const uint64_t tableEntries = colours != 0 ? colours : (bits <= 8 ? 1u << bits : 0);
  const uint64_t entrySize = header == kCoreHeaderSize ? 3 : 4;
  if (kFileHeaderSize + uint64_t{header} + tableEntries * entrySize > size) return false;
  // Rounds up to whole 32-bit units: 33 pixels of 1 bit take 8 bytes.
  const uint64_t rowBytes = (uint64_t{static_cast<uint32_t>(width)} * bits + 31) / 32 * 4;
  // A negative height marks an image stored top row first. It is widened before the sign is
  // turned, so even the lowest 32-bit value has a positive counterpart.
  const uint64_t rows = height < 0 ? -int64_t{height} : height;
  return offset >= kFileHeaderSize + header && offset + rowBytes * rows <= size;
}

int32_t ImageToClipboard(const Array<uint8_t>& image) {
  // An empty array counts as success and leaves the clipboard's contents alone.
  if (image.empty()) return 0;
  int32_t width = 0, height = 0;
  if (!IsWholeImage(image, width, height)) return Fail(Error::ImageInvalidFormat);
  const uint8_t* bytes = image.begin();
  HDC screen = GetDC(nullptr);
  // The clipboard format wants a device bitmap, so one is made in the screen's format and
  // SetDIBits converts the pixels into it.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height < 0 ? -height : height);
  const bool filled =
      bitmap && SetDIBits(screen, bitmap, 0, height < 0 ? -height : height, bytes + Field<uint32_t>(bytes, 10),
                          reinterpret_cast<const BITMAPINFO*>(bytes + kFileHeaderSize), DIB_RGB_COLORS) != 0;
  ReleaseDC(nullptr, screen);
  if (!filled) {
    const int32_t result = FailFromSystem();
    if (bitmap) DeleteObject(bitmap);
    return result;
  }
  const Clipboard clipboard;
  // Once the clipboard accepts the bitmap the system owns it; until then each failure must delete
  // it.
  if (!clipboard.open() || !EmptyClipboard() || !SetClipboardData(CF_BITMAP, bitmap)) {
    const int32_t result = FailFromSystem();
    DeleteObject(bitmap);
    return result;
  }
  return 0;
}

// An id of 0 marks a free record, which KstStartTimer may fill again.
struct Timer {
  UINT_PTR id;
  int32_t callsLeft;
  uint32_t function;
  int32_t interval;
};

// In the C++ heap, which outlives every timer.
std::vector<Timer>* timers = nullptr;

// Zero is turned away first because it would match a free record. The pointer holds only until the
// table grows.
Timer* FindTimer(UINT_PTR id) {
  if (!timers || id == 0) return nullptr;
  for (Timer& timer : *timers) {
    if (timer.id == id) return &timer;
  }
  return nullptr;
}

void PrintLine(std::string_view line) {
  constexpr int32_t kConsole = 1;
  const std::string text = std::string(line) + "\n";
  uint32_t written = 0;
  kvr::dll::KrtWriteFile(kConsole, reinterpret_cast<uintptr_t>(text.data()), text.size(),
                         reinterpret_cast<uintptr_t>(&written), 0);
}

// A timer's function may start and stop timers, which can move the table, so its record is looked up again after
// the call.
void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD time) {
  if (!timers) return PrintLine("KstTimer(): Error: (timer[] is empty)");
  const Timer* timer = FindTimer(id);
  if (!timer) return PrintLine("KstTimer(): Error: (timer not in timer[])");
  // The function gets this copy by reference and may change the count, which is stored after it
  // returns.
  int32_t callsLeft = timer->callsLeft - 1;
  const kvr::Import<int32_t(uint32_t, int32_t&, int32_t, uint32_t)> function(
      reinterpret_cast<void (*)()>(timer->function));
  const int32_t result = function(static_cast<uint32_t>(id), callsLeft, timer->interval, time);
  Timer* after = FindTimer(id);
  if (!after) return;
  after->callsLeft = callsLeft;
  // Three calls count 2, 1, 0 and stop after the third. A timer started with -1 goes to -2 at its
  // first call, so the count does not stop it; the function can, by setting the count to 0 or -1
  // or by returning -1.
  if (callsLeft == 0 || callsLeft == -1 || result == -1) KstKillTimer(static_cast<int32_t>(id));
}

}  // namespace

int32_t KstGetClipboard(int32_t format, String& text, Array<uint8_t>& image) {
  // Both results are emptied first, even for an unknown format. A clipboard that cannot be opened
  // or lacks the format gives an empty result and still returns 0.
  text = String();
  image = Array<uint8_t>();
  if (format == static_cast<int32_t>(ClipboardFormat::Text)) {
    text = Transferred(TextFromClipboard());
  } else if (format == static_cast<int32_t>(ClipboardFormat::Bitmap)) {
    image = ImageFromClipboard();
  } else {
    return Fail(Error::ClipboardInvalidType);
  }
  return 0;
}

int32_t KstSetClipboard(int32_t format, std::string_view text, const Array<uint8_t>& image) {
  if (format == static_cast<int32_t>(ClipboardFormat::Text)) return TextToClipboard(text);
  if (format == static_cast<int32_t>(ClipboardFormat::Bitmap)) return ImageToClipboard(image);
  return Fail(Error::ClipboardInvalidType);
}

// A fatal error must not look like success to whoever started the program.
int32_t KstAbend(std::string_view message) {
  // The copy supplies the closing zero that the system needs and a string view need not have.
  MessageBoxA(nullptr, std::string(message).c_str(), "Fatal Error", MB_ICONSTOP | MB_OK);
  ExitProcess(1);
}

int32_t KstAlert(std::string_view message) {
  MessageBoxA(nullptr, std::string(message).c_str(), "Alert", MB_ICONSTOP | MB_OK);
  return 0;
}

int32_t KstStartTimer(int32_t& timerId, int32_t calls, int32_t msec, uint32_t callback) {
  if (callback == 0 || calls == 0 || msec <= 0) return -1;
  // Without a window the system ignores the id passed and picks a new one, which becomes the key
  // into the table.
  const UINT_PTR id = SetTimer(nullptr, 0, msec, OnTimer);
  if (id == 0) return -1;
  timerId = static_cast<int32_t>(id);
  if (!timers) timers = new std::vector<Timer>;
  Timer* free = nullptr;
  for (Timer& timer : *timers) {
    if (timer.id == 0) free = &timer;
    if (free) break;
  }
  if (!free) free = &timers->emplace_back();
  *free = {id, calls, callback, msec};
  return 0;
}

int32_t KstKillTimer(int32_t timerId) {
  // Going through the unsigned type keeps a negative timerId from being sign-extended where
  // pointers are wider than 32 bits.
  Timer* timer = FindTimer(static_cast<UINT_PTR>(static_cast<uint32_t>(timerId)));
  if (!timer) return -1;
  // The record is cleared whether or not the system stops the timer, so a second call with the
  // same id gives -1.
  const bool stopped = KillTimer(nullptr, timer->id);
  *timer = {};
  return stopped ? 0 : -1;
}

int32_t KstCenterWindow(int32_t window) {
  HWND handle = reinterpret_cast<HWND>(static_cast<uintptr_t>(static_cast<uint32_t>(window)));
  if (!IsWindow(handle)) return Fail(Error::InvalidValue);
  RECT area;
  GetWindowRect(handle, &area);
  // A window wider than the screen would get a negative position, such as -40 for 2000 on 1920;
  // zero keeps its left edge in view.
  const int32_t x = std::max<int32_t>((GetSystemMetrics(SM_CXSCREEN) - (area.right - area.left)) / 2, 0);
  const int32_t y = std::max<int32_t>((GetSystemMetrics(SM_CYSCREEN) - (area.bottom - area.top)) / 2, 0);
  return SetWindowPos(handle, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) ? 0 : FailFromSystem();
}

// The parentheses around the name keep the Windows macro of the same name from expanding here.
int32_t(HIWORD)(int32_t value) { return HighWord(value); }
int32_t(LOWORD)(int32_t value) { return LowWord(value); }
int32_t(MAKELONG)(int32_t low, int32_t high) { return MakeLong(low, high); }
int32_t(RGB)(int32_t red, int32_t green, int32_t blue) { return Rgb(red, green, blue); }

}  // namespace kxl
