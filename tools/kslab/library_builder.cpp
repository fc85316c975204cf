// The steps of one kslab run, each printing what it did. Every stop prints why and ends with exit code 1; files
// written up to then stay, but nothing is installed unless the compile, the assembly and the library all worked.

#include "tools/kslab/library_builder.h"

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "base/ascii.h"
#include "base/file.h"
#include "base/path.h"
#include "base/process.h"
#include "support/kio/imports.h"
#include "tools/kslab/batch_file.h"
#include "tools/kslab/listing_split.h"

namespace kslab {
namespace {

// Flushed at once, so that our lines keep their place among those of the programs we start.
void Say(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Prints why the run stops; always false, for the step to return.
bool Stop(std::string_view message) {
  Say(message);
  return false;
}

std::string WithBackslash(std::string folder) {
  if (!folder.empty() && !base::IsPathSeparator(folder.back())) folder += '\\';
  return folder;
}

bool CanRead(const std::string& path) { return base::IsFile(path) && std::ifstream(path, std::ios::binary).good(); }

// Puts `front` ahead of what the variable held, for ourselves and for the programs we start.
void Prepend(const std::string& variable, const std::string& front) {
  const std::optional<std::string> old = base::EnvironmentVariable(variable);
  SetEnvironmentVariableA(variable.c_str(), (front + ";" + old.value_or("")).c_str());
}

// Runs a command line with our own standard streams. Its exit code; nothing when it did not start.
std::optional<uint32_t> Shell(const std::string& line) { return base::Run({.line = line, .folder = {}, .output = {}}); }

std::string SystemCommandProcessor() {
  char folder[MAX_PATH];
  const UINT length = GetSystemDirectoryA(folder, sizeof folder);
  return length > 0 && length < sizeof folder ? base::JoinPath(std::string_view(folder, length), "cmd.exe")
                                              : std::string("cmd");
}

void EmptyFolder(const std::string& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error)) std::filesystem::remove(entry.path(), error);
  }
}

// One run's facts, gathered as the steps go. A step that returns false has printed why it stopped.
struct Run {
  std::string source;      // as typed
  bool isListing = false;  // an assembly file, split as it stands
  std::string install;     // ends in "\"
  std::string folder;      // the source's, absolute, ends in "\"
  std::string name;        // the source's file name without its extension
  std::string listing;
  std::string staticFolder;  // ends in "\"
};

bool CheckSource(Run& run) {
  const size_t dot = run.source.rfind('.');
  if (dot == std::string::npos) return Stop("Unable to find file extension.");
  const std::string extension = base::ToLower(run.source.substr(dot + 1));
  if (extension != "k" && extension != "kl" && extension != "kvr" && extension != "asm")
    return Stop("kslab error. " + run.source + " is not an Kova file.");
  // Told apart without regard to case, so that an assembly file is never compiled, nor its listing removed.
  run.isListing = extension == "asm";

  Say("Verifying that " + run.source + " exists.");
  if (!CanRead(run.source)) return Stop("kslab error. " + run.source + " file not found.");
  Say("File found.");
  const std::string fullPath = base::FullPath(run.source);
  run.folder = WithBackslash(std::string(base::FolderOf(fullPath)));
  run.name = std::string(base::StemOf(fullPath));
  run.listing = run.isListing ? run.source : run.folder + run.name + ".asm";
  run.staticFolder = run.folder + "static\\";
  return true;
}

// The install's tools come first on our PATH, so that the compiler and the batch file find them.
bool SetUpEnvironment(Run& run) {
  const std::optional<std::string> kvrDir = base::EnvironmentVariable("KVRDIR");
  if (!kvrDir || kvrDir->empty() || !base::IsFolder(*kvrDir)) return Stop("kslab error. Not a valid path.");
  run.install = WithBackslash(*kvrDir);
  Prepend("PATH", run.install + "bin");
  Prepend("LIB", run.install + "lib");
  Prepend("INCLUDE", run.install + "include");
  SetEnvironmentVariableA("KVRDIR", kvrDir->c_str());
  kio::dll::KioSetConsoleBufferSize(kio::dll::KioGetStdOut(), 0, 1000);
  return true;
}

bool Compile(const Run& run, bool m4) {
  Say("Compiling " + run.source);
  // A listing left by an earlier compile must not pass for this one's.
  std::error_code error;
  std::filesystem::remove(run.listing, error);
  std::string command = "kova -lib -nodllmain -conoff -mak -rcf -bat " + base::QuoteArgument(run.source);
  if (m4) command += " -m4";
  const std::optional<uint32_t> errors = Shell(command);
  if (!errors || *errors != 0 || !CanRead(run.listing)) return Stop("Kova compile error. " + run.source);
  Say("Compilation complete.");
  return true;
}

// An empty static folder with the declaration file in it.
bool PrepareStaticFolder(const Run& run) {
  if (base::IsFolder(run.staticFolder)) {
    Say("Static folder already exists.");
  } else {
    if (!CreateDirectoryA(run.staticFolder.c_str(), nullptr))
      return Stop("Unable to create \\static folder. " + run.staticFolder);
    Say("Created \\static folder.");
  }
  EmptyFolder(run.staticFolder);

  const std::string declarations = run.folder + run.name + ".dec";
  const std::optional<std::string> text = base::ReadWholeFile(declarations);
  if (!text) return Stop("Declaration file not found. " + declarations);
  const std::string copy = run.staticFolder + run.name + "_s.dec";
  if (!base::WriteWholeFile(copy, *text)) return Stop("Unable to copy the declaration file to " + copy);
  Say("Declaration file copied to \\static folder.");
  return true;
}

// Writes the pieces of the listing and the batch file that assembles them, and gives the batch file's path.
std::optional<std::string> WritePieces(const Run& run) {
  const std::optional<std::string> text = base::ReadWholeFile(run.listing);
  if (!text || base::Trim(*text).empty()) {
    Say("Unable to load library assembly file " + run.listing);
    return std::nullopt;
  }
  Say("Loaded file " + run.listing);

  const SplitListing split = Split(*text, run.name);
  const auto write = [&](const std::string& stem, std::string_view bytes, std::string_view failure) {
    const std::string path = run.staticFolder + stem + ".asm";
    const bool written = base::WriteWholeFile(path, bytes);
    Say((written ? "Opening file " : std::string(failure)) + path);
    return written;
  };
  if (!write(run.name + "_s", split.shared, "Unable to create file ")) return std::nullopt;
  BatchPlan plan{.name = run.name, .staticFolder = run.staticFolder, .install = run.install, .pieceStems = {}};
  for (const Piece& piece : split.pieces) {
    if (!write(piece.stem, piece.text, "Unable to create ")) return std::nullopt;
    plan.pieceStems.push_back(piece.stem);
  }

  const std::string batchPath = run.staticFolder + "kslab.bat";
  if (!base::WriteWholeFile(batchPath, BatchFile(plan))) {
    Say("Unable to open kslab.bat file. " + batchPath);
    return std::nullopt;
  }
  Say("Opened kslab.bat file.");
  return batchPath;
}

}  // namespace

int BuildStaticLibrary(const std::vector<std::string>& arguments) {
  Say("");
  if (arguments.empty()) {
    Say("> Usage: kslab filename.k");
    return 1;
  }
  Run run{.source = arguments[0]};
  const bool m4 = arguments.size() == 2 && base::Contains(arguments[1], "m4");
  if (!CheckSource(run) || !SetUpEnvironment(run)) return 1;
  if (!run.isListing && !Compile(run, m4)) return 1;
  if (!PrepareStaticFolder(run)) return 1;
  const std::optional<std::string> batchPath = WritePieces(run);
  if (!batchPath) return 1;
  // cmd takes the text after /s /c as it stands once the outer quotes are gone. Unlike the lines of a batch
  // file, a command line keeps "%%" as it is, so the path goes in unchanged. The system's own cmd is named in
  // full, since the current folder is searched before PATH.
  const std::optional<uint32_t> outcome =
      Shell(base::QuoteArgument(SystemCommandProcessor()) + " /s /c \"\"" + *batchPath + "\"\"");
  Say("kslab done.");
  return outcome && *outcome == 0 ? 0 : 1;
}

}  // namespace kslab
