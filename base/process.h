// Child processes and this process's own surroundings. Windows only.

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace base {

using OutputSink = std::function<void(std::string_view bytes)>;

struct Command {
  std::string line;    // the program, found by the system's search, and its arguments
  std::string folder;  // empty for our own current folder
  // With a sink the child runs hidden, reads no input, and the sink gets its standard output as it comes.
  // Without one it shares our standard streams.
  OutputSink output;
  bool captureErrors = true;  // whether standard error goes to the sink too, or to our own standard output
  OutputSink errors;          // with an output sink: takes standard error instead, apart from the output
  // With an output sink, a child still running after this many milliseconds, or writing more than this many bytes,
  // is ended with the exit code kStopped.
  uint32_t timeLimit = UINT32_MAX;
  size_t outputLimit = SIZE_MAX;
};

inline constexpr uint32_t kStopped = 0xC000013A;

// Runs the command to its end and gives its exit code. Nothing, with the system's last error, if it did not start.
std::optional<uint32_t> Run(const Command& command);

// The argument in the form from which a child's C run-time reads it back; unchanged where that needs no quotes.
std::string QuoteArgument(std::string_view argument);

std::optional<std::string> EnvironmentVariable(const std::string& name);
std::string ProgramPath();
std::string CurrentFolder();
std::string FullPath(const std::string& path);

}  // namespace base
