// kova.exe. Like every Kova program it runs on kvr and kxl.

#include <windows.h>

#include "base/ascii.h"
#include "base/file.h"
#include "base/process.h"
#include "compiler/driver/compiler_main.h"
#include "kxl/core/arguments.h"
#include "kxl/imports.h"
#include "runtime/imports.h"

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

  std::optional<std::string> ReadFile(const std::string& path) override {
    std::optional<std::string> text = base::ReadWholeFile(path);
    lastError_ = text ? 0 : GetLastError();
    return text;
  }
  // The run-time's number and words for the system's error.
  Failure LastFailure() override {
    if (lastError_ == 0) return {};
    int32_t number = 0;
    kvr::dll::KstSystemErrorToError(static_cast<int32_t>(lastError_), number);
    kvr::String name;
    kvr::dll::KstErrorNumberToName(number, name);
    return {number, std::string(name.view())};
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
  std::string KxlVersion() override { return std::string(kxl::dll::KxlVersion().view()); }

  M4Result RunM4(const std::vector<std::string>& arguments, const std::string& folder) override {
    // A macro that calls itself at the end of its own text loops for ever in m4, below any nesting limit.
    constexpr uint32_t kTimeLimit = 60'000;
    constexpr size_t kOutputLimit = 128 << 20;
    M4Result result;
    base::Command command = {.line = base::QuoteArgument(M4Program()),
                             .folder = folder,
                             .output = [&](std::string_view bytes) { result.output += bytes; },
                             .errors = [&](std::string_view bytes) { result.errors += bytes; },
                             .timeLimit = kTimeLimit,
                             .outputLimit = kOutputLimit};
    for (const std::string& argument : arguments) command.line += ' ' + base::QuoteArgument(argument);
    const std::optional<uint32_t> exitCode = base::Run(command);
    if (!exitCode) result.errors += "m4: cannot be started\n";
    if (exitCode == base::kStopped) {
      result.errors +=
          base::Concat("m4: ERROR: stopped after ", std::to_string(kTimeLimit / 1000), " seconds or ",
                       std::to_string(kOutputLimit >> 20), " MB of output; does a macro call itself without end?\n");
    }
    result.succeeded = exitCode == 0u;
    return result;
  }

  // KstCall looks for the library by the path it is given, so only the install's own file can be loaded.
  void Optimize(const std::string& library, const std::string& asmPath,
                const std::vector<std::string>& lines) override {
    const kvr::String name(asmPath);
    const kvr::StringArray listing = kvr::StringArray::From(lines);
    kvr::Array<uint32_t> arguments(3);
    arguments[0] = reinterpret_cast<uintptr_t>(name.data());
    arguments[1] = reinterpret_cast<uintptr_t>(listing.data());
    kxl::dll::KstCall("KOptimize", library, arguments);
  }

 private:
  DWORD lastError_ = 0;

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
