// The process-wide state of the profiling hooks: the open calls, the cached frequency and the trace output.
// The hooks serve programs whose profiled functions run on one thread, so nothing here is locked.

#include "support/tickprobe/probe.h"

#include <windows.h>

#include <intrin.h>

#include <string>

#include "runtime/imports.h"
#include "support/tickprobe/trace.h"

namespace tickprobe {
namespace {

bool started = false;
int64_t frequency = 0;

// Made on first use, since the entry function of a program calls penter before any library has been started.
CallStack& OpenCalls() {
  static CallStack calls;
  return calls;
}

// Unbuffered, so that the trace keeps its place among the program's own PRINT lines.
void WriteLine(std::string line) {
  line += '\n';
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

// The hooks run between any two statements of a program, so the system's last error must survive them.
class KeepLastError {
 public:
  KeepLastError() : error_(GetLastError()) {}
  ~KeepLastError() { SetLastError(error_); }
  KeepLastError(const KeepLastError&) = delete;
  KeepLastError& operator=(const KeepLastError&) = delete;

 private:
  DWORD error_;
};

int64_t PerformanceCounter() {
  LARGE_INTEGER value;
  QueryPerformanceCounter(&value);
  return value.QuadPart;
}

}  // namespace

int32_t StartLibrary() { return Tickprobe(); }

int32_t Tickprobe() {
  if (started) return 0;
  started = true;
  for (const char* name : {"kernel32", "winmm"}) kvr::dll::KrtKstLoadLibrary(name);
  GetFreq();
  return 0;
}

int64_t GetTicks() { return static_cast<int64_t>(__rdtsc()); }

int64_t GetFreq() {
  if (frequency != 0) return frequency;
  timeBeginPeriod(1);
  LARGE_INTEGER counterFrequency;
  QueryPerformanceFrequency(&counterFrequency);
  const int64_t c0 = PerformanceCounter();
  const int64_t s0 = GetTicks();
  Sleep(1000);
  const int64_t c1 = PerformanceCounter();
  const int64_t s1 = GetTicks();
  frequency = TicksPerSecond(s1 - s0, c1 - c0, counterFrequency.QuadPart);
  timeEndPeriod(1);
  return frequency;
}

int32_t LogEntry(uint32_t address) {
  WriteLine(EntryLine(OpenCalls().depth(), address));
  return 0;
}

}  // namespace tickprobe

using namespace tickprobe;

void TickprobeEnter(uint32_t address) {
  const int64_t t0 = GetTicks();
  KeepLastError kept;
  CallRecord& record = OpenCalls().Open(address, t0);
  LogEntry(address);
  // The record may have moved if the array grew, but not since Open.
  record.t1 = GetTicks();
}

void TickprobeExit() {
  const int64_t t2 = GetTicks();
  KeepLastError kept;
  CallStack& calls = OpenCalls();
  // A pexit without its penter (a call opened before a hook was linked in) has nothing to close.
  CallRecord* record = calls.Innermost();
  if (!record) return;
  record->t2 = t2;
  WriteLine(ExitLine(calls.depth(), *record));
  calls.Close();
}
