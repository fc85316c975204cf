// The make program's language and its order of work, against a stand-in for the system.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "base/ascii.h"
#include "buildtools/make/make.h"
#include "buildtools/make/shell.h"

namespace {

// Stands in for the system under the make program, so that parsing, expansion and the order of
// work are tested without starting a process. A test fills the host with variables, files and exit
// codes, parses a makefile text, hands both to Expand or Make, and then compares the result with
// what the host recorded in `ran` and `printed`. Parse faults are compared directly, without a
// host. The texts are parsed under one made-up path, which is why the expected places begin with
// it.
struct FakeHost : kmake::Host {
  std::map<std::string, std::string> environment;
  std::set<std::string> files;
  std::map<std::string, uint32_t> exitCodes;  // of the commands that do not succeed
  // Called before the result of the command is chosen, so that a command can change `files` for
  // those that come after it.
  std::function<void(const std::string&)> onRun;
  std::vector<std::string> ran;
  std::string printed;

  std::optional<std::string> Environment(const std::string& name) override {
    const auto found = environment.find(name);
    // An unset variable gives nullopt, which is not the same as one set to an empty text.
    if (found == environment.end()) return std::nullopt;
    return found->second;
  }
  bool Exists(const std::string& path) override { return files.contains(path); }
  std::optional<uint32_t> Run(const std::string& command) override {
    // Recorded first, so a command that then fails or cannot be started still shows in `ran`.
    ran.push_back(command);
    if (onRun) onRun(command);
    // No value means that the command never started, as against one that ran and returned a code.
    // Make reports the two differently.
    if (command == "unstartable") return std::nullopt;
    const auto found = exitCodes.find(command);
    return found == exitCodes.end() ? 0 : found->second;
  }
  void Print(std::string_view line) override { printed.append(line).append("\n"); }
};

kmake::Makefile Parsed(std::string_view text) {
  kmake::ParsedMakefile parsed = kmake::ParseMakefile(text, R"(c:\w\p.mak)");
  // The message is streamed only when the expectation fails, so the fault is read only when there
  // is one.
  EXPECT_FALSE(parsed.fault) << parsed.fault->Message();
  return parsed.makefile;
}

TEST(KmakeExpand, VariablesFunctionsAndTheEnvironment) {
  FakeHost host;
  host.environment = {{"KVRDIR", R"(c:\kova dir)"}, {"A", "from the environment"}};
  host.files = {"p.rc", "my app.def"};
  // LATE names C before C is assigned, so a value has to be kept as written and expanded when it
  // is asked for.
  const kmake::Makefile makefile = Parsed(
      "A = x\n"
      "B = $(A) y\n"
      "LATE = $(C)\n"
      "C = defined later\n"
      "APP = my app\n"
      "KOVA = kova -lib -go\n"
      "EMPTY =\n");
  // $$ gives one $, and a $ that begins no reference stays as it is. exists gives back the name it
  // found, without quotes, or nothing. if takes an empty text as false, also when a blank follows
  // it, and gives nothing when its third argument is absent.
  const struct {
    const char *text, *expected;
  } cases[] = {
      {"$(B)", "x y"},
      {"${B}", "x y"},
      {"$(LATE)", "defined later"},
      {R"($(KVRDIR)\lib)", R"(c:\kova dir\lib)"},
      {"$(A)", "x"},  // the makefile's own value comes before the environment's
      {"[$(NOWHERE)][$(EMPTY)]", "[][]"},
      {"$$(A) a$b cost$", "$(A) a$b cost$"},
      {"$(if $(exists p.rc),GoRC p.rc)", "GoRC p.rc"},
      {"$(if $(exists q.rc),GoRC q.rc)", ""},
      {"$(if $(exists $(APP).def),/def:\"$(APP).def\",none)", "/def:\"my app.def\""},
      {"$(exists \"$(APP).def\")", "my app.def"},
      {"$(if $(findstring -lib,$(KOVA)),dll,exe)", "dll"},
      {"$(if $(findstring -mak,$(KOVA)),dll,exe)", "exe"},
      {"$(if $(EMPTY) ,yes,no)", "no"},
  };
  for (const auto& [text, expected] : cases) {
    const kmake::Expansion expansion = kmake::Expand(text, makefile, host);
    EXPECT_EQ(expansion.error, "") << text;
    EXPECT_EQ(expansion.text, expected) << text;
  }
}

TEST(KmakeExpand, BrokenReferencesAreFaults) {
  FakeHost host;
  // SELF must get through the parser: its fault appears only when it is expanded.
  const kmake::Makefile makefile = Parsed("SELF = a $(SELF)\nX = 1\n");
  const struct {
    const char *text, *error;
  } cases[] = {
      {"$(X", "a reference lacks its closing bracket"},
      {"$(SELF)", "the variable SELF refers to itself"},
      {"$(shell ls)", "there is no function shell"},
      {"$(if a)", "if takes two or three arguments"},
  };
  for (const auto& [text, error] : cases) EXPECT_EQ(kmake::Expand(text, makefile, host).error, error) << text;
}

// Variables that each name the one before twice, thirty levels deep: the last would be a gigabyte long, and the
// conditions would take two thousand million steps though they give nothing. Ten levels are an honest kilobyte.
TEST(KmakeExpand, AnExpansionThatWouldNotEndInTimeIsAFault) {
  FakeHost host;
  std::string text = "X0 = x\nE0 = x\nL0 = " + std::string(4000, 'l') + "\n";
  // X and L double in length at each level. E gives an empty text from level 1 on, yet doubles the
  // work, so a limit on length alone would not stop it.
  for (int level = 1; level <= 30; ++level) {
    const std::string before = std::to_string(level - 1), name = std::to_string(level);
    text += base::Concat("X", name, " = $(X", before, ")$(X", before, ")\n");
    text += base::Concat("E", name, " = $(if $(E", before, "),,)$(if $(E", before, "),,)\n");
    text += base::Concat("L", name, " = $(L", before, ")$(L", before, ")\n");
  }
  const kmake::Makefile makefile = Parsed(text);
  // Ten doublings of one x make 2^10 = 1024 characters.
  EXPECT_EQ(kmake::Expand("$(X10)", makefile, host).text, std::string(1024, 'x'));
  // L8 has 4000 * 256 = 1024000 characters, just under the limit of 1048576, and L9 would have
  // twice that. So L9 is the one named, whether L20 or L30 was asked for.
  const struct {
    const char *text, *error;
  } cases[] = {
      {"$(X30)", " is expanded more than 100000 times"},
      {"$(E30)", " is expanded more than 100000 times"},
      {"$(L30)", "the variable L9 expands to more than 1048576 characters"},
      {"$(L20) and more", "the variable L9 expands to more than 1048576 characters"},
  };
  for (const auto& [reference, error] : cases) {
    const std::string found = kmake::Expand(reference, makefile, host).error;
    EXPECT_NE(found.find(error), std::string::npos) << reference << ": " << found;
  }
}

// The system starts a command line of 32766 characters and its closing zero, and no longer one.
TEST(KmakeMake, ACommandTooLongForTheSystemIsAFault) {
  for (const size_t length : {32766u, 32767u, 70000u}) {
    FakeHost host;
    // "tool " is five characters, so the whole command has exactly `length`.
    const std::string command = "tool " + std::string(length - 5, 'a');
    const int exitCode = kmake::Make(Parsed("LONG = " + command + "\nall:\n\t$(LONG)\n\tlater\n"), {}, host);
    if (length < 32767) {
      EXPECT_EQ(exitCode, 0);
      EXPECT_EQ(host.ran, (std::vector<std::string>{command, "later"}));
    } else {
      EXPECT_EQ(exitCode, 2) << length;
      // The fault also keeps the second command, `later`, from running.
      EXPECT_TRUE(host.ran.empty()) << length;
      EXPECT_NE(host.printed.find(base::Concat(R"(c:\w\p.mak(3): the command is )", std::to_string(length),
                                               " characters long, over the system's limit of 32766(2)\n")),
                std::string::npos)
          << host.printed;
    }
  }
}

TEST(KmakeParse, LineEndsCommentsAndCommandMarks) {
  // The editor's debug copy has LF ends, the compiler's makefile CR LF, and a hand-made one may lack the last end
  // or begin with a byte order mark.
  for (const std::string end : {"\n", "\r\n"}) {
    // Both line ends, each with and without an end after the last line, must give the same rules.
    for (const bool finalEnd : {false, true}) {
      std::string text = base::Concat("\xEF\xBB\xBF# a comment with a : and an =", end, "APP = demo", end, end,
                                      "all: first", end, "\t@-link $(APP)", end, "  ", end, "\t# not a command", end,
                                      "    echo done", end, "first:", end, "\tasm");
      if (finalEnd) text += end;
      const kmake::Makefile makefile = Parsed(text);
      ASSERT_EQ(makefile.rules.size(), 2u);
      EXPECT_EQ(makefile.FindVariable("APP")->value, "demo");
      const kmake::Rule& all = makefile.rules[0];
      EXPECT_EQ(all.prerequisites, "first");
      // Neither the blank line nor the indented comment ends the rule or counts as a command, and
      // four blanks indent a command as well as a tab does.
      ASSERT_EQ(all.commands.size(), 2u);
      // The marks @ and - are taken off the text and kept as flags, while $(APP) stays unexpanded
      // until the command runs.
      EXPECT_EQ(all.commands[0].text, "link $(APP)");
      EXPECT_TRUE(all.commands[0].silent && all.commands[0].ignoreFailure);
      EXPECT_EQ(all.commands[1].text, "echo done");
      EXPECT_EQ(all.commands[1].line, 8);
      EXPECT_EQ(all.commands[1].column, 5);
      EXPECT_FALSE(all.commands[1].silent || all.commands[1].ignoreFailure);
      EXPECT_EQ(makefile.rules[1].commands.at(0).text, "asm");
    }
  }
}

TEST(KmakeParse, FaultsNameTheirPlace) {
  // The number in brackets after the path is the line and the one at the end is the column: in `X
  // := 1` the fault lies at the colon, column 3.
  const struct {
    const char *text, *message;
  } cases[] = {
      {"APP = x\n  just words\n", R"(c:\w\p.mak(2): a line must assign a variable or begin a rule(3))"},
      {"all:\n\tx\nall: y\n", R"(c:\w\p.mak(3): all already has a rule in line 1(1))"},
      {"A B = 1\n", R"(c:\w\p.mak(1): this is no variable name(1))"},
      {"X := 1\n", R"(c:\w\p.mak(1): only NAME = value assigns a variable(3))"},
      {"  : y\n", R"(c:\w\p.mak(1): a rule needs a target(3))"},
  };
  for (const auto& [text, message] : cases) {
    // Parsed would record a failure here, since it expects a text without faults.
    const kmake::ParsedMakefile parsed = kmake::ParseMakefile(text, R"(c:\w\p.mak)");
    ASSERT_TRUE(parsed.fault) << text;
    EXPECT_EQ(parsed.fault->Message(), message);
  }
}

// Without demo.rc the second command expands to nothing, and then no command may be run for it.
constexpr const char* kTemplateLike =
    "APP = demo\n"
    "all:\n"
    "\tasm $(APP).asm\n"
    "\t$(if $(exists $(APP).rc),rc $(APP).rc)\n"
    "\tlink $(APP).obj\n"
    "clean: all\n"
    "\t@del $(APP).obj\n";

TEST(KmakeMake, GoalsRunOnceInOrderWithTheirPrerequisitesFirst) {
  // No goal means the first rule. `clean` brings in `all` as its prerequisite, so naming `all` as
  // well, before or after it, must not run the commands of `all` twice.
  const struct {
    std::vector<std::string> goals;
    std::set<std::string> files;
    std::vector<std::string> ran;
  } cases[] = {
      {{}, {}, {"asm demo.asm", "link demo.obj"}},
      {{"all", "clean"}, {"demo.rc"}, {"asm demo.asm", "rc demo.rc", "link demo.obj", "del demo.obj"}},
      {{"clean"}, {}, {"asm demo.asm", "link demo.obj", "del demo.obj"}},
      {{"clean", "all"}, {}, {"asm demo.asm", "link demo.obj", "del demo.obj"}},
  };
  for (const auto& [goals, files, ran] : cases) {
    FakeHost host;
    host.files = files;
    EXPECT_EQ(kmake::Make(Parsed(kTemplateLike), goals, host), 0);
    EXPECT_EQ(host.ran, ran);
  }
}

TEST(KmakeMake, CommandsAreShownUnlessSilentAndExpandedWhenTheyRun) {
  FakeHost host;
  // The resource compiler writes the .res that the next line asks for.
  host.onRun = [&](const std::string& command) {
    if (command == "rc") host.files.insert("demo.res");
  };
  // demo.res does not exist when Make begins, so the second command names it only if it is
  // expanded after rc has run.
  const kmake::Makefile makefile = Parsed("all:\n\trc\n\t@link $(exists demo.res)\n");
  EXPECT_EQ(kmake::Make(makefile, {}, host), 0);
  EXPECT_EQ(host.ran, (std::vector<std::string>{"rc", "link demo.res"}));
  // The @ keeps the link command from being shown, though `ran` proves that it was run.
  EXPECT_EQ(host.printed, "> rc\n");
}

TEST(KmakeMake, AFailureStopsTheRunWithItsPlace) {
  const struct {
    const char* makefile;
    std::vector<std::string> goals;
    int exitCode;
    std::vector<std::string> ran;
    const char* line;  // one of the lines printed
  } cases[] = {
      {"all:\n\tfail\n\tlater\n", {}, 2, {"fail"}, R"(c:\w\p.mak(2): the command ended with exit code 1104(2))"},
      {"all:\n\t-fail\n\tlater\n", {}, 0, {"fail", "later"}, "> exit code 1104 passed over"},
      {"all:\n\tunstartable\n", {}, 2, {"unstartable"}, R"(c:\w\p.mak(2): this command could not be started(2))"},
      {"all: missing.obj\n\tlink\n",
       {},
       2,
       {},
       R"(c:\w\p.mak(1): there is no rule to make missing.obj and no such file(1))"},
      {"all: b\n\tx\nb: all\n\ty\n", {}, 2, {}, R"(c:\w\p.mak(3): b depends on itself through all(1))"},
      {"all:\n\tx\n", {"all", "nosuch"}, 2, {"x"}, "kmake: there is no rule to make nosuch"},
      {"A = 1\n", {}, 2, {}, R"(c:\w\p.mak(1): the makefile has no rule(1))"},
      {"all:\n\t$(nosuch x)\n", {}, 2, {}, R"(c:\w\p.mak(2): there is no function nosuch(2))"},
  };
  for (const auto& [text, goals, exitCode, ran, line] : cases) {
    FakeHost host;
    host.exitCodes = {{"fail", 1104}};
    EXPECT_EQ(kmake::Make(Parsed(text), goals, host), exitCode) << text;
    EXPECT_EQ(host.ran, ran) << text;
    // The added line end makes sure that nothing follows the expected text in its line.
    EXPECT_NE(host.printed.find(std::string(line) + "\n"), std::string::npos) << host.printed;
  }
}

// References and goals nested beyond any honest makefile are faults, not a stack that runs out.
TEST(KmakeMake, NestingBeyondAnyHonestMakefileIsAFault) {
  // A depth of 2 gives $(if a,$(if a,x)), which expands to x because the condition `a` is not
  // empty.
  const auto conditions = [](int depth) {
    std::string text;
    for (int level = 0; level < depth; ++level) text += "$(if a,";
    return text + "x" + std::string(depth, ')');
  };
  FakeHost host;
  // Expand needs no rule, so an empty makefile will do.
  const kmake::Makefile none = Parsed("");
  EXPECT_EQ(kmake::Expand(conditions(200), none, host).text, "x");
  EXPECT_EQ(kmake::Expand(conditions(20000), none, host).error, "references nest more than 256 deep");

  // Goals r0 to rN, each needing the next, and the last with a command.
  const auto chain = [](int last) {
    std::string text;
    for (int goal = 0; goal < last; ++goal)
      text += base::Concat("r", std::to_string(goal), ": r", std::to_string(goal + 1), "\n");
    return text + base::Concat("r", std::to_string(last), ":\n\tmade\n");
  };
  FakeHost honest;
  // r0 to r999 are 1000 goals, the deepest chain that is still accepted.
  EXPECT_EQ(kmake::Make(Parsed(chain(999)), {}, honest), 0) << honest.printed;
  EXPECT_EQ(honest.ran, std::vector<std::string>{"made"});
  for (const int last : {1000, 5000}) {
    FakeHost deep;
    EXPECT_EQ(kmake::Make(Parsed(chain(last)), {}, deep), 2);
    // Only the last goal has a command, and the descent ends before it could run.
    EXPECT_TRUE(deep.ran.empty());
    EXPECT_NE(deep.printed.find(R"(c:\w\p.mak(1001): prerequisites nest more than 1000 deep at r1000(1))"),
              std::string::npos)
        << deep.printed;
  }
}

TEST(KmakeMake, AnExistingFileServesAsPrerequisiteAndGoal) {
  FakeHost host;
  // The quotes in the makefile keep the name with a blank as one prerequisite. Neither file has a
  // rule, so being there is enough, and the goal ready.txt succeeds with a note instead of a
  // command.
  host.files = {"my prog.obj", "ready.txt"};
  EXPECT_EQ(kmake::Make(Parsed("all: \"my prog.obj\"\n\tlink\n"), {"all", "ready.txt"}, host), 0);
  EXPECT_EQ(host.ran, std::vector<std::string>{"link"});
  EXPECT_EQ(host.printed, "> link\n> nothing to be done for ready.txt\n");
}

TEST(KmakeShell, OnlyWhatTheInterpreterMustDoGoesThroughIt) {
  // Redirection, &&, a % reference and the interpreter's own commands, in either case, need the
  // interpreter. An & inside quotes does not, and the command's name is compared whole, so
  // delete.exe is not taken for del.
  const struct {
    const char* command;
    bool shell;
  } cases[] = {
      {R"("c:\kova dir\bin\GoAsm.exe" /ni "a b.asm")", false},
      {"GoRC.exe /r demo.rc", false},
      {R"(del "demo.obj")", true},
      {"DEL demo.obj", true},
      {"if exist x.rc GoRC x.rc", true},
      {"link a.obj > log.txt", true},
      {"echo %PATH%", true},
      {R"("c:\a&b\link.exe" x.obj)", false},
      {"link a.obj && del a.obj", true},
      {"delete.exe x", false},
  };
  for (const auto& [command, shell] : cases) EXPECT_EQ(kmake::NeedsShell(command), shell) << command;
  // With /s, cmd strips the first and the last quote after /c and leaves the rest alone, so the
  // extra outer pair keeps the quotes around "a b.exe" and "x" intact.
  EXPECT_EQ(kmake::ShellCommandLine(R"(C:\windows\system32\cmd.exe)", R"("a b.exe" "x")"),
            R"("C:\windows\system32\cmd.exe" /d /s /c ""a b.exe" "x"")");
}

}  // namespace
