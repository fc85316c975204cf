// Compile, Build and Execute: the toolchain's programs run on the active document, with their output in the
// console. Each command checks the document first and refuses with a message box; a run blocks the editor until
// the child's output ends.

#include <windows.h>
//
#include <shellapi.h>

#include <array>
#include <optional>

#include "base/ascii.h"
#include "base/file.h"
#include "base/path.h"
#include "base/process.h"
#include "editor/engine/state.h"
#include "editor/text/tool_text.h"

namespace quade::engine {
namespace {

using base::Concat;

constexpr char kFinished[] = "> Execution finished.";

struct RunResult {
  bool started;
  uint32_t exitCode;
  std::string output;
};

// Runs the command line with its standard output and error captured together.
RunResult RunAndCapture(const std::string& commandLine, const std::string& folder) {
  RunResult result{false, 0, {}};
  if (commandLine.empty()) return result;
  const std::optional<uint32_t> code =
      base::Run({commandLine, folder, [&](std::string_view bytes) { result.output.append(bytes); }, true});
  result.started = code.has_value();
  result.exitCode = code.value_or(0);
  return result;
}

bool IsUntitled(std::string_view path) {
  return path.find_first_of(":\\/") == path.npos && base::StartsWithIgnoringCase(path, "UNTITLED");
}

// The current folder while a command runs on an untitled document; the old one comes back when it ends.
class FolderKeeper {
 public:
  FolderKeeper() = default;
  FolderKeeper(const FolderKeeper&) = delete;
  FolderKeeper& operator=(const FolderKeeper&) = delete;
  ~FolderKeeper() {
    if (saved_) SetCurrentDirectoryA(saved_->c_str());
  }
  void Keep() { saved_ = base::CurrentFolder(); }

 private:
  std::optional<std::string> saved_;
};

// Writes the untitled document into the temporary folder; the path then names that file.
bool SaveUntitledToTemp(std::string& path) {
  std::array<char, MAX_PATH + 1> folder{};
  if (path.empty() || GetTempPathA(folder.size(), folder.data()) == 0) return false;
  SetCurrentDirectoryA(folder.data());
  const std::string full = Concat(folder.data(), path);
  const View view = ActiveView();
  const std::string text = view.Text();
  if (text.empty() || Disk().Replace(full, text) != 0) {
    Message(Concat("Error saving the file ", full, "\t "), " SaveFile", MB_ICONERROR);
    return false;
  }
  path = full;
  return true;
}

enum class Command { Compile, Build, BuildDebug, Execute, RunGobug };

constexpr std::string_view CaptionOf(Command command) {
  switch (command) {
    case Command::Compile:
      return " Compile";
    case Command::Build:
      return " Build";
    case Command::BuildDebug:
      return " Build Debug";
    case Command::RunGobug:
      return " Run Gobug";
    default:
      return " Execute";
  }
}

// The checks that every command makes of the active document. Nothing when one refused.
std::optional<std::string> CheckedDocument(Command command, FolderKeeper& folder) {
  const std::string_view caption = CaptionOf(command);
  std::string path = ActivePath();
  if (path.empty() || !ActiveView()) {
    Message(command == Command::BuildDebug ? "Can't retrieve the path of the file to build\t "
                                           : "Can't retrieve the path of the file to execute\t ",
            caption, MB_ICONINFORMATION);
    return std::nullopt;
  }
  if (IsUntitled(path)) {
    folder.Keep();
    if (!SaveUntitledToTemp(path)) {
      Message("Error saving untitled file\t ", caption, MB_ICONINFORMATION);
      return std::nullopt;
    }
  }
  const std::string extension = base::ToLower(base::ExtensionOf(path));
  const bool isSource = extension == ".k" || extension == ".kl" || extension == ".kvr";
  if (command == Command::Compile && !isSource) {
    Message("This is not an Kova program file\t ", caption, MB_ICONERROR);
    return std::nullopt;
  }
  if (command != Command::Compile && !isSource && extension != ".asm") {
    const bool builds = command == Command::Build || command == Command::BuildDebug;
    Message(
        builds ? "This is not an Kova program or assembly file.\t" : "This is not an Kova program or assembly file\t ",
        caption, MB_ICONERROR);
    return std::nullopt;
  }
  const std::string documentFolder(base::FolderOf(path));
  if (!documentFolder.empty()) SetCurrentDirectoryA(documentFolder.c_str());
  return path;
}

// Shows the command's output in the console, when the options want it, and its closing banner.
void ShowRun(const Options& options, const std::string& commandLine, const RunResult& run,
             std::string_view banner = kFinished) {
  if (options.compiler.DisplayResults == 1) {
    for (const std::string& line : ConsoleLines(run.output)) State().host.consoleAdd(line);
    if (!run.started) State().host.consoleAdd(Concat("> Could not start: ", commandLine));
    State().host.consoleAdd(banner);
  } else if (!run.started) {
    Message(Concat("Could not start ", commandLine, "\t "), " Kova", MB_ICONERROR);
  }
  if (options.compiler.BeepOnCompletion == 1) MessageBeep(MB_ICONEXCLAMATION);
  if (const View view = ActiveView()) SetFocus(view.window());
}

void AnnounceRun(const Options& options, const std::string& commandLine, std::string_view banner = "> Executing: ") {
  if (const View view = ActiveView()) InvalidateRect(view.window(), nullptr, TRUE);
  if (options.compiler.DisplayResults != 1) return;
  State().host.consoleClear();
  State().host.consoleShow();
  State().host.consoleAdd(Concat(banner, commandLine));
}

// An environment variable read and set at full length; the old values come back when the run ends. A variable
// that had no value keeps the new one.
class EnvironmentKeeper {
 public:
  EnvironmentKeeper(const EnvironmentKeeper&) = delete;
  EnvironmentKeeper& operator=(const EnvironmentKeeper&) = delete;
  EnvironmentKeeper() = default;
  ~EnvironmentKeeper() {
    for (const auto& [name, value] : saved_) {
      if (!value.empty()) SetEnvironmentVariableA(name.c_str(), value.c_str());
    }
  }

  std::string Keep(const std::string& name) {
    std::string value = base::EnvironmentVariable(name).value_or("");
    saved_.emplace_back(name, value);
    return value;
  }

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

void PutInFront(EnvironmentKeeper& keeper, const std::string& name, const std::string& folder) {
  const std::string old = keeper.Keep(name);
  SetEnvironmentVariableA(name.c_str(), Concat(folder, ';', old).c_str());
}

// The install's folders, from the compiler's path.
struct InstallFolders {
  std::string root;  // with its closing backslash; empty when the compiler lies in no "bin"
  std::string Below(std::string_view name) const { return root.empty() ? std::string() : Concat(root, name); }
};

InstallFolders FoldersOf(const Options& options) { return {InstallFolder(options.compiler.KVRPath)}; }

}  // namespace

int CompileProgram(bool asLibrary) {
  FolderKeeper folder;
  const std::optional<std::string> path = CheckedDocument(Command::Compile, folder);
  if (!path) return -1;
  const Options options = CurrentOptions();
  if (options.compiler.KVRPath.empty()) {
    Message("No compiler path found\t", " Compile", MB_ICONERROR);
    return -1;
  }
  CompileFlags flags = State().flags;
  flags.lib = flags.lib || asLibrary;
  const std::string commandLine =
      CompileCommandLine(options.compiler.KVRPath, *path, flags, options.compiler.EnableLogFile == 1);
  AnnounceRun(options, commandLine);
  ShowRun(options, commandLine, RunAndCapture(commandLine, std::string(base::FolderOf(*path))));
  return 0;
}

namespace {

// Build and Build Debug: kmake on a makefile beside the document, with the install's folders in the environment.
int RunMake(bool debug) {
  const std::string_view caption = debug ? " Build Debug" : " Build";
  FolderKeeper folder;
  const std::optional<std::string> path = CheckedDocument(debug ? Command::BuildDebug : Command::Build, folder);
  if (!path) return -1;
  const std::string makefile = base::WithExtension(*path, ".mak");
  if (!base::IsFile(makefile)) {
    Message(Concat("Can't find the MAKE file ", makefile, "    \r\nPlease compile program.\t\t"), caption,
            MB_ICONINFORMATION);
    return -1;
  }
  std::string target = makefile;
  if (debug) {
    // The debug makefile is made afresh from the program's own, so the options are never added twice.
    target = Concat(base::WithExtension(*path, ""), "_debug.mak");
    const std::optional<std::string> text = ReadFromDisk(makefile);
    if (!text || Disk().Replace(target, DebugMakefile(*text, State().flags)) != 0) {
      Message(Concat("Could not write the debug makefile ", target, "\t "), caption, MB_ICONERROR);
      return -1;
    }
  }
  const Options options = CurrentOptions();
  if (options.compiler.KVRPath.empty()) {
    Message("No compiler path found\t", caption, MB_ICONERROR);
    return -1;
  }
  const std::string compilerFolder(base::FolderOf(options.compiler.KVRPath));
  const std::string make = Concat(compilerFolder, "kmake.exe");
  if (!base::IsFile(make)) {
    Message("Can't find the kmake.exe program ", caption, MB_ICONINFORMATION);
    return -1;
  }

  EnvironmentKeeper environment;
  if (!compilerFolder.empty()) {
    const InstallFolders install = FoldersOf(options);
    PutInFront(environment, "PATH", compilerFolder);
    PutInFront(environment, "LIB", install.Below("lib"));
    PutInFront(environment, "INCLUDE", install.Below("include"));
    environment.Keep("KVRDIR");
    const std::string kvrDir = install.root.empty() ? std::string() : install.root.substr(0, install.root.size() - 1);
    SetEnvironmentVariableA("KVRDIR", kvrDir.empty() ? nullptr : kvrDir.c_str());
  }
  const std::string commandLine = MakeCommandLine(make, target, State().flags);
  AnnounceRun(options, commandLine, debug ? "> Building Debug: " : "> Executing: ");
  ShowRun(options, commandLine, RunAndCapture(commandLine, std::string(base::FolderOf(makefile))),
          debug ? "> Build Debug finished." : kFinished);
  return 0;
}

}  // namespace

int BuildProgram() { return RunMake(false); }
int BuildDebug() { return RunMake(true); }

int ExecuteProgram() {
  FolderKeeper folder;
  const std::optional<std::string> path = CheckedDocument(Command::Execute, folder);
  if (!path) return -1;
  const std::string program = base::WithExtension(*path, ".exe");
  if (!base::IsFile(program)) {
    Message(Concat("Can't find the file ", program), " Execute", MB_ICONINFORMATION);
    return -1;
  }
  const Options options = CurrentOptions();
  EnvironmentKeeper environment;
  if (!options.compiler.KVRPath.empty()) PutInFront(environment, "PATH", FoldersOf(options).Below("programs"));
  const std::string& arguments = State().programArguments;
  const auto started = reinterpret_cast<INT_PTR>(ShellExecuteA(
      nullptr, "open", program.c_str(), arguments.empty() ? nullptr : arguments.c_str(), nullptr, SW_SHOWNORMAL));
  if (started <= 32) {
    Message(Concat("Could not start ", program, "\t "), " Execute", MB_ICONERROR);
    return -1;
  }
  return 0;
}

int RunGobug() {
  FolderKeeper folder;
  const std::optional<std::string> path = CheckedDocument(Command::RunGobug, folder);
  if (!path) return -1;
  const std::string program = base::WithExtension(*path, ".exe");
  if (!base::IsFile(program)) {
    Message(Concat("Can't find the debug EXE file ", program, "    \r\nPlease build debug program.\t\t"), " Run Gobug",
            MB_ICONINFORMATION);
    return -1;
  }
  const Options options = CurrentOptions();
  const std::string debugger = Concat(base::FolderOf(options.compiler.KVRPath), "gobug.exe");
  EnvironmentKeeper environment;
  if (!options.compiler.KVRPath.empty()) PutInFront(environment, "PATH", FoldersOf(options).Below("programs"));
  const std::string parameter = QuotedIfNeeded(program);
  const auto started = reinterpret_cast<INT_PTR>(
      ShellExecuteA(nullptr, "open", debugger.c_str(), parameter.c_str(), nullptr, SW_SHOWNORMAL));
  if (started <= 32) {
    Message(Concat("Could not start the debugger ", debugger, "\t "), " Run Gobug", MB_ICONERROR);
    return -1;
  }
  return 0;
}

// Check dec File and Build Static Library: a tool found by the system's program search, run on the file as last
// saved. They always show the console.
int RunTool(std::string_view tool) {
  const bool lintdefs = tool == "Lintdefs.exe";
  const std::string path = ActivePath();
  const std::string extension = base::ToLower(base::ExtensionOf(path));
  if (lintdefs) {
    if (path.empty()) {
      Message("Can't retrieve the path of the .dec file\t ", " Lintdefs", MB_ICONINFORMATION);
      return -1;
    }
    if (extension != ".dec") {
      Message("This is not an Kova declaration file (*.dec)\t ", " Lintdefs", MB_ICONERROR);
      return -1;
    }
    if (!base::IsFile(path)) {
      Message(Concat("Can't find the file ", path), " Lintdefs", MB_ICONINFORMATION);
      return -1;
    }
  } else {
    if (path.empty()) {
      Message("Can't retrieve the path of the open file\t ", " Tool Error", MB_ICONINFORMATION);
      return -1;
    }
    if (!base::EndsWithIgnoringCase(tool, ".exe")) {
      Message("This is not an executable program\t ", " Tool Error", MB_ICONERROR);
      return -1;
    }
    if (!base::IsFile(path)) {
      Message(Concat("Can't find the file  ", path), " File Error", MB_ICONINFORMATION);
      return -1;
    }
  }
  Options options = CurrentOptions();
  options.compiler.DisplayResults = 1;
  options.compiler.BeepOnCompletion = 0;
  const std::string commandLine = Concat(tool, " \"", path, '"');
  AnnounceRun(options, commandLine);
  ShowRun(options, commandLine, RunAndCapture(commandLine, std::string(base::FolderOf(path))),
          lintdefs ? std::string("> Lintdefs finished.") : Concat('>', tool, " finished."));
  // The library builder ends on its list of what it wrote, whose last line says where the library went.
  if (!lintdefs && State().host.consoleSelectLast) State().host.consoleSelectLast();
  return 0;
}

// The Command Line form shows the last text confirmed with OK; Cancel, or OK on an empty field, clears the
// arguments.
void AskProgramArguments() {
  static std::string confirmed;
  FormRequest form{"Command Line", {{"Enter command line arguments:", confirmed}}, {}, false};
  const bool accepted = RunForm(form);
  if (accepted) confirmed = form.fields[0].text.substr(0, 2047);
  State().programArguments = accepted ? confirmed : std::string();
}

void ReadMakefileOptions() {
  const std::string path = ActivePath();
  if (path.empty() || base::ExtensionOf(path).empty()) return;
  const std::optional<std::string> makefile = ReadFromDisk(base::WithExtension(path, ".mak"));
  if (makefile) ReadSwitches(*makefile, State().flags);
}

CompileFlags CompileSwitches() { return State().flags; }

void SetCompileSwitches(const CompileFlags& flags) { State().flags = flags; }

}  // namespace quade::engine
