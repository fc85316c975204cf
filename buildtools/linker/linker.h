// The linker: objects, archives, import libraries and DLLs in; a program, a DLL with its import library, or an
// archive out. Two command lines share it. It reads and writes whole files and lists folders for wildcards; the
// environment (LIB, PATH, the system folder) reaches it only through Options::searchFolders.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace linker {

enum class Subsystem : uint16_t { Windows = 2, Console = 3 };

struct Options {
  bool library = false;  // make an archive of the inputs, or an import library from a module definition
  bool dll = false;
  bool go = false;  // the second command line: DLLs as inputs, the extra entry names
  std::string output;
  std::string entry;  // empty for the usual names
  Subsystem subsystem = Subsystem::Windows;
  std::vector<std::string> inputs;  // objects, archives, import libraries, DLLs, .res and .def files
  std::string definitionFile;
  std::vector<std::string> exports;  // named on the command line
  // Where inputs not found as given are looked for: LIB's folders, then PATH's, then the system folder.
  std::vector<std::string> searchFolders;
  uint32_t imageBase = 0;  // zero for the usual base of a program or a DLL
  uint32_t stackReserve = 0x1000000;
  uint32_t stackCommit = 0x10000;
};

struct Outcome {
  int exitCode = 0;
  std::vector<std::string> messages;  // one line each, for standard output
};

// The exit code for an input that cannot be opened, which build scripts test for.
constexpr int CannotOpenExitCode = 1104;

// Links, or in library mode archives. On failure nothing is left under the output's name.
Outcome Run(const Options& options);

struct ParsedCommandLine {
  Options options;
  std::vector<std::string> messages;  // warnings about switches that mean nothing here
  std::string error;                  // set when the line cannot be used
};

// The first command line: "/out:x.exe /subsystem:console /entry:start /dll /def:x.def files", switches in any case
// and with "/" or "-". A first argument "-lib", or a program started as "lib", archives instead.
ParsedCommandLine ParseLinkCommandLine(const std::vector<std::string>& arguments, bool startedAsLib);

// The second: "/fo x.exe /console /dll /entry start /debug coff @commands files". It links DLLs directly.
ParsedCommandLine ParseGoCommandLine(const std::vector<std::string>& arguments);

// Expands "*" and "?" in the last part of a path, in name order. A path without them stands as it is.
std::vector<std::string> ExpandWildcards(const std::string& pattern);
bool WildcardMatches(std::string_view pattern, std::string_view name);

}  // namespace linker
