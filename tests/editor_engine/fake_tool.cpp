// Stands in for the compiler and the make program: it shows what it was given and writes output of the kinds
// that the console must cope with.

#include <windows.h>

#include <array>
#include <cstdio>

int main() {
  std::array<char, 4096> value{};
  std::printf("line: %s\n", GetCommandLineA());
  const DWORD length = GetEnvironmentVariableA("KVRDIR", value.data(), value.size());
  std::printf("KVRDIR=%s\n", length ? value.data() : "(none)");
  GetCurrentDirectoryA(value.size(), value.data());
  std::printf("folder=%s\n", value.data());
  std::printf("   indented\n\n    \n");
  std::fwrite("be\0fore\n", 1, 8, stdout);
  std::fflush(stdout);
  std::fprintf(stderr, "an error line\n");
  return 3;
}
