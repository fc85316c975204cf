// Stands in for the peephole optimiser: it leaves, in the current folder, which file of it was loaded and the
// name of the listing that it was given.

#include <windows.h>

#include <cstdio>

namespace {
HINSTANCE self;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD, LPVOID) {
  self = instance;
  return TRUE;
}

extern "C" __declspec(dllexport) int KOptimize(const char* asmName, const void* /*lines*/, int /*zero*/) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(self, path, MAX_PATH);
  if (std::FILE* report = std::fopen("optimized.txt", "wb")) {
    std::fprintf(report, "%s\n%s\n", path, asmName ? asmName : "");
    std::fclose(report);
  }
  return 0;
}
