// A program that uses kvr.dll as a compiled program does, for tests that need a process of its own: its exit code,
// or what it writes to standard output.
//
//   runtime_child exit       Kyt runs a start routine that answers 7, and KrtTerminate ends with that
//   runtime_child abandon    the start routine divides by zero, and the exception function abandons it
//   runtime_child print      PRINT lines to standard output and to file 3, opened as out.txt
//   runtime_child inline     reads four lines with INLINE$, prompting for every other one, and shows each in []
//   runtime_child return     returns out of a function while its KstTry's try procedure runs

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "runtime/client/string.h"
#include "runtime/imports.h"

// int IllegalReturn(): a caller of KstTry whose try procedure leaves the caller's frame, as RETURN there would.
extern "C" int IllegalReturn();
asm(R"(
        .intel_syntax noprefix
        .text
_IllegalReturn:
        push    ebp
        mov     ebp, esp
        sub     esp, 84
        push    esp
        push    offset IllegalCatch
        push    offset IllegalTry
        call    _KstTry@12
        leave
        ret
IllegalTry:
        mov     esp, ebp
        pop     ebp
        ret
IllegalCatch:
        ret
        .att_syntax
)");

namespace {

void* Entry(const char* name) { return reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kvr.dll"), name)); }

// eax and ebx in, eax out, as the PRINT routines take them; `stackWord` is pushed for the call and removed after.
uint32_t CallA0(const char* name, uint32_t eax, uint32_t ebx = 0, uint32_t stackWord = 0) {
  void* const entry = Entry(name);
  asm volatile("push %3\n call *%2\n add $4, %%esp"
               : "+a"(eax), "+b"(ebx)
               : "r"(entry), "r"(stackWord)
               : "memory", "cc");
  return eax;
}

uint32_t Text(const char* text) { return reinterpret_cast<uint32_t>(kvr::String(text).release()); }

[[noreturn]] void Terminate(uint32_t code) {
  void* const entry = Entry("KrtTerminate");
  asm volatile("call *%1" : : "a"(code), "r"(entry) : "memory");
  __builtin_unreachable();
}

uint32_t Kyt(int32_t (*start)()) {
  const kvr::Import<int32_t(uint32_t)> kyt(reinterpret_cast<void (*)()>(Entry("Kyt")));
  return kyt(reinterpret_cast<uint32_t>(start));
}

volatile int zero = 0;

void Print() {
  // "ab"; TAB(5); "c", "d"
  uint32_t line = CallA0("%_print.tab.a0.eq.a0.tab.a1", Text("ab"), 5);
  line = CallA0("%_concat.string.a0.eq.a0.plus.a1.sv", line, Text("c"));
  line = CallA0("%_PrintAppendComma", line);
  line = CallA0("%_concat.string.a0.eq.a0.plus.a1.ss", line, Text("d"));
  CallA0("%_PrintWithNewlineThenFree", line, 0, 0);
  CallA0("%_PrintWithNewlineThenFree", 0, 0, static_cast<uint32_t>(-5));
  CallA0("%_PrintThenFree", CallA0("%_PrintFirstComma", 0), 0, 2);
  CallA0("%_PrintConsoleNewline", 0);
  // SPC(3); SPC(2); "x"
  line = CallA0("%_print.first.spaces.a0", 3);
  line = CallA0("%_PrintAppendSpaces", line, 2);
  line = CallA0("%_concat.string.a0.eq.a0.plus.a1.sv", line, Text("x"));
  CallA0("%_PrintWithNewlineThenFree", line, 0, 1);
  // ;; "y", a leading run of semicolons
  line = CallA0("%_PrintFirstSpaces", 0xDEAD, 2);
  line = CallA0("%_concat.string.a0.eq.a0.plus.a1.sv", line, Text("y"));
  CallA0("%_PrintWithNewlineThenFree", line, 0, 1);

  const int32_t file = kvr::dll::KrtOpen("out.txt", 3);
  CallA0("%_PrintWithNewlineThenFree", Text("to the file"), 0, file);
  CallA0("%_Print", Text("no"), 0, file);
  CallA0("%_PrintFileNewline", file);
  kvr::dll::KrtClose(file);
}

void ShowLines() {
  for (const char* prompt : {"? ", "", "? ", ""}) {
    const kvr::String line = kvr::dll::KrtInline(prompt);
    const std::string shown = "[" + std::string(line.view()) + "]\n";
    kvr::dll::KrtWriteFile(1, reinterpret_cast<uint32_t>(shown.data()), shown.size(), 0, 0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 100;
  if (std::strcmp(argv[1], "exit") == 0) Terminate(Kyt([]() -> int32_t { return 7; }));
  if (std::strcmp(argv[1], "abandon") == 0) {
    kvr::dll::KstSetExceptionFunction(reinterpret_cast<uint32_t>(+[]() -> int32_t { return 0; }));
    Terminate(Kyt([]() -> int32_t { return 7 / zero; }));
  }
  if (std::strcmp(argv[1], "inline") == 0) {
    ShowLines();
    Terminate(0);
  }
  if (std::strcmp(argv[1], "return") == 0) Terminate(IllegalReturn());
  if (std::strcmp(argv[1], "print") == 0) {
    Print();
    Terminate(0);
  }
  return 101;
}
