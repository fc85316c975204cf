// kova.exe. Like every Kova program it runs on kvr and kxl.

#include <windows.h>

#include "base/ascii.h"
#include "base/file.h"
#include "base/process.h"
#include "compiler/driver/compiler_main.h"
#include "kxl/core/arguments.h"
#include "runtime/imports.h"
#ifdef KOVA_ASKS_KXL
#include "kxl/imports.h"
#endif

namespace kova {
namespace {

class WindowsHost final : public Host {
 public:
  void Print(std::string_view text) override {
    DWORD written;
    ::WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), text.size(), &written, nullptr);
  }

  std::optional<std::string> ReadLine(std::string_view prompt) override {
    Print(prompt);
    std::string line;
    char c;
    for (DWORD count; ::ReadFile(GetStdHandle(STD_INPUT_HANDLE), &c, 1, &count, nullptr) && count == 1; line += c) {
      if (c == '\n') return line;
    }
    return line.empty() ? std::nullopt : std::optional(line);
  }

  // A person who started the compiler from the desktop may never see its console.
  void Alert(std::string_view message) override {
    MessageBoxA(nullptr, std::string(message).c_str(), "Fatal Error", MB_OK | MB_ICONERROR);
  }

  std::optional<std::string> ReadFile(const std::string& path) override { return base::ReadWholeFile(path); }
  // A file that cannot be read is the run-time's "file nonexistent", in its own words.
  Failure LastFailure() override {
    constexpr int32_t kFileNonexistent = 0x328;
    kvr::String name;
    kvr::dll::KstErrorNumberToName(kFileNonexistent, name);
    return {kFileNonexistent, std::string(name.view())};
  }
  bool WriteFile(const std::string& path, std::string_view bytes) override { return base::WriteWholeFile(path, bytes); }
  void RemoveFile(const std::string& path) override { DeleteFileA(path.c_str()); }
  bool IsFile(const std::string& path) override { return base::IsFile(path); }
  bool IsFolder(const std::string& path) override { return base::IsFolder(path); }
  std::string AbsolutePath(const std::string& path) override { return base::FullPath(path); }

  std::string Variable(const std::string& name) override { return base::EnvironmentVariable(name).value_or(""); }
  void SetVariable(const std::string& name, const std::string& value) override {
    SetEnvironmentVariableA(name.c_str(), value.c_str());
  }
  std::string ProgramPath() override { return base::ProgramPath(); }
  uint32_t Milliseconds() override { return GetTickCount(); }
  std::string KstVersion() override { return std::string(kvr::dll::KstVersion().view()); }
  std::string KxlVersion() override {
#ifdef KOVA_ASKS_KXL
    return std::string(kxl::dll::KxlVersion().view());
#else
    return "";  // the extended library does not tell its version yet
#endif
  }

  M4Result RunM4(const std::vector<std::string>& arguments, const std::string& folder) override {
    M4Result result;
    base::Command command = {.line = base::QuoteArgument(M4Program()),
                             .folder = folder,
                             .output = [&](std::string_view bytes) { result.output += bytes; },
                             .captureErrors = false};
    for (const std::string& argument : arguments) command.line += ' ' + base::QuoteArgument(argument);
    const std::optional<uint32_t> exitCode = base::Run(command);
    if (!exitCode) Print("m4: cannot be started\n");
    result.succeeded = exitCode == 0u;
    return result;
  }

  void Optimize(const std::string&, const std::vector<std::string>&) override {}

 private:
  // The install's own m4 lies beside the compiler; another is taken from the search path.
  static std::string M4Program() {
    const std::string program = base::ProgramPath();
    const std::string beside = program.substr(0, program.find_last_of('\\') + 1) + "m4.exe";
    return base::IsFile(beside) ? beside : "m4";
  }
};

}  // namespace
}  // namespace kova

// The command line is split as every Kova program's is, not by the C library's rules for backslashes and quotes.
// A TAB ends it.
int main() {
  kova::WindowsHost host;
  std::string_view line = GetCommandLineA();
  line = line.substr(0, line.find('\t'));
  std::vector<std::string> arguments = kxl::SplitCommandLine(line);
  arguments.erase(arguments.begin());
  return kova::CompilerMain(host, arguments);
}
