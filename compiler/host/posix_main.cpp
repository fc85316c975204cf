// The compiler built natively, for tests and benchmarks. It writes the same files as kova.exe.

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/ascii.h"
#include "base/file.h"
#include "compiler/driver/compiler_main.h"

namespace kova {
namespace {

std::string NativePath(std::string path) {
  std::ranges::replace(path, '\\', '/');
  return path;
}

// Runs in the child process, whose standard output and standard error are to be the pipes.
[[noreturn]] void BecomeM4(std::vector<std::string> arguments, const std::string& folder, int output, int errors) {
  // By convention a program's first argument is its own name.
  arguments.insert(arguments.begin(), "m4");
  // The one word more than there are arguments stays null and ends the list for execvp: two
  // arguments and "m4" make four words. The words point into the strings, which must stay
  // unchanged until the call.
  std::vector<char*> words(arguments.size() + 1);
  std::ranges::transform(arguments, words.begin(), [](std::string& argument) { return argument.data(); });
  dup2(output, STDOUT_FILENO);
  dup2(errors, STDERR_FILENO);
  // execvp returns only on failure, so the lines below serve both a folder that cannot be entered
  // and an m4 that cannot be started. The message goes into the error pipe and so reaches the
  // parent's result.
  if (chdir(folder.c_str()) == 0) execvp(words[0], words.data());
  std::perror("m4");
  // Not exit, which would run the parent's exit handlers and flush its copied output buffers in
  // the child too.
  _exit(EXIT_FAILURE);
}

// Both pipes at once, so that neither can fill while the other is read. False when the time is up.
bool ReadBoth(int output, int errors, Host::M4Result& result, std::chrono::steady_clock::time_point deadline) {
  pollfd ends[] = {{output, POLLIN, 0}, {errors, POLLIN, 0}};
  std::string* texts[] = {&result.output, &result.errors};
  for (int open = 2; open > 0;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The time left is worked out anew each round, so steady output cannot stretch the limit. It
    // is tested before the call because poll takes a negative time as no limit at all.
    if (left.count() <= 0 || poll(ends, 2, static_cast<int>(left.count())) <= 0) return false;
    for (int i = 0; i < 2; ++i) {
      // Any event counts, not just POLLIN: a pipe whose writer has gone may report only POLLHUP,
      // and read must then be called to find the end.
      if (ends[i].fd < 0 || ends[i].revents == 0) continue;
      char block[4096];
      const ssize_t count = read(ends[i].fd, block, sizeof block);
      if (count > 0) {
        texts[i]->append(block, count);
      } else {
        // poll passes over a negative descriptor, so a finished pipe no longer wakes the loop
        // while the other is still open. The descriptor itself is closed by the caller.
        ends[i].fd = -1;
        --open;
      }
    }
  }
  return true;
}

// Serves the compiler's requests with POSIX calls and the standard library. File paths may come
// with either slash, as each goes through NativePath first. The only state kept between calls is
// the outcome of the last ReadFile.
class PosixHost final : public Host {
 public:
  void Print(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stdout); }

  std::optional<std::string> ReadLine(std::string_view prompt) override {
    Print(prompt);
    std::fflush(stdout);
    std::string line;
    for (int c; (c = std::getchar()) != '\n'; line += static_cast<char>(c)) {
      // A last line without a newline is still given; the end of input is reported only when
      // nothing was read before it. An empty line gives an empty text instead.
      if (c == EOF) return line.empty() ? std::nullopt : std::optional(line);
    }
    return line;
  }

  void Alert(std::string_view message) override { Print(base::Concat(message, '\n')); }

  std::optional<std::string> ReadFile(const std::string& path) override {
    // Cleared so that an older error is not taken for this one. If the read fails and sets no
    // number, EIO stands in. ENOENT, which is 2, is kept as 2 << 16 = 131072.
    errno = 0;
    std::optional<std::string> text = base::ReadWholeFile(NativePath(path));
    // Like a system error of the run-time: the number above the low 16 bits, the system's own words.
    failure_ = text ? Failure() : Failure{(errno == 0 ? EIO : errno) << 16, std::strerror(errno == 0 ? EIO : errno)};
    return text;
  }
  Failure LastFailure() override { return failure_; }
  bool WriteFile(const std::string& path, std::string_view bytes) override {
    return base::WriteWholeFile(NativePath(path), bytes);
  }
  void RemoveFile(const std::string& path) override { unlink(NativePath(path).c_str()); }
  bool IsFile(const std::string& path) override { return base::IsFile(NativePath(path)); }
  bool IsFolder(const std::string& path) override { return base::IsFolder(NativePath(path)); }
  std::string AbsolutePath(const std::string& path) override { return std::filesystem::absolute(NativePath(path)); }

  // Here "/lib" is an option, but "/home/me/x.k" is a path.
  bool IsOption(std::string_view argument) override {
    // The search starts after the leading slash, so a file directly under the root needs a dot to
    // count as a path: "/x.k" is one, "/x" is an option.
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
    // If the link cannot be read, the path is empty and nothing is thrown.
    return std::filesystem::read_symlink("/proc/self/exe", ignored);
  }
  uint32_t Milliseconds() override {
    // Cut to 32 bits, the count starts again from 0 after about 49.7 days, so only differences
    // between two readings mean anything.
    return std::chrono::steady_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
  }
  std::string KstVersion() override { return "not loaded"; }
  std::string KxlVersion() override { return "not loaded"; }

  M4Result RunM4(const std::vector<std::string>& arguments, const std::string& folder) override {
    constexpr auto kTimeLimit = std::chrono::seconds(60);
    std::fflush(stdout);
    int output[2], errors[2];
    if (pipe(output) != 0) return {};
    if (pipe(errors) != 0) {
      close(output[0]);
      close(output[1]);
      return {};
    }
    const pid_t child = fork();
    if (child == 0) BecomeM4(arguments, folder, output[1], errors[1]);
    // The parent must give up its own copies of the write ends, or read would never see the end of
    // either pipe.
    close(output[1]);
    close(errors[1]);

    M4Result result;
    // A failed fork gives -1, hence the tests of child here and below: kill and waitpid would take
    // -1 to mean many processes, not one.
    const bool ended =
        child > 0 && ReadBoth(output[0], errors[0], result, std::chrono::steady_clock::now() + kTimeLimit);
    if (!ended && child > 0) {
      kill(child, SIGKILL);
      result.errors += "m4: ERROR: stopped after 60 seconds; does a macro call itself without end?\n";
    }
    close(output[0]);
    close(errors[0]);
    int status = 0;
    // Waiting comes after the reading, since a child blocked on a full pipe would never end. It
    // also clears away a child that was killed.
    const bool reaped = child > 0 && waitpid(child, &status, 0) == child;
    // A status of 0 means a normal exit with code 0; death by a signal gives another value.
    result.succeeded = ended && reaped && status == 0;
    return result;
  }

  // The optimiser is a Windows library.
  void Optimize(const std::string&, const std::string&, const std::vector<std::string>&) override {}

 private:
  Failure failure_;
};

}  // namespace
}  // namespace kova

int main(int count, char** arguments) {
  kova::PosixHost host;
  // A shell sees only the low byte, which must not make 256 errors look like none.
  return std::min(kova::CompilerMain(host, {arguments + 1, arguments + count}), 255);
}
