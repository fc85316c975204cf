// See print.h. A line is created with 64 spare bytes and extended in place, so that a PRINT of several items
// usually costs one allocation, and its line feed goes out with the text in one write. File numbers up to 2 mean
// standard output.

#include "runtime/print/print.h"

#include <cstring>
#include <span>

#include "runtime/client/string.h"
#include "runtime/client/unwind_guard.h"
#include "runtime/errors/error_names.h"
#include "runtime/files/files.h"
#include "runtime/memory/heap.h"
#include "runtime/system/libraries.h"
#include "runtime/system/start.h"

namespace kvr {
namespace {

constexpr uint32_t kSpare = 64;

int32_t OutputOf(int32_t number) { return number <= 2 ? kConsoleFile : number; }

// A line of `length` spaces in a block with room for `capacity` bytes.
char* Spaces(uint32_t length, uint32_t capacity) {
  auto* const line = static_cast<char*>(heap::Allocate(capacity));
  if (!line) return nullptr;
  std::memset(line, ' ', length);
  line[length] = 0;
  HeaderOf(line).count = length;
  HeaderOf(line).info = kStringInfo;
  return line;
}

// Pads a line that is not null to `length` characters, growing its block to `capacity` when it is too small.
char* PadTo(char* line, uint32_t length, uint32_t capacity) {
  if (heap::CapacityOf(line) < length + 1) {
    if (!heap::IsLive(line)) {
      // A literal cannot grow; the line becomes a copy.
      char* const copy = Spaces(length, capacity);
      if (copy) std::memcpy(copy, line, CountOf(line));
      return copy;
    }
    // The line is the statement's own, handed over: when it cannot grow, nothing else will free it.
    auto freeLine = [line] { heap::Free(line); };
    const UnwindGuard guard(freeLine);
    line = static_cast<char*>(heap::Resize(line, capacity));
    if (!line) return nullptr;
  }
  std::memset(line + CountOf(line), ' ', length - CountOf(line));
  line[length] = 0;
  HeaderOf(line).count = length;
  return line;
}

void PrintString(int32_t number, const char* line) {
  if (CountOf(line) > 0) WriteBytes(OutputOf(number), line, CountOf(line));
}

void PrintNewline(int32_t number) { WriteBytes(OutputOf(number), "\n", 1); }

// SPC(n) as the first item.
char* SpacesFirst(int32_t n) { return n <= 0 ? nullptr : Spaces(n, n + kSpare); }

char* Spaced(char* line, int32_t n) {
  const int64_t column = int64_t{n} + CountOf(line) + 1;
  return column > INT32_MAX ? line : Tab(line, static_cast<int32_t>(column));
}

}  // namespace

char* TabFirst(int32_t n) { return n <= 1 ? nullptr : Spaces(n - 1, n - 1 + kSpare); }

char* Tab(char* line, int32_t n) {
  if (n <= 1) return line;
  if (!line) return TabFirst(n);
  if (CountOf(line) >= static_cast<uint32_t>(n - 1)) return line;
  return PadTo(line, n - 1, n + kSpare);
}

char* Comma(char* line) {
  if (!line) return Spaces(2, 2 + kSpare);
  const uint32_t length = CountOf(line);
  const uint32_t padded = length + 2 - length % 2;
  return PadTo(line, padded, padded + 1);
}

void PrintTabFirstA0(Registers& r) { r.eax.Set(TabFirst(r.eax.number())); }
void PrintTabFirstA1(Registers& r) { r.ebx.Set(TabFirst(r.ebx.number())); }
void PrintFirstSpacesA0(Registers& r) { r.eax.Set(SpacesFirst(r.eax.number())); }
void PrintFirstSpacesA1(Registers& r) { r.eax.Set(SpacesFirst(r.ebx.number())); }
void PrintAppendSpaces(Registers& r) { r.eax.Set(Spaced(r.eax.pointer(), r.ebx.number())); }
void PrintTabA0A1(Registers& r) { r.eax.Set(Tab(r.eax.pointer(), r.ebx.number())); }
void PrintTabA1A0(Registers& r) { r.eax.Set(Tab(r.ebx.pointer(), r.eax.number())); }
void PrintFirstComma(Registers& r) { r.eax.Set(Comma(nullptr)); }
void PrintAppendComma(Registers& r) { r.eax.Set(Comma(r.eax.pointer())); }
void PrintConsoleNewline(Registers&) { PrintNewline(kConsoleFile); }
void PrintFileNewline(Registers& r) { PrintNewline(r.eax.number()); }
void Print(Registers& r) { PrintString(r.argument.number(), r.eax.pointer()); }

void PrintThenFree(Registers& r) {
  const String taken = String::Adopt(r.eax.pointer());
  const DestroyedOnUnwind guard(taken);
  PrintString(r.argument.number(), taken.data());
}

void PrintWithNewlineThenFree(Registers& r) {
  char* const line = r.eax.pointer();
  const int32_t number = r.argument.number();
  if (!heap::IsLive(line)) {
    // Null, or a literal, whose closing zero may not be written over.
    PrintString(number, line);
    PrintNewline(number);
    return;
  }
  const String taken = String::Adopt(line);
  const DestroyedOnUnwind guard(taken);
  const uint32_t length = CountOf(line);
  line[length] = '\n';
  WriteBytes(OutputOf(number), line, length + 1);
}

int32_t OpenKept(const char* name, int32_t mode) { return KrtOpen(TextOf(name), mode); }

int32_t OpenTemporary(char* name, int32_t mode) {
  const String taken = String::Adopt(name);
  const DestroyedOnUnwind guard(taken);
  return OpenKept(name, mode);
}

int32_t CloseFile(int32_t number) { return KrtClose(number); }
int32_t EofOf(int32_t number) { return KrtEof(number); }
int32_t LofOf(int32_t number) { return KrtLof(number); }
int32_t PofOf(int32_t number) { return KrtPof(number); }
int32_t SeekTo(int32_t number, int32_t position) { return KrtSeek(number, position); }
char* InfileLine(int32_t number) { return KrtInfile(number).release(); }
char* InlineKept(const char* prompt) { return KrtInline(TextOf(prompt)).release(); }

char* InlineTemporary(char* prompt) {
  const String taken = String::Adopt(prompt);
  const DestroyedOnUnwind guard(taken);
  return InlineKept(prompt);
}

int32_t ShellKept(const char* command) { return KrtShell(TextOf(command)); }

int32_t ShellTemporary(char* command) {
  const String taken = String::Adopt(command);
  const DestroyedOnUnwind guard(taken);
  return ShellKept(command);
}

void QuitWith(int32_t exitCode) { Terminate(exitCode); }

int32_t WriteBlock(int32_t number, const void* address, uint32_t count) {
  uint32_t written;
  return KrtWriteFile(number, reinterpret_cast<uint32_t>(address), count, reinterpret_cast<uint32_t>(&written), 0);
}

// READ and WRITE of a string or an array: a string's characters, or an array's elements, or for an array of
// objects each of those in turn. READ never changes a string's length.
template <auto Transfer>
int32_t TransferObject(int32_t number, void* object) {
  if (CountOf(object) == 0) return 0;
  const InfoWord info = HeaderOf(object).info;
  if (!info.holdsObjects()) return Transfer(number, object, ByteSizeOf(object));
  int32_t result = 0;
  for (void* element : std::span(static_cast<void**>(object), CountOf(object))) {
    if (element) result = TransferObject<Transfer>(number, element);
  }
  return result;
}

int32_t ReadBlock(int32_t number, void* address, uint32_t count) { return KrtReadWords(number, address, count); }

int32_t ReadObject(int32_t number, void* object) { return TransferObject<ReadBlock>(number, object); }
int32_t WriteObject(int32_t number, void* object) { return TransferObject<WriteBlock>(number, object); }

}  // namespace kvr

int32_t __cdecl KrtReadWords(int32_t number, void* address, uint32_t count) {
  uint32_t read;
  return kvr::KrtReadFile(number, reinterpret_cast<uint32_t>(address), count, reinterpret_cast<uint32_t>(&read), 0);
}
