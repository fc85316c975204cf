// How a command reaches the system: started directly, or through the command interpreter when it needs one.

#pragma once

#include <string>
#include <string_view>

namespace kmake {

// Whether the command is one of the interpreter's own (del, if, echo, ...) or uses its redirections, pipes,
// command separators or variables. Anything else is started directly, which is quicker and keeps its quotes intact.
bool NeedsShell(std::string_view command);

// The command line that has the interpreter at `interpreter` run the command and answer with its exit code.
// The interpreter removes exactly the outer pair of quotes, so the command's own quotes reach it unchanged.
std::string ShellCommandLine(std::string_view interpreter, std::string_view command);

}  // namespace kmake
