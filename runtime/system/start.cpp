// See start.h. The DLL entry starts the run-time on the first process attach; the allocator starts it the same way
// when another module calls it before the loader has run that entry.

#include "runtime/system/start.h"

#include <windows.h>

#include "runtime/exceptions/exceptions.h"
#include "runtime/memory/heap.h"
#include "runtime/system/libraries.h"

namespace kvr {
namespace {

constexpr uint16_t kControlWord = 0x0363;

constinit bool moduleInitialised = false;
// The run-time's own block of external variables.
constinit uint32_t externalData[1] = {};

}  // namespace

void SetUpFpu() {
  const uint16_t word = kControlWord;
  asm volatile("fninit\n fldcw %0" : : "m"(word));
}

bool KrtKstInitialize() {
  if (heap::IsStarted()) return true;
  if (!heap::KrtInitializeHeap()) return false;
  Kst();
  SetUpFpu();
  return true;
}

void __stdcall KrtKstInitializeEntry() { KrtKstInitialize(); }

int32_t Kst() {
  if (!moduleInitialised) {
    KrtKstLoadLibrary("user32");
    KrtKstLoadLibrary("kernel32");
    externalData[0] = 0;
    moduleInitialised = true;
  }
  StartExceptions();
  return 0;
}

void Terminate(uint32_t exitCode) {
  KrtKstFreeLibrary({}, -1);
  heap::Decommit();
  ExitProcess(exitCode);
}

void KrtTerminate(Registers& r) { Terminate(r.eax.bits); }

int32_t KrtMain(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { return 0; }

String KstVersion() { return String("0.070"); }

}  // namespace kvr

// A failed reservation fails the load: starting on demand would only try again.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      return kvr::KrtKstInitialize();
    case DLL_THREAD_ATTACH:
      kvr::SetUpFpu();
      return TRUE;
    default:
      return FALSE;
  }
}
