#include "kxl/log_and_call.h"

#include <windows.h>

#include <string>
#include <vector>

#include "kxl/core/date_text.h"
#include "kxl/core/edit.h"
#include "kxl/dates.h"
#include "runtime/imports.h"

// Pushes `count` words from the last to the first, calls the function and gives what it leaves in eax. The stack
// is restored from the frame, so functions that pop their arguments and functions that leave them both work.
extern "C" uint32_t KxlCallWords(void* function, const uint32_t* words, uint32_t count);
asm(R"(
  .text
  .globl _KxlCallWords
_KxlCallWords:
  push %ebp
  mov %esp, %ebp
  push %esi
  push %edi
  push %ebx
  mov 12(%ebp), %esi
  mov 16(%ebp), %ecx
1:
  test %ecx, %ecx
  jz 2f
  dec %ecx
  pushl (%esi,%ecx,4)
  jmp 1b
2:
  call *8(%ebp)
  lea -12(%ebp), %esp
  pop %ebx
  pop %edi
  pop %esi
  pop %ebp
  ret
)");

namespace kxl {
namespace {

enum class OpenMode : int32_t { Append = 1, Replace = 3 };

// The first line of a process starts its log afresh; every later line is appended, to whatever file it names.
bool logStarted = false;

}  // namespace

int32_t KstLog(std::string_view text, int32_t noStamp, std::string_view file) {
  if (file.empty()) file = "k.log";
  std::string line = noStamp ? std::string() : TimeStamp(LocalNow());
  line.append(text).push_back('\n');
  const OpenMode mode = logStarted ? OpenMode::Append : OpenMode::Replace;
  logStarted = true;
  const int32_t number = kvr::dll::KrtOpen(file, static_cast<int32_t>(mode));
  if (number >= 3) {
    kvr::dll::KrtSeek(number, kvr::dll::KrtLof(number));
    uint32_t written = 0;
    kvr::dll::KrtWriteFile(number, reinterpret_cast<uintptr_t>(line.data()), line.size(),
                           reinterpret_cast<uintptr_t>(&written), 0);
    kvr::dll::KrtClose(number);
  }
  return 0;
}

int32_t KstCall(std::string_view name, std::string_view library, const AnyArray& args) {
  SetLastError(0);
  const std::string function(Trim(name));
  std::string module(Trim(library));
  if (function.empty()) return 0;
  if (module.empty()) module = "kernel32.dll";
  if (!args.empty() && (args.info().elementSize() != 4 || args.info().hasSubArrays())) return 0;
  HMODULE handle = GetModuleHandleA(module.c_str());
  if (!handle) handle = LoadLibraryA(module.c_str());
  if (!handle) return 0;
  FARPROC found = nullptr;
  for (const std::string& candidate : {function, function + "A", "_" + function, function + "W"}) {
    if ((found = GetProcAddress(handle, candidate.c_str()))) break;
  }
  if (!found) return 0;
  const auto* words = static_cast<const uint32_t*>(args.data());
  SetLastError(0);
  return static_cast<int32_t>(KxlCallWords(reinterpret_cast<void*>(found), words, args.size()));
}

}  // namespace kxl
