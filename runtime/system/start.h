// How the run-time comes up and how a program ends.

#pragma once

#include <cstdint>

#include "runtime/client/string.h"
#include "runtime/client/thunks.h"

namespace kvr {

// Starts the heap and the module unless that is done. False when there is no room for the heap.
bool KrtKstInitialize();
void __stdcall KrtKstInitializeEntry();

// The run-time module's own initialisation, once, then the look-up that lets KstTry resume.
int32_t Kst();

// 64-bit precision, round to nearest, and the divide, overflow and underflow exceptions unmasked.
void SetUpFpu();

// Frees the loaded libraries, decommits the heap and ends the process.
[[noreturn]] void Terminate(uint32_t exitCode);
void KrtTerminate(Registers& r);

int32_t KrtMain(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);
String KstVersion();

}  // namespace kvr
