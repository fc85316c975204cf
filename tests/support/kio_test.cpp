// kio.dll's console helpers, called through the library's own imports.

#include <windows.h>

#include <gtest/gtest.h>

#include "support/kio/imports.h"

namespace {

TEST(Kio, GivesStandardOutputAndLeavesAPipeAlone) {
  EXPECT_EQ(kio::dll::KioGetStdOut(),
            static_cast<uint32_t>(reinterpret_cast<uintptr_t>(GetStdHandle(STD_OUTPUT_HANDLE))));
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  ASSERT_TRUE(CreatePipe(&read, &write, nullptr, 0));
  EXPECT_EQ(kio::dll::KioSetConsoleBufferSize(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(write)), 0, 1000), 0);
  CloseHandle(read);
  CloseHandle(write);
}

// The console's own buffer, or nothing when this process has no console whose buffer it can size.
HANDLE ConsoleBuffer(CONSOLE_SCREEN_BUFFER_INFO& info) {
  HANDLE buffer = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  if (buffer != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(buffer, &info)) return buffer;
  if (buffer != INVALID_HANDLE_VALUE) CloseHandle(buffer);
  return nullptr;
}

TEST(Kio, EnlargesAConsoleBufferButNeverShrinksIt) {
  CONSOLE_SCREEN_BUFFER_INFO before;
  HANDLE buffer = ConsoleBuffer(before);
  // A console inherited from the starting shell may be one whose buffer has no size: a console of our own has.
  if (!buffer) {
    FreeConsole();
    if (AllocConsole()) buffer = ConsoleBuffer(before);
  }
  if (!buffer) GTEST_SKIP() << "no console to be had";
  const auto handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(buffer));
  // A new buffer may hold a thousand rows already: it starts from fewer here.
  const SHORT shown = static_cast<SHORT>(before.srWindow.Bottom - before.srWindow.Top + 1);
  ASSERT_LT(shown, 300);
  ASSERT_TRUE(SetConsoleScreenBufferSize(buffer, {before.dwSize.X, 300}));
  ASSERT_TRUE(GetConsoleScreenBufferInfo(buffer, &before));

  EXPECT_NE(kio::dll::KioSetConsoleBufferSize(handle, 0, 1000), 0);
  CONSOLE_SCREEN_BUFFER_INFO after;
  ASSERT_TRUE(GetConsoleScreenBufferInfo(buffer, &after));
  EXPECT_EQ(after.dwSize.Y, 1000);
  EXPECT_EQ(after.dwSize.X, before.dwSize.X);

  // Fewer rows than the buffer has already keep the rows it has.
  EXPECT_NE(kio::dll::KioSetConsoleBufferSize(handle, 0, before.dwSize.Y), 0);
  ASSERT_TRUE(GetConsoleScreenBufferInfo(buffer, &after));
  EXPECT_EQ(after.dwSize.Y, 1000);
  CloseHandle(buffer);
}

}  // namespace
