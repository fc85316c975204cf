// Making goals: expanding a makefile's references, and running the commands of each rule that a goal needs.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "buildtools/make/makefile.h"

namespace kmake {

// The system starts a command line shorter than this, which counts its closing zero. A longer command is a fault.
constexpr size_t kMaxCommandLength = 32767;

// Everything that making asks of the system, so that the same logic runs against a test's stand-in.
class Host {
 public:
  virtual ~Host() = default;
  virtual std::optional<std::string> Environment(const std::string& name) = 0;
  virtual bool Exists(const std::string& path) = 0;
  // The command's exit code, or nothing when it could not be started.
  virtual std::optional<uint32_t> Run(const std::string& command) = 0;
  virtual void Print(std::string_view line) = 0;
};

// Expands "$(NAME)", "${NAME}", "$$" and the functions below. A variable that the makefile does not assign is
// taken from the environment, and is empty when that has none either. A "$" before any other character stays.
//
//   $(if condition,then[,else])   then when the condition expands to more than blanks, else otherwise
//   $(exists name)                the name, when a file or folder of that name exists (quotes around it allowed)
//   $(findstring part,text)       the part, when the text holds it
struct Expansion {
  std::string text;
  std::string error;  // empty when the expansion worked
};
Expansion Expand(std::string_view text, const Makefile& makefile, Host& host);

// The words of an expanded list, split at blanks outside double quotes, the quotes removed.
std::vector<std::string> SplitWords(std::string_view text);

// Makes each goal in turn, or the default goal when there are none, and gives the exit code: 0, or 2 after the
// first fault or failed command, which is printed.
int Make(const Makefile& makefile, const std::vector<std::string>& goals, Host& host);

}  // namespace kmake
