#include "kxl/start.h"

#include "runtime/imports.h"

namespace kxl {
namespace {

// Every table of the library is built by its own family on first use, so nothing else waits for the start.
bool started = false;

}  // namespace

int32_t StartLibrary() { return Kxl(); }

int32_t Kxl() {
  if (started) return 0;
  started = true;
  // Loaded through the run-time, so that they stay loaded for as long as the program runs.
  for (const char* name : {"gdi32", "user32", "kernel32", "advapi32"}) kvr::dll::KrtKstLoadLibrary(name);
  return 0;
}

}  // namespace kxl
