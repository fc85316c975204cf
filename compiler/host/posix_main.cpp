// The compiler built natively, for tests and benchmarks. It writes the same files as kova.exe.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "base/ascii.h"
#include "base/file.h"
#include "compiler/driver/compiler_main.h"
#include "runtime/core/error_number.h"

namespace kova {
namespace {

std::string NativePath(std::string path) {
  std::ranges::replace(path, '\\', '/');
  return path;
}

// Runs in the child process, whose standard output is to be the pipe.
[[noreturn]] void BecomeM4(std::vector<std::string> arguments, const std::string& folder, int pipe) {
  arguments.insert(arguments.begin(), "m4");
  std::vector<char*> words(arguments.size() + 1);
  std::ranges::transform(arguments, words.begin(), [](std::string& argument) { return argument.data(); });
  dup2(STDOUT_FILENO, STDERR_FILENO);
  dup2(pipe, STDOUT_FILENO);
  if (chdir(folder.c_str()) == 0) execvp(words[0], words.data());
  std::perror("m4");
  _exit(EXIT_FAILURE);
}

class PosixHost final : public Host {
 public:
  void Print(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stdout); }

  std::optional<std::string> ReadLine(std::string_view prompt) override {
    Print(prompt);
    std::fflush(stdout);
    std::string line;
    for (int c; (c = std::getchar()) != '\n'; line += static_cast<char>(c)) {
      if (c == EOF) return line.empty() ? std::nullopt : std::optional(line);
    }
    return line;
  }

  void Alert(std::string_view message) override { Print(base::Concat(message, '\n')); }

  std::optional<std::string> ReadFile(const std::string& path) override {
    return base::ReadWholeFile(NativePath(path));
  }
  Failure LastFailure() override { return {kvr::ErrorNumber("File", "Nonexistent"), "File Nonexistent"}; }
  bool WriteFile(const std::string& path, std::string_view bytes) override {
    return base::WriteWholeFile(NativePath(path), bytes);
  }
  void RemoveFile(const std::string& path) override { unlink(NativePath(path).c_str()); }
  bool IsFile(const std::string& path) override { return base::IsFile(NativePath(path)); }
  bool IsFolder(const std::string& path) override { return base::IsFolder(NativePath(path)); }
  std::string AbsolutePath(const std::string& path) override { return std::filesystem::absolute(NativePath(path)); }

  // Here "/lib" is an option, but "/home/me/x.k" is a path.
  bool IsOption(std::string_view argument) override {
    return argument.starts_with('-') || (argument.starts_with('/') && argument.find_first_of("/.", 1) == argument.npos);
  }

  std::string Variable(const std::string& name) override {
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
  }
  void SetVariable(const std::string& name, const std::string& value) override {
    setenv(name.c_str(), value.c_str(), 1);
  }
  std::string ProgramPath() override {
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored);
  }
  uint32_t Milliseconds() override {
    return std::chrono::steady_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
  }
  std::string KstVersion() override { return "not loaded"; }
  std::string KxlVersion() override { return "not loaded"; }

  M4Result RunM4(const std::vector<std::string>& arguments, const std::string& folder) override {
    std::fflush(stdout);
    int ends[2];
    if (pipe(ends) != 0) return {};
    const pid_t child = fork();
    if (child == 0) BecomeM4(arguments, folder, ends[1]);
    close(ends[1]);

    M4Result result;
    char block[4096];
    for (ssize_t count; (count = read(ends[0], block, sizeof block)) > 0;) result.output.append(block, count);
    close(ends[0]);
    int status = 0;
    result.succeeded = child > 0 && waitpid(child, &status, 0) == child && status == 0;
    return result;
  }

  // The optimiser is a Windows library.
  void Optimize(const std::string&, const std::vector<std::string>&) override {}
};

}  // namespace
}  // namespace kova

int main(int count, char** arguments) {
  kova::PosixHost host;
  // A shell sees only the low byte, which must not make 256 errors look like none.
  return std::min(kova::CompilerMain(host, {arguments + 1, arguments + count}), 255);
}
