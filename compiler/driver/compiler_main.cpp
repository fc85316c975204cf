#include "compiler/driver/compiler_main.h"

#include <algorithm>
#include <exception>

#include "base/ascii.h"
#include "compiler/driver/compile_file.h"
#include "compiler/driver/interactive.h"
#include "compiler/frontend/declaration_files.h"
#include "compiler/frontend/report.h"

namespace kova {
namespace {

constexpr std::string_view kCompilerVersion = "0.0018";

constexpr std::string_view kUsage = R"(Kova for Windows
Usage:  kova [filename] [options]

Options:

   -lib        Compile as function library dll
   -bc         Turn on bounds checking
   -rc         Remove program code comments in output ASM
   -log        Log errors to output file progname.log
   -mak        Suppress output of .mak file
   -rcf        Suppress output of .rc file
   -bat        Suppress output of .bat file
   -nowinmain  Suppress output of WinMain() function code
   -nodllmain  Suppress output of DllMain() function code
   -o          Run kpolish optimizer after compile
   -go         Build using golink and gorc
   -user       Compile user typed code
   -version    Display versions of compiler components
   -? -help    Display brief usage message
)";

struct Switch {
  std::string_view name;
  bool Options::*flag;
  std::string_view echo;
};

constexpr Switch kSwitches[] = {
    {"lib", &Options::library, "> Compiling as a function library (DLL)."},
    {"m4", &Options::m4, "> Calling m4 macro preprocessor."},
    {"m4debug", &Options::m4Debug, "> m4 debug and trace is on."},
    {"bc", &Options::boundsCheck, "> Bounds checking on."},
    {"rc", &Options::noSourceComments, "> Removing code comments from output ASM file."},
    {"log", &Options::log},
    {"mak", &Options::noMakefile},
    {"rcf", &Options::noResourceScript},
    {"bat", &Options::noBatchFile},
    {"nowinmain", &Options::noWinMain},
    {"nodllmain", &Options::noDllMain},
    {"o", &Options::optimize},
    {"go", &Options::goLink},
    {"p", &Options::profile},
    {"conoff", &Options::consoleOff},
};

enum class Task { Nothing, Compile, Interact, ShowVersions, ShowUsage };

constexpr struct {
  std::string_view name;
  Task task;
} kRequests[] = {{"user", Task::Interact},  {"version", Task::ShowVersions}, {"ver", Task::ShowVersions},
                 {"v", Task::ShowVersions}, {"?", Task::ShowUsage},          {"help", Task::ShowUsage},
                 {"h", Task::ShowUsage}};

using Arguments = std::vector<std::string_view>;

// A quoted blank ends the command line. An empty argument is none at all, as the splitter of the command line that
// the language's programs use gives none for it.
Arguments TrimmedArguments(const std::vector<std::string>& arguments) {
  Arguments trimmed;
  for (const std::string& argument : arguments) {
    if (argument.empty()) continue;
    if (base::Trim(argument).empty()) break;
    trimmed.push_back(base::Trim(argument));
  }
  return trimmed;
}

// Empty for an argument that is no option.
std::string OptionName(Host& host, std::string_view argument) {
  return host.IsOption(argument) ? base::ToLower(argument.substr(1)) : "";
}

// KVRDIR, else the program's own path as far as the product's name, else the usual place. The name may stand in
// the path before the install, in a folder such as "Kovacs", so the first place on the path that holds an install
// is taken, and only when none does the first place at all.
std::string FindInstallFolder(Host& host) {
  std::string folder(base::Trim(host.Variable("KVRDIR")));
  if (!folder.empty()) return folder;
  constexpr std::string_view kProduct = "kova";
  const std::string program = host.ProgramPath();
  const std::string lowerProgram = base::ToLower(program);
  const size_t first = lowerProgram.find(kProduct);
  folder = first != program.npos ? program.substr(0, first + kProduct.size()) : R"(c:\kova)";
  for (size_t at = first; at != program.npos; at = lowerProgram.find(kProduct, at + 1)) {
    std::string place = program.substr(0, at + kProduct.size());
    if (host.IsFolder(place + R"(\include)")) {
      folder = std::move(place);
      break;
    }
  }
  host.SetVariable("KVRDIR", folder);
  return folder;
}

bool CheckInstallFolder(Unit& unit) {
  unit.installDir = FindInstallFolder(unit.host);
  const std::string include = unit.installDir + R"(\include)";
  if (unit.host.IsFolder(include)) return true;
  const std::string message = include + " not found : bad installation.";
  if (unit.options.consoleOff) {
    unit.PrintLine(message);
  } else {
    unit.host.Alert(message);
  }
  return false;
}

void LoadOperandTable(Unit& unit) {
  const std::string path = TemplatePath(unit, "copx.bin");
  if (unit.copx.Load(unit.host.ReadFile(path).value_or(""))) return;
  unit.PrintLine("*****  FATAL ERROR  *****  file <", path, "> not found  *****");
  ++unit.errorCount;
}

// Sets the options and the source's name. A request for something else ends the reading.
Task ProcessCommandLine(Unit& unit, const Arguments& arguments) {
  for (const std::string_view argument : arguments) {
    if (!unit.host.IsOption(argument)) {
      unit.srcPath = argument;
      continue;
    }
    const std::string name = OptionName(unit.host, argument);
    const auto* option = std::ranges::find(kSwitches, name, &Switch::name);
    const auto* request = std::ranges::find_if(kRequests, [&](const auto& entry) { return entry.name == name; });
    if (option != std::end(kSwitches)) {
      unit.options.*option->flag = true;
      if (!option->echo.empty()) unit.PrintLine(option->echo);
    } else if (request == std::end(kRequests)) {
      unit.PrintLine("> Invalid argument  ", argument);
    } else if (request->task != Task::Interact || !unit.options.consoleOff) {
      return request->task;
    }
  }
  return unit.srcPath.empty() ? Task::Nothing : Task::Compile;
}

void PrintVersions(const Unit& unit) {
  unit.PrintLine("\nVersions:");
  unit.PrintLine("  Compiler     ", kCompilerVersion);
  unit.PrintLine("  Libraries:");
  unit.PrintLine("    Kst        ", unit.host.KstVersion());
  unit.PrintLine("    Kxl        ", unit.host.KxlVersion(), '\n');
}

void CompileAndTime(Compilation& c) {
  const uint32_t start = c.host.Milliseconds();
  CompileFile(c);
  c.PrintLine("> Done. Compiled file in ", c.host.Milliseconds() - start, " msec");
}

void Perform(Compilation& c, Task task) {
  if (task == Task::ShowUsage) c.PrintLine(kUsage);
  if (task == Task::ShowVersions) PrintVersions(c);
  if (task == Task::Interact) RunInteractiveMode(c);
  if (task == Task::Compile) CompileAndTime(c);

  // The log lies in the current folder.
  if (!c.logText.empty()) WriteProduct(c, c.progName + ".log", c.logText);

  // Options without a source ask for a compile that cannot be done.
  if (task == Task::Nothing) {
    c.PrintLine("> No source file named.\nUsage:  kova [filename] [options]");
    ++c.errorCount;
  }

  const bool leftWithoutSummary = task == Task::Nothing || (task == Task::Interact && !c.stopped);
  if (c.errorCount != 0 && !leftWithoutSummary) c.PrintLine("***** ERRORS =  ", c.errorCount, " *****");
  // The optimiser is taken from the install alone, never from the folder of the source that is compiled.
  if (c.errorCount == 0 && task == Task::Compile && c.options.optimize) {
    c.host.Optimize(Text(c.installDir, R"(\bin\kpolish.dll)"), c.srcBase + ".asm", c.out.asmLines());
  }
}

}  // namespace

int CompilerMain(Host& host, const std::vector<std::string>& arguments) {
  Compilation c(host);
  const Arguments trimmed = TrimmedArguments(arguments);
  // This one must be known before anything can go wrong, since it forbids waiting for the user.
  c.options.consoleOff = std::ranges::any_of(trimmed, [&](auto word) { return OptionName(host, word) == "conoff"; });
  if (!CheckInstallFolder(c)) return 1;
  LoadOperandTable(c);
  // A maintainer's switch that lists the label table, which at this point is one empty entry.
  if (!trimmed.empty() && trimmed.front() == "-xlabs") c.PrintLine("\n00000000  00000000  ");

  // A fault of the compiler's own still ends in a message and a failure, never in the system's crash report.
  try {
    Perform(c, arguments.empty() ? Task::ShowUsage : ProcessCommandLine(c, trimmed));
  } catch (const std::exception& fault) {
    c.PrintLine("> Compiler Error: ", fault.what());
    ++c.errorCount;
  }
  if (!c.options.consoleOff) host.ReadLine("Press ENTER to exit >");
  return c.errorCount;
}

}  // namespace kova
