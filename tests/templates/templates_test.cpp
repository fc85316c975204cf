// The build templates, filled as the compiler fills them and run as the batch file beside a program runs them:
// programs and DLLs, with and without the run-time DLL, with and without resources and exports, in folders and an
// install whose paths hold blanks.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "base/ascii.h"
#include "base/file.h"
#include "base/path.h"
#include "base/process.h"
#include "tests/harness/scratch.h"

namespace {

// What the compiler puts into a template's head.
struct Filling {
  std::string app;
  bool console = false;
  std::string libraries;  // appended to LIBS, each with a blank before it
  std::string switches;   // appended to KOVA
};

// The first line that holds a key and a "=" is filled, as the compiler does; the lines keep their CR LF ends.
std::string Fill(std::string_view text, const Filling& filling) {
  std::string out;
  bool app = false, subsystem = false, libs = false, kova = false;
  for (const std::string_view line : base::SplitLines(text)) {
    std::string filled(line);
    const bool assigns = base::Contains(line, "=");
    const std::string_view upToEquals = line.substr(0, line.rfind('=') + 1);
    if (assigns && !app && base::Contains(line, "APP")) {
      filled = base::Concat(upToEquals, " ", filling.app);
      app = true;
    } else if (assigns && !subsystem && base::Contains(line, "SUBSYSTEM")) {
      if (filling.console) filled = base::Concat(upToEquals, " console");
      subsystem = true;
    } else if (assigns && !libs && base::Contains(line, "LIBS")) {
      filled += filling.libraries;
      libs = true;
    } else if (assigns && !kova && base::Contains(line, "KOVA")) {
      filled += filling.switches;
      kova = true;
    }
    out += filled + "\r\n";
  }
  return out;
}

// The editor's Build Debug copy: LF ends, the debug switches on the linker flags line, its own name.
std::string DebugCopy(const std::string& makefile, bool go) {
  std::string out;
  bool flagged = false;
  for (const std::string_view line : base::SplitLines(makefile)) {
    out += line;
    if (!flagged && base::Contains(base::ToUpper(line), "LDFLAGS")) {
      out += go ? " /debug coff" : " /DEBUG:FULL /DEBUGTYPE:COFF";
      flagged = true;
    }
    out += "\n";
  }
  return out;
}

constexpr const char* kProgram =
    ".code\r\n"
    "_WinMain@16:\r\n"
    "\tpush 42\r\n"
    "\tcall _ExitProcess@4\r\n";
constexpr const char* kGoProgram =
    ".code\r\n"
    "WinMain:\r\n"
    "\tpush 42\r\n"
    "\tcall ExitProcess\r\n";
constexpr const char* kLibrary =
    ".code\r\n"
    "_DllMain@12:\r\n"
    "\tmov eax,1\r\n"
    "\tret 12\r\n"
    "_Answer@0:\r\n"
    "\tmov eax,42\r\n"
    "\tret\r\n";
constexpr const char* kGoLibrary =
    ".code\r\n"
    "DllMain:\r\n"
    "\tmov eax,1\r\n"
    "\tret 12\r\n"
    "Answer:\r\n"
    "\tmov eax,42\r\n"
    "\tret\r\n";
constexpr const char* kCaller =
    ".code\r\n"
    "_WinMain@16:\r\n"
    "\tcall _Answer@0\r\n"
    "\tpush eax\r\n"
    "\tcall _ExitProcess@4\r\n";
constexpr const char* kGoCaller =
    ".code\r\n"
    "WinMain:\r\n"
    "\tcall Answer\r\n"
    "\tpush eax\r\n"
    "\tcall ExitProcess\r\n";
constexpr const char* kDefinition = "VERSION  1.0\nEXPORTS\nAnswer\n";
constexpr const char* kGoDefinition = "/EXPORT Answer";

struct Build {
  const char* templateName;
  Filling filling;
  const char* listing;
  bool resources;
  const char* definition;  // or null
  bool debug;              // built from the editor's debug copy
  const char* product;
};

class Templates : public testing::Test {
 protected:
  // A copy of the install in a folder whose name holds a blank, so that every path the templates make has one.
  void SetUp() override {
    const std::optional<std::string> installed = base::EnvironmentVariable("KVRDIR");
    ASSERT_TRUE(installed);
    previousInstall_ = *installed;
    install_ = scratch_.Path("kova install");
    std::filesystem::create_directories(install_);
    for (const char* folder : {"bin", "lib", "templates"})
      std::filesystem::copy(base::JoinPath(*installed, folder), base::JoinPath(install_, folder),
                            std::filesystem::copy_options::recursive);
    SetEnvironmentVariableA("KVRDIR", install_.c_str());
  }
  void TearDown() override {
    if (!previousInstall_.empty()) SetEnvironmentVariableA("KVRDIR", previousInstall_.c_str());
  }

  std::string Template(std::string_view name) const {
    return base::ReadWholeFile(base::JoinPath(install_, base::Concat("templates\\", name))).value_or("");
  }

  // Writes the project's files into `folder` and runs the batch file that the compiler writes beside a program.
  void Run(const std::string& folder, const Build& build) {
    const std::string app = build.filling.app, project = base::Concat(folder, "\\", app);
    const bool go = base::Contains(build.filling.switches, "-go");
    scratch_.Write(project + ".asm", build.listing);
    if (build.resources) scratch_.Write(project + ".rc", Template("krc.krt"));
    if (build.definition) scratch_.Write(project + ".def", build.definition);
    std::string makefile = Fill(Template(build.templateName), build.filling);
    scratch_.Write(project + ".mak", makefile);
    std::string makefileName = app + ".mak";
    if (build.debug) {
      makefileName = app + "_debug.mak";
      scratch_.Write(base::Concat(folder, "\\", makefileName), DebugCopy(makefile, go));
    }
    scratch_.Write(project + ".bat", base::Concat("@ECHO OFF\r\nset BIN=\\bin\r\nset PATH=%KVRDIR%%BIN%\r\nkmake -f \"",
                                                  makefileName, "\" all clean\r\n"));
    const test::Outcome outcome = scratch_.Run(base::Concat("cmd /c cd \"", folder, "\" && \"", app, ".bat\""));
    EXPECT_EQ(outcome.exitCode, 0u) << build.templateName << "\n" << outcome.output;
    EXPECT_TRUE(scratch_.Has(base::Concat(folder, "\\", build.product))) << build.templateName << "\n"
                                                                         << outcome.output;
    for (const char* kept : {".asm", ".mak", ".bat"}) EXPECT_TRUE(scratch_.Has(project + kept)) << kept;
    EXPECT_EQ(scratch_.Has(project + ".rc"), build.resources);
    for (const char* gone : {".obj", ".res"}) EXPECT_FALSE(scratch_.Has(project + gone)) << build.templateName << gone;
  }

  uint32_t ExitCodeOf(const std::string& program) {
    return scratch_.Run(base::Concat("\"", scratch_.Path(program), "\"")).exitCode;
  }

  test::Scratch scratch_;
  std::string install_;
  std::string previousInstall_;
};

TEST_F(Templates, BuildProgramsWithAndWithoutTheRuntimeDll) {
  const Build builds[] = {
      {"kapp.krt", {"my prog", false, " kst_s.lib", ""}, kProgram, true, nullptr, false, "my prog.exe"},
      {"kapp.krt", {"console one", true, " kst_s.lib", " -conoff"}, kProgram, false, nullptr, true, "console one.exe"},
      {"goapp.krt", {"go prog", true, " gokvr.dll", " -go"}, kGoProgram, true, nullptr, false, "go prog.exe"},
      {"gogui.krt", {"go window", false, " gokvr.dll", " -go"}, kGoProgram, false, nullptr, true, "go window.exe"},
  };
  for (const Build& build : builds) {
    const std::string folder = base::Concat("project of ", build.filling.app);
    Run(folder, build);
    EXPECT_EQ(ExitCodeOf(base::Concat(folder, "\\", build.product)), 42u) << build.product;
  }
}

TEST_F(Templates, BuildLibrariesThatProgramsCall) {
  const struct {
    Build library;
    Build caller;
  } cases[] = {
      {{"kdll.krt", {"answer", false, " kst_s.lib", " -lib"}, kLibrary, true, kDefinition, false, "answer.dll"},
       {"kapp.krt", {"caller", false, " answer.lib kst_s.lib", ""}, kCaller, false, nullptr, false, "caller.exe"}},
      {{"godll.krt", {"answer", true, " gokvr.dll", " -lib -go"}, kGoLibrary, false, kGoDefinition, true, "answer.dll"},
       {"goapp.krt",
        {"caller", true, " answer.dll gokvr.dll", " -go"},
        kGoCaller,
        false,
        nullptr,
        false,
        "caller.exe"}},
      {{"gogui.krt",
        {"answer", false, " gokvr.dll", " -lib -go"},
        kGoLibrary,
        true,
        kGoDefinition,
        false,
        "answer.dll"},
       {"gogui.krt",
        {"caller", false, " answer.dll gokvr.dll", " -go"},
        kGoCaller,
        true,
        nullptr,
        false,
        "caller.exe"}},
  };
  int number = 0;
  for (const auto& [library, caller] : cases) {
    const std::string folder = base::Concat("libraries ", std::to_string(++number));
    Run(folder, library);
    Run(folder, caller);
    EXPECT_EQ(ExitCodeOf(folder + "\\caller.exe"), 42u) << library.templateName;
  }
  EXPECT_TRUE(scratch_.Has("libraries 1\\answer.lib"));
}

TEST_F(Templates, BuildALibraryWithoutExports) {
  for (const auto& [templateName, switches] : {std::pair{"kdll.krt", " -lib"}, std::pair{"gogui.krt", " -lib -go"}}) {
    const std::string folder = base::Concat("no exports ", templateName);
    const bool go = base::Contains(switches, "-go");
    Run(folder, {templateName,
                 {"quiet", false, go ? " gokvr.dll" : " kst_s.lib", switches},
                 go ? kGoLibrary : kLibrary,
                 false,
                 nullptr,
                 false,
                 "quiet.dll"});
  }
}

TEST_F(Templates, LinkAStaticLibraryThatAHandWrittenMakefileArchives) {
  const std::string folder = "static library";
  scratch_.Write(folder + "\\answer.asm", kLibrary);
  scratch_.Write(folder + "\\answers.mak",
                 "all:\r\n"
                 "\t\"$(KVRDIR)\\bin\\GoAsm.exe\" /ni answer.asm\r\n"
                 "\t\"$(KVRDIR)\\bin\\link.exe\" -lib /out:answers.lib *.obj\r\n");
  const test::Outcome archived =
      scratch_.Run(base::Concat("kmake -f \"", scratch_.Path(folder + "\\answers.mak"), "\""));
  ASSERT_EQ(archived.exitCode, 0u) << archived.output;
  Run(folder,
      {"kapp.krt", {"caller", false, " answers.lib kst_s.lib", ""}, kCaller, false, nullptr, false, "caller.exe"});
  EXPECT_EQ(ExitCodeOf(folder + "\\caller.exe"), 42u);
}

}  // namespace
