// The console helpers of kio.dll: standard output's handle and the size of its console buffer.

#include "support/kio/console.h"

#include <windows.h>

#include <algorithm>

namespace kio {

int32_t StartLibrary() { return 0; }

uint32_t KioGetStdOut() { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(GetStdHandle(STD_OUTPUT_HANDLE))); }

int32_t KioSetConsoleBufferSize(uint32_t handle, int32_t columns, int32_t rows) {
  HANDLE console = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(handle));
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(console, &info)) return 0;
  // The buffer may not be smaller than the window that shows it, nor larger than a coordinate holds. It never
  // loses rows: a console that keeps more already keeps its history.
  const SHORT shownColumns = static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1);
  const SHORT shownRows = static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1);
  const int32_t width = columns > 0 ? columns : info.dwSize.X;
  COORD size;
  size.X = static_cast<SHORT>(std::clamp<int32_t>(width, shownColumns, SHRT_MAX));
  size.Y = static_cast<SHORT>(std::clamp<int32_t>(rows, std::max(shownRows, info.dwSize.Y), SHRT_MAX));
  return SetConsoleScreenBufferSize(console, size) ? 1 : 0;
}

}  // namespace kio
