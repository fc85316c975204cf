// The texts that pass between the editor and the toolchain: command lines, the debug makefile, the tools' output.

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/text/compile_flags.h"

namespace quade {

// In double quotes if it holds a blank and has none yet.
std::string QuotedIfNeeded(std::string_view path);

// The program and its quoted file argument.
std::string ToolCommandLine(std::string_view program, std::string_view file);
std::string CompileCommandLine(std::string_view compiler, std::string_view source, const CompileFlags& flags, bool log);
std::string MakeCommandLine(std::string_view make, std::string_view makefile, const CompileFlags& flags);

// The makefile with the linker's debug options added to its first LDFLAGS line.
std::string DebugMakefile(std::string_view makefile, const CompileFlags& flags);

// The lines that are worth showing: without zero bytes and indentation, and not empty.
std::vector<std::string> ConsoleLines(std::string_view output);

// What the compiler writes into the listing ahead of a source line's code. Lines count from 1.
std::string SourceLineMark(int line);

}  // namespace quade
