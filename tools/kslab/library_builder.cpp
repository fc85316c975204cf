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

int Stop(std::string_view message) {
  Say(message);
  return 1;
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

void EmptyFolder(const std::string& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error)) std::filesystem::remove(entry.path(), error);
  }
}

struct Source {
  std::string path;    // as typed
  std::string folder;  // absolute, ends in "\"
  std::string name;    // the file name without its extension
  bool isListing;      // an assembly file, split as it stands
};

}  // namespace

int BuildStaticLibrary(const std::vector<std::string>& arguments) {
  Say("");
  if (arguments.empty()) return Stop("> Usage: kslab filename.k");
  Source source{.path = arguments[0], .folder = {}, .name = {}, .isListing = false};
  const size_t dot = source.path.rfind('.');
  if (dot == std::string::npos) return Stop("Unable to find file extension.");
  const std::string extension = base::ToLower(source.path.substr(dot + 1));
  if (extension != "k" && extension != "kl" && extension != "kvr" && extension != "asm")
    return Stop("kslab error. " + source.path + " is not an Kova file.");
  // Told apart without regard to case, so that an assembly file is never compiled, nor its listing removed.
  source.isListing = extension == "asm";

  Say("Verifying that " + source.path + " exists.");
  if (!CanRead(source.path)) return Stop("kslab error. " + source.path + " file not found.");
  Say("File found.");

  const bool m4 = arguments.size() == 2 && base::Contains(arguments[1], "m4");
  const std::optional<std::string> kvrDir = base::EnvironmentVariable("KVRDIR");
  if (!kvrDir || kvrDir->empty() || !base::IsFolder(*kvrDir)) return Stop("kslab error. Not a valid path.");
  const std::string install = WithBackslash(*kvrDir);
  Prepend("PATH", install + "bin");
  Prepend("LIB", install + "lib");
  Prepend("INCLUDE", install + "include");
  SetEnvironmentVariableA("KVRDIR", kvrDir->c_str());
  kio::dll::KioSetConsoleBufferSize(kio::dll::KioGetStdOut(), 0, 1000);

  const std::string fullPath = base::FullPath(source.path);
  source.folder = WithBackslash(std::string(base::FolderOf(fullPath)));
  source.name = std::string(base::StemOf(fullPath));
  const std::string listing = source.isListing ? source.path : source.folder + source.name + ".asm";
  if (!source.isListing) {
    Say("Compiling " + source.path);
    // A listing left by an earlier compile must not pass for this one's.
    std::error_code error;
    std::filesystem::remove(listing, error);
    std::string command = "kova -lib -nodllmain -conoff -mak -rcf -bat " + base::QuoteArgument(source.path);
    if (m4) command += " -m4";
    const std::optional<uint32_t> errors = Shell(command);
    if (!errors || *errors != 0 || !CanRead(listing)) return Stop("Kova compile error.");
    Say("Compilation complete.");
  }

  const std::string staticFolder = source.folder + "static\\";
  if (base::IsFolder(staticFolder)) {
    Say("Static folder already exists.");
  } else {
    if (!CreateDirectoryA(staticFolder.c_str(), nullptr)) return Stop("Unable to create \\static folder.");
    Say("Created \\static folder.");
  }
  EmptyFolder(staticFolder);

  const std::string declarations = source.folder + source.name + ".dec";
  if (!CanRead(declarations)) return Stop("Declaration file not found.");
  if (!CopyFileA(declarations.c_str(), (staticFolder + source.name + "_s.dec").c_str(), FALSE))
    return Stop("Unable to copy the declaration file to \\static folder.");
  Say("Declaration file copied to \\static folder.");

  const std::string batchPath = staticFolder + "kslab.bat";
  std::ofstream batch(batchPath, std::ios::binary | std::ios::trunc);
  if (!batch) return Stop("Unable to open kslab.bat file.");
  Say("Opened kslab.bat file.");

  const std::optional<std::string> text = base::ReadWholeFile(listing);
  if (!text || base::Trim(*text).empty()) return Stop("Unable to load library assembly file " + listing);
  Say("Loaded file " + listing);

  const SplitListing split = Split(*text, source.name);
  const auto writePiece = [&](const std::string& stem, std::string_view bytes, std::string_view failure) {
    const std::string path = staticFolder + stem + ".asm";
    const bool written = base::WriteWholeFile(path, bytes);
    Say((written ? "Opening file " : std::string(failure)) + path);
    return written;
  };
  if (!writePiece(source.name + "_s", split.shared, "Unable to create file ")) return 1;
  BatchPlan plan{.name = source.name, .staticFolder = staticFolder, .install = install, .pieceStems = {}};
  for (const Piece& piece : split.pieces) {
    if (!writePiece(piece.stem, piece.text, "Unable to create ")) return 1;
    plan.pieceStems.push_back(piece.stem);
  }

  batch << BatchFile(plan);
  batch.close();
  if (!batch) return Stop("Unable to write kslab.bat file.");
  // cmd takes the text after /s /c as it stands once the outer quotes are gone.
  const std::optional<uint32_t> outcome = Shell("cmd /s /c \"" + BatchQuoted(batchPath) + "\"");
  Say("kslab done.");
  return outcome && *outcome == 0 ? 0 : 1;
}

}  // namespace kslab
