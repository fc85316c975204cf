/*
 * Decides whether a command can be started directly or needs the command interpreter, and writes
 * the interpreter's command line.
 */
#include "buildtools/make/shell.h"

#include <algorithm>
#include <array>

#include "base/ascii.h"

namespace kmake {
namespace {

// In lower case, as NeedsShell looks up the lowered first word.
constexpr std::array<std::string_view, 35> kInterpreterCommands = {
    "assoc",  "break", "call", "cd",    "chdir", "cls",    "color", "copy",  "date",  "del",  "dir",   "echo",
    "erase",  "exit",  "for",  "ftype", "goto",  "if",     "md",    "mkdir", "move",  "path", "pause", "popd",
    "prompt", "pushd", "rd",   "rem",   "ren",   "rename", "rmdir", "set",   "shift", "type", "ver"};

}  // namespace

bool NeedsShell(std::string_view command) {
  command = base::TrimLeft(command);
  // Checked ahead of quotes, since the interpreter replaces variables inside them too.
  if (base::Contains(command, "%")) return true;
  bool quoted = false;
  for (const char c : command) {
    if (c == '"') quoted = !quoted;
    if (!quoted && std::string_view("<>|&^").find(c) != std::string_view::npos) return true;
  }
  if (!command.empty() && command[0] == '"') return false;
  const std::string first = base::ToLower(command.substr(0, command.find_first_of(" \t")));
  return std::find(kInterpreterCommands.begin(), kInterpreterCommands.end(), first) != kInterpreterCommands.end();
}

std::string ShellCommandLine(std::string_view interpreter, std::string_view command) {
  // With /s the interpreter strips just the outer quotes, so those within the command survive.
  return base::Concat("\"", interpreter, "\" /d /s /c \"", command, "\"");
}

}  // namespace kmake
