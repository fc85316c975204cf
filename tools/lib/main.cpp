// lib ARGUMENTS: makes a library by running link.exe in its library mode, as "lib -lib ARGUMENTS", and ends with
// the linker's exit code. The linker beside this program is preferred to one on the PATH.

#include <windows.h>

#include <cstdio>
#include <new>
#include <optional>
#include <string>

#include "base/path.h"
#include "base/process.h"

namespace {

// The linker's exit code, or nothing when it cannot be started. The command line keeps our own argument 0.
std::optional<DWORD> RunLinker(const std::string& program, std::string commandLine) {
  STARTUPINFOA startup = {.cb = sizeof startup};
  PROCESS_INFORMATION child;
  if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &child))
    return std::nullopt;
  CloseHandle(child.hThread);
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD exitCode = 1;
  GetExitCodeProcess(child.hProcess, &exitCode);
  CloseHandle(child.hProcess);
  return exitCode;
}

// Only the folders of PATH are searched: not the current folder, where a stray link.exe would run in its place.
std::optional<std::string> LinkerOnPath() {
  const std::optional<std::string> path = base::EnvironmentVariable("PATH");
  if (!path || path->empty()) return std::nullopt;
  char found[MAX_PATH];
  const DWORD length = SearchPathA(path->c_str(), "link.exe", nullptr, MAX_PATH, found, nullptr);
  return length > 0 && length < MAX_PATH ? std::optional<std::string>(found) : std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  const char* self = argc > 0 ? argv[0] : "lib";
  std::string commandLine;
  try {
    // Each argument is quoted again as needed, so that one with a blank arrives as one argument.
    commandLine = base::QuoteArgument(self) + " -lib";
    for (int index = 1; index < argc; ++index) commandLine += " " + base::QuoteArgument(argv[index]);
  } catch (const std::bad_alloc&) {
    printf("%s : error : out of memory\n", self);
    return 1;
  }

  const std::string beside = base::JoinPath(base::FolderOf(base::ProgramPath()), "link.exe");
  std::optional<DWORD> exitCode = RunLinker(beside, commandLine);
  if (!exitCode) {
    if (const std::optional<std::string> onPath = LinkerOnPath()) exitCode = RunLinker(*onPath, commandLine);
  }
  if (!exitCode) {
    printf("%s : error : cannot execute link.exe\n", self);
    return 1;
  }
  return static_cast<int>(*exitCode);
}
