// The few instructions between an entry point's label and its C++ body, one macro for each calling convention.
// Only the sources that cmake/Exports.cmake generates use the macros.

#pragma once

#include <cstdint>

#include "runtime/client/slots.h"

namespace kvr {

// One register as a number or as a pointer.
struct Register {
  template <typename T = char>
  T* pointer() const {
    return reinterpret_cast<T*>(bits);
  }
  int32_t number() const { return static_cast<int32_t>(bits); }
  void Set(const void* address) { bits = reinterpret_cast<uint32_t>(address); }

  uint32_t bits;
};

// The stack of a register entry point after PUSHAD. What the body stores here, the caller gets.
struct Registers {
  // The two accumulators of generated code, as GIANTs.
  int64_t a0() const { return static_cast<int64_t>(uint64_t{edx.bits} << 32 | eax.bits); }
  int64_t a1() const { return static_cast<int64_t>(uint64_t{ecx.bits} << 32 | ebx.bits); }
  void SetA0(int64_t value) {
    eax.bits = static_cast<uint32_t>(value);
    edx.bits = static_cast<uint32_t>(value >> 32);
  }

  Register edi, esi, ebp, esp, ebx, edx, ecx, eax;
  Register returnAddress;
  Register argument;  // the first word that the caller pushed for it, if any
};

// The result of a body that answers in the flags, as an unsigned comparison would.
enum class Order : int32_t { Less = 0, Equal = 1, Greater = 2 };

}  // namespace kvr

#define KOVA_THUNK_plain(labels, ...) asm volatile(labels "jmp %c0" : : "i"(__VA_ARGS__))

#define KOVA_THUNK_slots(labels, ...)                                                    \
  asm volatile(labels "lea 4(%%esp), %%eax\n push %%eax\n call %c0\n pop %%ecx\n ret %1" \
               :                                                                         \
               : "i"(::kvr::Export<__VA_ARGS__>::Run), "i"(::kvr::Export<__VA_ARGS__>::kBytes))

#define KOVA_THUNK_registers(labels, ...) \
  asm volatile(labels "pushal\n push %%esp\n call %c0\n pop %%ecx\n popal\n ret" : : "i"(__VA_ARGS__))

#define KOVA_THUNK_flags(labels, ...) \
  asm volatile(labels "pushal\n push %%esp\n call %c0\n pop %%ecx\n cmp $1, %%eax\n popal\n ret" : : "i"(__VA_ARGS__))
