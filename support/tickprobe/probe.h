// The exports of tickprobe.dll besides the two hooks, which hooks.S defines.

#pragma once

#include <cstdint>

namespace tickprobe {

int32_t StartLibrary();

// Runs the library's start once: loads its system libraries and measures the tick frequency (about a second).
int32_t Tickprobe();

// The processor's time-stamp counter.
int64_t GetTicks();

// Time-stamp ticks per second, measured at the first call and then cached.
int64_t GetFreq();

// Writes the entry line of `address` at the current depth.
int32_t LogEntry(uint32_t address);

}  // namespace tickprobe

// The bodies of the hooks. hooks.S calls them with every register and the floating-point state saved.
extern "C" void TickprobeEnter(uint32_t address);
extern "C" void TickprobeExit();
