/*
 * Starts child processes and waits for their exit codes, and reads texts such as paths and
 * variables from the system. Without an output sink the child shares our streams and Run simply
 * waits. With one, the calling thread reads standard output from a pipe, a second thread watches
 * the time, and a third reads standard error if that has its own sink. The threads share one
 * Capture and are joined before it goes.
 */
#include "base/process.h"

#include <atomic>
#include <thread>

#include "base/handle.h"

namespace base {
namespace {

// Calls a system function that fills a buffer and answers with the length, or with more if the buffer is too small.
template <typename Fill>
std::string SystemText(Fill fill) {
  std::string text(MAX_PATH, '\0');
  // The calls answer a short buffer with the size needed or with the buffer's own size, and both
  // are at least text.size(). A need of 300 bytes makes the buffer 600, and the next call gives
  // 299, the length without the final zero. A failed call's 0 gives an empty text.
  size_t length;
  while ((length = fill(text.data(), text.size())) >= text.size()) text.resize(2 * length);
  text.resize(length);
  return text;
}

Handle Start(const Command& command, STARTUPINFOA startup) {
  std::string line = command.line;
  const char* folder = command.folder.empty() ? nullptr : command.folder.c_str();
  PROCESS_INFORMATION child;
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, folder, &startup, &child)) return {};
  CloseHandle(child.hThread);
  return Handle(child.hProcess);
}

struct Pipe {
  Handle reader, writer;
};

// The writer is inherited by the child, the reader stays ours.
Pipe NewPipe() {
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  HANDLE ends[2];
  if (!CreatePipe(&ends[0], &ends[1], &inherited, 0)) return {};
  // CreatePipe gives both ends the same inheritance, so it is taken off the reader afterwards.
  SetHandleInformation(ends[0], HANDLE_FLAG_INHERIT, 0);
  return {Handle(ends[0]), Handle(ends[1])};
}

// Hands on what a child writes, and stops it when it writes too much or runs too long.
class Capture {
 public:
  Capture(const Command& command, HANDLE child) : command_(command), child_(child) {}

  // Until the pipe's last writer has closed it.
  void Pump(HANDLE reader, const OutputSink& sink) {
    char block[4096];
    for (DWORD count; ReadFile(reader, block, sizeof block, &count, nullptr) && count != 0;) {
      // The count covers both streams, and the block that passes the limit is dropped whole. With
      // a limit of 10000, full blocks add up to 4096, 8192 and 12288, and the sink gets 8192
      // bytes.
      if ((written_ += count) > command_.outputLimit) return Stop();
      sink({block, count});
    }
  }

  void Watch() {
    // The default limit equals INFINITE, so the wait then lasts until the child ends.
    if (WaitForSingleObject(child_, command_.timeLimit) == WAIT_TIMEOUT) Stop();
  }

 private:
  void Stop() {
    // The pumps and the watch can all come here; the exchange lets only the first terminate the
    // child.
    if (!stopped_.exchange(true)) TerminateProcess(child_, kStopped);
  }

  const Command& command_;
  const HANDLE child_;
  std::atomic<size_t> written_ = 0;
  std::atomic<bool> stopped_ = false;
};

Handle StartCaptured(const Command& command) {
  Pipe output = NewPipe(), errors = command.errors ? NewPipe() : Pipe();
  if (!output.reader || (command.errors && !errors.reader)) return {};
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  const Handle noInput(CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ, &inherited, OPEN_EXISTING, 0, nullptr));

  const HANDLE errorHandle = command.errors          ? errors.writer.get()
                             : command.captureErrors ? output.writer.get()
                                                     : GetStdHandle(STD_OUTPUT_HANDLE);
  Handle child = Start(command, {.cb = sizeof(STARTUPINFOA),
                                 .dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW,
                                 .wShowWindow = SW_HIDE,
                                 .hStdInput = noInput.get(),
                                 .hStdOutput = output.writer.get(),
                                 .hStdError = errorHandle});
  if (!child) return {};

  // A pipe ends when its last writer closes it, so we must not be one.
  output.writer.reset();
  errors.writer.reset();
  Capture capture(command, child.get());
  std::thread watch(&Capture::Watch, &capture);
  std::thread errorPump;
  // With one thread reading the pipes in turn, the child could fill the other pipe and block for
  // ever. The two sinks may therefore run at the same time.
  if (command.errors) errorPump = std::thread(&Capture::Pump, &capture, errors.reader.get(), std::cref(command.errors));
  capture.Pump(output.reader.get(), command.output);
  // The child may close its output and run on; the watch still holds it to the time limit.
  WaitForSingleObject(child.get(), INFINITE);
  watch.join();
  if (errorPump.joinable()) errorPump.join();
  return child;
}

}  // namespace

std::optional<uint32_t> Run(const Command& command) {
  const Handle child = command.output ? StartCaptured(command) : Start(command, {.cb = sizeof(STARTUPINFOA)});
  if (!child) return std::nullopt;
  WaitForSingleObject(child.get(), INFINITE);
  DWORD exitCode;
  if (!GetExitCodeProcess(child.get(), &exitCode)) return std::nullopt;
  return exitCode;
}

std::string QuoteArgument(std::string_view argument) {
  if (!argument.empty() && argument.find_first_of(" \t\"") == argument.npos) return std::string(argument);
  // Backslashes are doubled only where a quote follows them.
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (const char c : argument) {
    // Doubles the backslashes already copied and adds one for the quote itself: one backslash and
    // a quote become three backslashes and a quote.
    if (c == '"') quoted.append(backslashes + 1, '\\');
    backslashes = c == '\\' ? backslashes + 1 : 0;
    quoted += c;
  }
  return quoted.append(backslashes, '\\') + '"';
}

std::optional<std::string> EnvironmentVariable(const std::string& name) {
  // Asked without a buffer, the call counts the final zero too, so a variable set to an empty text
  // gives 1, not 0.
  if (GetEnvironmentVariableA(name.c_str(), nullptr, 0) == 0) return std::nullopt;
  return SystemText([&](char* buffer, DWORD size) { return GetEnvironmentVariableA(name.c_str(), buffer, size); });
}

std::string ProgramPath() {
  return SystemText([](char* buffer, DWORD size) { return GetModuleFileNameA(nullptr, buffer, size); });
}

std::string CurrentFolder() {
  return SystemText([](char* buffer, DWORD size) { return GetCurrentDirectoryA(size, buffer); });
}

std::string FullPath(const std::string& path) {
  return SystemText([&](char* buffer, DWORD size) { return GetFullPathNameA(path.c_str(), size, buffer, nullptr); });
}

}  // namespace base
