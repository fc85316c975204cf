// The assembly helpers of fixtures.S, and a way to find an entry point of kvr.dll by its exported name.

#pragma once

#include <windows.h>

#include <cstdint>

struct RegisterSet {
  uint32_t eax, ebx, ecx, edx, esi, edi;
  uint32_t stackWord;
  uint32_t flags;
  uint32_t ebp;

  bool carry() const { return flags & 1; }
  bool zero() const { return flags & 0x40; }
};

extern "C" {
void KovaCallWithRegisters(void* entry, RegisterSet* registers);
int RunTryFixture(int action, int response, int* tryInfo);
extern int fixtureCaught;
extern int fixtureCleanups;
extern int fixtureReachedEnd;
// Called from inside the function with the clean-up record.
void __cdecl FixtureAction(int action);
}

inline void* EntryPoint(const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kvr.dll"), name));
}

// Sets every register to a value of its own, so that a register that an entry point changes shows.
inline RegisterSet MarkedRegisters() {
  return {0xAAAA0001, 0xBBBB0002, 0xCCCC0003, 0xDDDD0004, 0x55550005, 0xDDDD0006, 0, 0, 0};
}

// The registers after a call of the named entry point.
inline RegisterSet CallEntry(const char* name, RegisterSet registers) {
  void* const entry = EntryPoint(name);
  if (entry) KovaCallWithRegisters(entry, &registers);
  return registers;
}
