// The compiler as a whole, on a host in memory: its command line, its reports, and the files around a compile.

#include <gtest/gtest.h>

#include <new>
#include <random>
#include <stdexcept>

#include "base/ascii.h"
#include "compiler/expressions/operand_rules.h"
#include "compiler/frontend/text.h"
#include "tests/compiler/memory_host.h"

namespace kova {
namespace {

// The body begins on line 3.
std::string Program(std::string_view body, std::string_view prolog = "") {
  return Text(prolog, "DECLARE FUNCTION Entry ()\nFUNCTION Entry ()\n", body, "\nEND FUNCTION\n");
}

// GoogleTest builds a new fixture for each test, so files, variables and the m4 function that one
// test changes are not seen by the next.
class Driver : public testing::Test {
 protected:
  // Looks for the text anywhere in the console, for runs whose other output does not matter, and
  // shows the whole console when it is missing.
  testing::AssertionResult Printed(std::string_view text) const {
    if (base::Contains(host.console, text)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the console holds:\n" << host.console;
  }

  // Several runs may share this host: files and variables stay from one run to the next, while the
  // console is expected to hold the output of the last run alone.
  MemoryHost host{CopxFile()};
};

TEST_F(Driver, ReadsOptionsInEitherFormAndTakesTheLastSource) {
  host.files[R"(..\b.k)"] = Program("");
  // a.k is not on the host, so a result of 0 shows that the later source replaced it. The unknown
  // -what is reported but does not count as an error, and the blank argument is passed over.
  EXPECT_EQ(host.Run({"a.k", "/BC", "-what", R"(..\b)", "-user", "-conoff", " ", "-lib"}), 0);
  EXPECT_EQ(host.console, "> Bounds checking on.\n> Invalid argument  -what\n> Done. Compiled file in 0 msec\n");
  EXPECT_TRUE(host.IsFile(R"(..\b.asm)"));
  EXPECT_EQ(host.variables["KVRDIR"], R"(C:\kova)");
}

TEST_F(Driver, AnswersRequestsWithoutCompiling) {
  host.files["a.k"] = Program("");
  // a.k would compile, and -o would hand its listing to the optimiser, so the checks on a.asm and
  // host.optimized show that -version ended the run first.
  EXPECT_EQ(host.Run({"-o", "-version", "a.k", "-conoff"}), 0);
  EXPECT_EQ(host.console,
            "\nVersions:\n  Compiler     0.0018\n  Libraries:\n    Kst        kst\n    Kxl        kxl\n\n");
  EXPECT_FALSE(host.IsFile("a.asm"));
  EXPECT_TRUE(host.optimized.empty());

  // Options without a source are a compile that cannot be done.
  constexpr std::string_view kNoSource = "> No source file named.\nUsage:  kova [filename] [options]\n";
  EXPECT_EQ(host.Run({"-xlabs", "-conoff"}), 1);
  EXPECT_EQ(host.console, Text("\n00000000  00000000  \n> Invalid argument  -xlabs\n", kNoSource));
  EXPECT_EQ(host.Run({"-user", "-conoff"}), 1);
  EXPECT_EQ(host.console, kNoSource);
  // Without -conoff the run ends at a prompt, which has to follow the usage text directly.
  EXPECT_EQ(host.Run({"-bc"}), 1);
  EXPECT_TRUE(Printed(Text(kNoSource, "Press ENTER to exit >")));
}

TEST_F(Driver, CountsASourceThatCannotBeCompiledAsAnError) {
  host.files["empty.k"] = "";
  // These three sources hold a good program, so their errors come from the file's name, the
  // listing that cannot be opened, or m4.
  host.files["a.txt"] = host.files["locked.k"] = host.files[".k"] = Program("");
  host.readOnly = {"locked.asm"};
  host.m4 = [](const std::vector<std::string>&) { return Host::M4Result{.succeeded = true}; };
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {{{"absent"}, "absent.k: File Nonexistent. Exiting.\n"},
               {{"empty.k"}, "> empty.k is empty.\n"},
               {{"a.txt"}, "> Invalid extention"},
               {{"locked.k", "-m4"}, "> locked.k: m4 gave no text.\n"},
               {{"locked.k"}, "(Could not open .asm file locked.asm)\nlocked.k(0): Compiler Error(1)\n"},
               {{".k"}, ".k(0): Program Not Named(1)\n"}};
  // Taken by value, since the arguments of a const case could not be extended. The added -o gives
  // the check after the loop its meaning: a failed compile is not optimised.
  for (auto [arguments, message] : cases) {
    arguments.insert(arguments.end(), {"-conoff", "-o"});
    EXPECT_EQ(host.Run(arguments), 1) << arguments[0];
    EXPECT_TRUE(Printed(message));
    EXPECT_TRUE(Printed("***** ERRORS =  1 *****\n"));
  }
  EXPECT_TRUE(host.optimized.empty());
}

// Every way to build a program assembles its listing first, so a listing that the assembler refuses stops them all.
TEST_F(Driver, LeavesNoListingOfAFailedCompileThatABuildWouldTake) {
  constexpr std::string_view kRefusal = "#error kova did not compile prog.k: this listing is not to be built\r\n";
  ASSERT_EQ(host.Compile(Program("x = 1")), 0);
  EXPECT_FALSE(base::Contains(host.files["prog.asm"], "#error"));
  EXPECT_TRUE(host.files["prog.asm"].ends_with(" dup 0\r\n"));

  // Three ways to fail: after a statement has compiled, with nothing to compile, and in m4 before
  // there is any text to compile.
  const struct {
    std::string source;
    std::vector<std::string> options;
  } failures[] = {{Program("x = 1\nTHEN"), {}}, {"", {}}, {Program("x = 1"), {"-m4"}}};
  host.m4 = [](const std::vector<std::string>&) { return Host::M4Result{.errors = "m4: ERROR: no\n"}; };
  for (const auto& [source, options] : failures) {
    // The older listing is put back before each compile, so a failure that left prog.asm untouched
    // would not pass the checks below.
    host.files["prog.asm"] = "an older listing";
    EXPECT_EQ(host.Compile(source, options), 1) << source;
    EXPECT_TRUE(host.files["prog.asm"].ends_with(kRefusal)) << source;
    // The listing of the lines that compiled is still there to be read.
    EXPECT_EQ(base::Contains(host.files["prog.asm"], "\tmov\t"), !source.empty() && options.empty()) << source;
  }
}

// A missing declaration file is said once, though the IMPORT line is read twice.
TEST_F(Driver, SaysOnceThatADeclarationFileIsMissing) {
  EXPECT_EQ(host.Compile(Program("", "IMPORT \"absent\"\n")), 1);
  EXPECT_EQ(host.console.find("absent.dec not found."), host.console.rfind("absent.dec not found.")) << host.console;
}

TEST_F(Driver, TellsWhyAnInstallFileCannotBeRead) {
  host.files.erase(R"(C:\kova\templates\kapp.krt)");
  // The code is told in decimal: 0x328 is 808 and 5 << 16 is 327680. A failure with neither code
  // nor text gets a message of its own.
  const struct {
    Host::Failure failure;
    const char* told;
  } cases[] = {{{0x328, "File Nonexistent"}, "Error 808: File Nonexistent\n"},
               {{5 << 16, "Access is denied."}, "Error 327680: Access is denied.\n"},
               {{},
                "KrtTellRunError-Internal problem: can't find the message associated to a standard run-time "
                "error.\n"}};
  for (const auto& [failure, told] : cases) {
    host.failure = failure;
    // An unreadable kapp.krt is reported and the compile still succeeds, unlike a missing
    // copx.bin, which is fatal in a later test.
    EXPECT_EQ(host.Compile(Program("")), 0);
    EXPECT_TRUE(Printed(Text(R"(KstLoadStringArray: Can't load file <C:\kova\templates\kapp.krt>)", '\n', told)));
  }
}

// m4's last error is what went wrong; what it said before that only led there.
TEST_F(Driver, ShowsM4sLastError) {
  // The first case loses its warning and its first ERROR line. The second has no ERROR line, so
  // its text is shown as it stands; otherwise the failure would be told without a reason.
  const struct {
    const char *errors, *shown;
  } cases[] = {
      {"m4:p.k:1: warning\nm4: ERROR: first\nm4: ERROR: last\n", "m4: ERROR: last\n"},
      {"m4.exe:p.k:1: recursion limit of 1024 exceeded\n", "m4.exe:p.k:1: recursion limit of 1024 exceeded\n"}};
  for (const auto& one : cases) {
    // The lambda holds a reference to the loop's case, which is valid because the compile that
    // calls it runs in the same pass.
    host.m4 = [&](const std::vector<std::string>&) { return Host::M4Result{.output = "x", .errors = one.errors}; };
    EXPECT_EQ(host.Compile(Program(""), {"-m4"}), 1);
    EXPECT_EQ(host.console, Text("> Calling m4 macro preprocessor.\n", one.shown,
                                 "> Done. Compiled file in 0 msec\n***** ERRORS =  1 *****\n"));
  }
}

TEST_F(Driver, EndsAFaultOfItsOwnWithAMessage) {
  // The exception leaves a call to the host and has to be caught by the driver, which shows its
  // what() and returns 1. bad_alloc has a separate message that names the source.
  host.m4 = [](const std::vector<std::string>&) -> Host::M4Result { throw std::length_error("too long"); };
  EXPECT_EQ(host.Compile(Program(""), {"-m4"}), 1);
  EXPECT_TRUE(Printed("> Compiler Error: too long\n"));
  host.m4 = [](const std::vector<std::string>&) -> Host::M4Result { throw std::bad_alloc(); };
  EXPECT_EQ(host.Compile(Program(""), {"-m4"}), 1);
  EXPECT_TRUE(Printed("> Not enough memory to compile prog.k.\n"));
}

TEST_F(Driver, RefusesABrokenInstall) {
  host.files.erase(R"(C:\kova\templates\copx.bin)");
  EXPECT_EQ(host.Compile(Program("")), 1);
  EXPECT_TRUE(Printed(R"(FATAL ERROR  *****  file <C:\kova\templates\copx.bin> not found)"));

  // A KVRDIR that is already set decides where the install is looked for. With -conoff the message
  // goes to the console; the run without arguments puts it in host.alert, without the line end.
  host.variables["KVRDIR"] = "D:";
  EXPECT_EQ(host.Run({"-conoff"}), 1);
  EXPECT_EQ(host.console, "D:\\include not found : bad installation.\n");
  EXPECT_EQ(host.alert, "");
  EXPECT_EQ(host.Run({}), 1);
  EXPECT_EQ(host.alert, "D:\\include not found : bad installation.");
}

// Without KVRDIR the install is found on the compiler's own path, where a folder before it may hold the same word.
TEST_F(Driver, FindsTheInstallOnItsOwnPath) {
  std::map<std::string, std::string> moved;
  // C:\kova is 7 characters long, so C:\kova\templates\copx.bin becomes
  // D:\Kovacs\kova\templates\copx.bin. The cut is right only for paths under C:\kova, so prog.k is
  // added after the move.
  for (const auto& [path, bytes] : host.files) moved[Text(R"(D:\Kovacs\kova)", path.substr(7))] = bytes;
  host.files = moved;
  host.files["prog.k"] = Program("");
  // Kovacs begins with the word that is looked for, so the search has to go on past D:\Kova to the
  // folder that does hold the install.
  host.programPath = R"(D:\Kovacs\kova\bin\kova.exe)";
  EXPECT_EQ(host.Run({"prog", "-conoff"}), 0) << host.console;
  EXPECT_EQ(host.variables["KVRDIR"], R"(D:\Kovacs\kova)");

  // With no install anywhere on the path, the message names the first place that was tried.
  host.variables.clear();
  // The first run left KVRDIR set to the install it found, which would have been used here had it
  // not been cleared. The first match on this path is the start of Kovacs, which gives D:\Kova.
  host.programPath = R"(D:\Kovacs\tools\kova.exe)";
  EXPECT_EQ(host.Run({"prog", "-conoff"}), 1);
  EXPECT_EQ(host.console, "D:\\Kova\\include not found : bad installation.\n");
}

TEST_F(Driver, ShowsAnErrorToAPersonWhoMayStopThere) {
  host.files["prog.k"] = Program("\t\t\tGOTO x : THEN\nTHEN\nTHEN\nx:");
  // The empty answer goes on after the first error. The second stops the compile, in spite of its
  // blank and its capital, so the third THEN is not counted.
  host.input = {"", " Quit"};
  EXPECT_EQ(host.Run({"prog", "-log"}), 2);
  EXPECT_TRUE(
      Printed(",      GOTO x : THEN\n"
              ";               |\n"
              ";            Syntax Error\n"
              ";            on line 3\n"
              "*****  Press RETURN to continue  (q to quit)  *****  , THEN\n; |\n"));
  EXPECT_TRUE(host.console.ends_with("***** ERRORS =  2 *****\nPress ENTER to exit >"));
  // A log line holds the source line, the message, the line number and the column. The three tabs
  // have become five spaces, and "GOTO x : " is nine characters long, so THEN stands at 5 + 9 + 1
  // = 15.
  EXPECT_EQ(host.files["prog.log"], "     GOTO x : THEN,Syntax Error,3,15\nTHEN,Syntax Error,4,1\n");
}

TEST_F(Driver, PlacesEachErrorOfTheFrontEnd) {
  host.files["bad.dec"] = "' note\n$$A = 1\n$$A = 2\n";
  host.files["open.dec"] = "TYPE Open\n  SLONG .x\n";
  // A report reads (line): message(column). A statement continued with _ is reported on its last
  // line, with the column counted along the joined text: 8 characters of "x = 1 + " and 7 more up
  // to the bracket make 15.
  const struct {
    std::string source;
    const char* reports;
  } cases[] = {
      {Program("x = 1 + _\n  2 + )"), "(4): Syntax Error(15)\n"},
      {Program("x! = 1 +' why"), "(3): Syntax Error(13)\n"},
      {Program("x = $$Unknown"), "(3): Undefined(5)\n"},
      {Program("", "IMPORT \"absent\"\n"), "(1): File Not Found(8)\n"},
      {Program("", "IMPORT \"bad\"\n"), "(3): Duplicate Definition(1)\n"},
      // A library's TYPE that never ends stops the compile there.
      {Program("", "IMPORT \"open\"\n"), "(2): Syntax Error(1)\n"},
      {"' only a comment\n\n", "(2): Syntax Error(1)\n"},
      {"DECLARE FUNCTION F ()\nFUNCTION F ()\n  x = 1\n", "(3): Within Function(1)\n"},
  };
  for (const auto& [source, reports] : cases) {
    EXPECT_EQ(host.Compile(source), 1) << source;
    EXPECT_EQ(host.Reports(), reports) << source;
  }
}

TEST_F(Driver, ReportsM4LinesWhereTheyCameFrom) {
  host.m4 = [](const std::vector<std::string>& arguments) {
    // This check runs in the middle of the compile, when the driver calls m4. ASSERT_EQ would not
    // build here, because it returns without a value from a lambda that must give a result.
    EXPECT_EQ(arguments, (std::vector<std::string>{"-s", "-P", "--nesting-limit=1024", R"(my dir\p.k)"}));
    return Host::M4Result{true, Text("#line 1 \"my dir\\p.k\"\n", Program(""),
                                     "#line 1 \"inc.k\"\nDECLARE FUNCTION G (a)\nx = 1\n"
                                     "#line 9 \"my dir\\p.k\"\nFUNCTION G (a)\nTHEN\nEND FUNCTION\n")};
  };
  EXPECT_EQ(host.Run({R"(my dir\p.k)", "-m4", "-conoff"}), 2);
  EXPECT_TRUE(Printed("my dir\\inc.k(2): Outside Functions Error(1)\nmy dir\\p.k(10): Syntax Error(1)\n"));
  EXPECT_TRUE(host.files[R"(my dir\p_m4.k)"].starts_with("' does not need the m4 preprocessor\r\nDECLARE"));
}

TEST_F(Driver, AcceptsHeaderStatementsOnlyOnceAndEarly) {
  // Lets IMPORT "x.lib" succeed, so that the late VERSION after it is the one error reported.
  host.files["x.dec"] = "$$X = 1\n";
  // An empty VERSION does not use up the statement, so a second one may follow. Column 9 is the
  // operand after "PROGRAM " or "VERSION ", column 8 the one after "IMPORT ", and column 1 the
  // statement itself.
  const struct {
    std::string source;
    const char* reports;
  } cases[] = {
      {Program("", "PROGRAM \"prog\"\nVERSION \"\"\nVERSION \"2\"\nMAKEFILE \"m\"\n"), ""},
      {Program("", "PROGRAM \"prog\"\nPROGRAM \"prog\"\n"), "(2): Duplicate Definition(1)\n"},
      {Program("", "PROGRAM \"Prog\"\n"), "(1): Program Name Mismatch(9)\n"},
      {Program("", "PROGRAM \"  \"\n"), "(1): Program Not Named(9)\n"},
      {Program("", "PROGRAM 5\n"), "(1): Type Mismatch(9)\n"},
      {Program("", "VERSION 'a'\n"), "(1): Syntax Error(9)\n"},
      {Program("", "IMPORT \"x.lib\"\nVERSION \"1\"\n"), "(2): Too Late(1)\n"},
      {Program("", "MAKEFILE \"a\"\nMAKEFILE \"b\"\n"), "(2): Duplicate Definition(1)\n"},
      {Program("", "EXPORT\n"), "(1): Program Not Named(1)\n"},
      {Program("", "IMPORT 5\n"), "(1): Syntax Error(8)\n"},
      // The probe lines, of the first reading of the line and of its compile, end like a report.
      {Program("", "IMPORT \"\"\n"),
       "(): Error: (empty libname$)\n(): Error: (empty libname$)\n(1): Compiler Error(8)\n"},
      {"DECLARE FUNCTION Entry ()\nIMPORT \"x\"\nFUNCTION Entry ()\nEND FUNCTION\n", "(2): Too Late(1)\n"},
  };
  for (const auto& [source, reports] : cases) {
    // The result is not checked, since the first case has no error and the others do; the reports
    // tell them apart.
    host.Compile(source);
    EXPECT_EQ(host.Reports(), reports) << source;
  }
}

TEST_F(Driver, LoadsEachLibraryOnceWhenTheProgramStarts) {
  host.files["a.dec"] = "IMPORT \"b\"\n$$A = 1\n";
  // b names a in turn, by the other statement and with an extension. This closes a circle, and a
  // must still be loaded once.
  host.files["b.dec"] = "  LIBRARY \"a.dll\"\n$$B = 2\n";
  host.files["KST.dec"] = "$$K = 3\n";
  host.files["x.dec"] = "$$X = 4\n";
  // The sum takes a constant from each of the four declaration files, so a result of 0 shows that
  // those of kst and x.lib were read too, although they get no loading code.
  ASSERT_EQ(
      host.Compile(Program("y = $$A + $$B + $$K + $$X",
                           "IMPORT \"a\"\nIMPORT \"user32\"\nIMPORT \"KST.dll\"\nIMPORT \"x.lib\"\nIMPORT \"a\"\n")),
      0)
      << host.console;
  const std::string& listing = host.files["prog.asm"];
  const auto count = [&](std::string_view text) {
    size_t found = 0;
    for (size_t at = listing.find(text); at != listing.npos; at = listing.find(text, at + 1)) ++found;
    return found;
  };
  // a and b in full; user32, a system library, is loaded and not started; kst and x.lib need no loading at all.
  EXPECT_EQ(count("i40a"), 3u);
  EXPECT_EQ(count("\tcall\teax"), 2u);
  EXPECT_EQ(count("%_StartApplication\t"), 1u);
}

// The start entry is looked up as "%_StartLibrary_" and the library's name, which is its file's name without the
// folder and the extension that an IMPORT may give.
TEST_F(Driver, StartsALibraryByItsOwnName) {
  // Raw strings keep both backslashes, here and in the IMPORT below, so the file is found under
  // the name just as it is written.
  for (const char* file : {"a.dec", "a.v2.dec", "libs/a.dec", R"(libs\\a.dec)"}) host.files[file] = "$$A = 1\n";
  const struct {
    const char *imported, *started;
  } cases[] = {{"a", "a"}, {" a.DLL ", "a"}, {"libs/a", "a"}, {R"(libs\\a.dll)", "a"}, {"a.v2", "a.v2"}};
  for (const auto& [imported, started] : cases) {
    ASSERT_EQ(host.Compile(Program("", Text("IMPORT \"", imported, "\"\n"))), 0) << host.console;
    const std::string& listing = host.files["prog.asm"];
    // The library's name is reached through a label: from the marker the search goes back to the
    // nearest "ebx,addr ", skips its 9 characters, and takes the label up to the tab.
    const size_t push = listing.find(";;; i41\r\n");
    const size_t label = listing.rfind("ebx,addr ", push) + 9;
    const std::string name = listing.substr(label, listing.find('\t', label) - label);
    // The label's definition holds the name between quotes. " a.DLL " has to lose its blanks and
    // extension, while a.v2 stays whole, as .v2 is not a library's extension.
    const std::string definition = Text(name, ":\r\ndb\t\"");
    const size_t text = listing.find(definition) + definition.size();
    EXPECT_EQ(listing.substr(text, listing.find('"', text) - text), started) << imported;
  }
}

TEST_F(Driver, DeclaresALibraryFunctionWhereItIsFirstCalled) {
  host.files["a.dec"] =
      "$$A = 1\n' EXTERNAL FUNCTION SIN (x$)\nEXTERNAL FUNCTION SIN$ (x$)\nEXTERNAL FUNCTION SINGLE SIN (DOUBLE x)\n"
      "EXTERNAL FUNCTION Broken (((\n";
  EXPECT_EQ(host.Compile(Program("y = SIN ($$A)\nBroken (1)\nz = SIN (2)", "IMPORT \"a\"\n")), 2);
  EXPECT_TRUE(Printed("a.dec(5): Syntax Error("));
  EXPECT_TRUE(Printed("prog.k(5): Undeclared(1)\n"));
  const std::string& listing = host.files["prog.asm"];
  // The 8 is the size in bytes of a DOUBLE argument, so the SINGLE SIN declaration was chosen, and
  // not SIN$ or the one in a comment.
  const size_t first = listing.find("call\t_SIN@8");
  ASSERT_NE(first, listing.npos);
  EXPECT_NE(listing.find("call\t_SIN@8", first + 1), listing.npos);
}

TEST_F(Driver, PrefersADeclarationFileInTheCurrentFolder) {
  host.files["user32.dec"] = "$$Local = 1\n";
  // The constant comes from the file made above, so a result of 0 shows that this file was the one
  // read.
  EXPECT_EQ(host.Compile(Program("y = $$Local", "IMPORT \"user32\"\n")), 0) << host.console;
}

TEST_F(Driver, CompilesNothingAfterEndProgram) {
  // THEN alone is a syntax error in other tests, so a result of 0 shows that the line was not
  // compiled.
  EXPECT_EQ(host.Compile(Program("") + "END PROGRAM\nTHEN\n"), 0) << host.console;
  EXPECT_FALSE(base::Contains(host.files["prog.asm"], "THEN"));
}

TEST_F(Driver, ImportsEachLibraryOnceAndDeclaresOnlyWhatIsCalled) {
  host.files["a.dec"] =
      "IMPORT \"b\"\n$$A = 1\n' EXTERNAL FUNCTION SIN (x$)\nEXTERNAL FUNCTION SIN$ (x$)\n"
      "EXTERNAL FUNCTION SINGLE SIN (DOUBLE x)\nEXTERNAL FUNCTION Broken (((\n";
  host.files["b.dec"] = "IMPORT \"a\"\nTYPE Pair\n  SLONG .x\nEND TYPE\n";
  // LIBRARY gives access to a's declarations as IMPORT does, and Pair comes from b through a.
  // Broken is not called, so its bad declaration costs no error here.
  EXPECT_EQ(host.Compile("LIBRARY \"a\"\nDECLARE FUNCTION Entry ()\nSHARED Pair p\n"
                         "FUNCTION Entry ()\nSHARED p\np.x = SIN ($$A)\nEND FUNCTION\n"),
            0)
      << host.console;
  EXPECT_TRUE(base::Contains(host.files["prog.asm"], "call\t_SIN@8"));
}

TEST_F(Driver, WritesALibrarysExportFiles) {
  const std::string library =
      "PROGRAM \"prog\"\nVERSION \"1.2\"\nEXPORT\n  DECLARE FUNCTION Start ()\nDECLARE FUNCTION Half! (x!)\n"
      "DECLARE FUNCTION Big# ()\nDECLARE FUNCTION Each (FUNCADDR SLONG f (SLONG))\nEND EXPORT\n"
      "FUNCTION Start ()\nEND FUNCTION\nFUNCTION Half! (x!)\nEND FUNCTION\nFUNCTION Big# ()\nEND FUNCTION\n"
      "FUNCTION Each (FUNCADDR f)\n  RETURN @f(1)\nEND FUNCTION\n";
  ASSERT_EQ(host.Compile(library, {"-lib"}), 0) << host.console;
  // The declarations keep their order and indentation, with DECLARE turned into EXTERNAL.
  EXPECT_EQ(host.files["prog.dec"],
            "  EXTERNAL FUNCTION Start ()\nEXTERNAL FUNCTION Half! (x!)\nEXTERNAL FUNCTION Big# ()\n"
            "EXTERNAL FUNCTION Each (FUNCADDR SLONG f (SLONG))\n");
  // The names are sorted here, and the type suffix is spelled out: Half! becomes Half.sgl and Big#
  // becomes Big%DOUBLE.
  EXPECT_EQ(host.files["prog.def"], "VERSION  1.2\nEXPORTS\n%_StartLibrary_prog\nBig%DOUBLE\nEach\nHalf.sgl\nStart\n");
  // An importer reads the declarations back, the function pointer's signature among them.
  host.files["user.k"] = Program("x = Each (&Entry())\ny! = Half! (2)", "IMPORT \"prog\"\n");
  // This run depends on the prog.dec that the compile above wrote, so it has to come after it.
  EXPECT_EQ(host.Run({"user.k", "-conoff"}), 0) << host.console;

  // A prog.dec that cannot be written counts as one error, yet prog.def is still written. With -go
  // it has one /EXPORT for each name, no version, and no line end after the last.
  host.readOnly = {"prog.dec"};
  EXPECT_EQ(host.Compile(library, {"-lib", "-go"}), 1);
  EXPECT_TRUE(Printed("Open Error"));
  EXPECT_EQ(host.files["prog.def"],
            "/EXPORT %_StartLibrary_prog\n/EXPORT Big%DOUBLE\n/EXPORT Each\n/EXPORT Half.sgl\n/EXPORT Start");
}

TEST_F(Driver, HandsTheOptimiserTheListingWithEachBodyMarked) {
  ASSERT_EQ(host.Compile(Program("x = 1"), {"-o"}), 0);
  EXPECT_EQ(host.optimizer, R"(C:\kova\bin\kpolish.dll)");
  // The test must stop here if the array is too short, since the next lines index it. The listing
  // starts at index 1, after an empty entry.
  ASSERT_GT(host.optimized.size(), 2u);
  EXPECT_EQ(host.optimized[0], "");
  std::string joined;
  for (size_t i = 1; i < host.optimized.size(); ++i) Append(joined, host.optimized[i], "\r\n");
  // Each mark is 8 bytes with its line end, so the difference of 16 means one pair, around the
  // program's one function. What remains must equal prog.asm: the optimiser gets the marks and the
  // file does not.
  const std::string withoutMarks = base::ReplaceAll(base::ReplaceAll(joined, ";+peep\r\nfuncBody", "funcBody"),
                                                    ";  *****\r\n;-peep\r\n", ";  *****\r\n");
  EXPECT_EQ(joined.size() - withoutMarks.size(), 16u);
  EXPECT_EQ(withoutMarks, host.files["prog.asm"]);
}

TEST_F(Driver, CompilesTypedLinesUntilTheInputEnds) {
  host.input = {"", ".", "y = z + 1", "THEN", ""};
  EXPECT_EQ(host.Run({"-user"}), 1);
  EXPECT_TRUE(Printed("\tadd\teax,1"));
  EXPECT_TRUE(Printed("Syntax Error"));
  // The two lines of the default function count.
  EXPECT_TRUE(Printed("on line 4")) << host.console;
  EXPECT_TRUE(host.console.ends_with("code to compile\n>Press ENTER to exit >"));
}

TEST_F(Driver, SurvivesHostileSources) {
  // The seed is fixed and the standard defines the generator's sequence, so a failure can be
  // repeated with the same noise.
  std::mt19937 random(1);
  std::string noise(20'000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  std::string longSum = "x = 0", manyNames;
  for (int i = 0; i < 5'000; ++i) longSum += " + 1";
  // Names v0 to v65999, no two alike, a hundred to a line on 660 lines.
  for (int i = 0; i < 66'000; ++i) Append(manyNames, 'v', i, i % 100 == 99 ? '\n' : ' ');

  // How many errors noise gives is not known beforehand, so it is enough that there are some.
  EXPECT_GT(host.Compile(noise), 0);
  EXPECT_GT(host.Compile(Program(noise)), 0);
  // Over 20,000 characters of sum and a comment of 5,000 more are long but correct, so they must
  // compile. The deep nest of brackets after it has to end as a single error.
  EXPECT_EQ(host.Compile(Program(longSum + " '" + std::string(5'000, 'c'))), 0);
  EXPECT_EQ(host.Compile(Program("x = " + std::string(100'000, '('))), 1);
  EXPECT_EQ(host.Compile(Program(manyNames)), 1);
  EXPECT_TRUE(Printed("Overflow Error"));
}

}  // namespace
}  // namespace kova
