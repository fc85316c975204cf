// kmake: makes the goals of a makefile, for the editor's Build commands and the batch file beside each program.
//
//   kmake [-f MAKEFILE] [GOAL...]
//
// The makefile's folder becomes the working folder, so that a build writes its files beside the makefile wherever
// it was started. The exit code is 0, or 2 after a fault or a failed command.

#include <windows.h>

#include <cstdio>

#include "base/ascii.h"
#include "base/file.h"
#include "base/handle.h"
#include "base/path.h"
#include "base/process.h"
#include "buildtools/make/make.h"
#include "buildtools/make/shell.h"

namespace {

void PrintLine(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// The command interpreter of the system folder: the batch file beside a program sets PATH to our bin folder alone.
std::string Interpreter() {
  char folder[MAX_PATH];
  const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  return base::JoinPath(std::string_view(folder, length < MAX_PATH ? length : 0), "cmd.exe");
}

class WindowsHost : public kmake::Host {
 public:
  std::optional<std::string> Environment(const std::string& name) override { return base::EnvironmentVariable(name); }

  bool Exists(const std::string& path) override { return base::IsFile(path) || base::IsFolder(path); }

  // The child writes to our own output and reads nothing: under the editor nobody could answer it.
  std::optional<uint32_t> Run(const std::string& command) override {
    std::string line = kmake::NeedsShell(command) ? kmake::ShellCommandLine(Interpreter(), command) : command;
    // Wine would start a longer line cut short instead of refusing it.
    if (line.size() >= kmake::kMaxCommandLength) return std::nullopt;
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    const base::Handle noInput(
        CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ, &inherited, OPEN_EXISTING, 0, nullptr));
    STARTUPINFOA startup = {.cb = sizeof startup,
                            .dwFlags = STARTF_USESTDHANDLES,
                            .hStdInput = noInput.get(),
                            .hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE),
                            .hStdError = GetStdHandle(STD_ERROR_HANDLE)};
    PROCESS_INFORMATION child;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child))
      return std::nullopt;
    CloseHandle(child.hThread);
    const base::Handle process(child.hProcess);
    WaitForSingleObject(process.get(), INFINITE);
    DWORD exitCode;
    if (!GetExitCodeProcess(process.get(), &exitCode)) return std::nullopt;
    return exitCode;
  }

  void Print(std::string_view line) override { PrintLine(line); }
};

int Usage(std::string_view problem) {
  PrintLine(base::Concat("kmake: ", problem));
  PrintLine("usage: kmake [-f MAKEFILE] [GOAL...]");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Under the editor nobody would see a box about a crashed command, and the build would wait for it forever.
  // The children inherit this.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  std::string path = "makefile";
  std::vector<std::string> goals;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-f") {
      if (++i == argc) return Usage("-f needs the name of a makefile");
      path = argv[i];
    } else if (argument.starts_with("-f")) {
      path = argument.substr(2);
    } else if (argument.starts_with("-")) {
      return Usage(base::Concat("there is no option ", argument));
    } else {
      goals.emplace_back(argument);
    }
  }

  path = base::FullPath(path);
  const std::optional<std::string> text = base::ReadWholeFile(path);
  if (!text) return Usage(base::Concat("cannot read the makefile ", path));
  const kmake::ParsedMakefile parsed = kmake::ParseMakefile(*text, path);
  if (parsed.fault) {
    PrintLine(parsed.fault->Message());
    return 2;
  }
  const std::string folder(base::FolderOf(path));
  if (!folder.empty() && !SetCurrentDirectoryA(folder.c_str()))
    return Usage(base::Concat("cannot work in the folder ", folder));

  WindowsHost host;
  return kmake::Make(parsed.makefile, goals, host);
}
