// The statement compiler on a host in memory: the errors of misplaced statements, the parts of the listing that
// other tools read, and the build files around it. Whether generated code works is tested by running programs.

#include <gtest/gtest.h>

#include <algorithm>

#include "base/ascii.h"
#include "compiler/expressions/operand_rules.h"
#include "compiler/frontend/text.h"
#include "tests/compiler/memory_host.h"

namespace kova {
namespace {

constexpr std::string_view kTemplate =
    "APP =\nSTART =\nSUBSYSTEM = windows\nLIBS = kernel32.lib\nOBJS =\nKOVA = kova\nall: $(APP).exe\n";

// The body begins on line 3.
std::string Program(std::string_view body, std::string_view prolog = "") {
  return Text(prolog, "DECLARE FUNCTION Entry ()\nFUNCTION Entry ()\n", body, "\nEND FUNCTION\n");
}

class Statements : public testing::Test {
 protected:
  Statements() {
    for (const char* name : {"kapp.krt", "kdll.krt", "goapp.krt", "godll.krt", "gogui.krt"}) {
      host.files[Text(MemoryHost::kInstallDir, R"(\templates\)", name)] = Text(kTemplate, "# ", name, '\n');
    }
    host.files[Text(MemoryHost::kInstallDir, R"(\templates\krc.krt)")] = "#include <windows.h>\n";
  }

  // The listing's lines, without their line ends.
  std::vector<std::string> Listing() const {
    std::vector<std::string> lines;
    for (const std::string_view line : base::SplitLines(host.files.at("prog.asm"))) lines.emplace_back(line);
    return lines;
  }

  bool ListingHas(std::string_view line) const {
    const std::vector<std::string> lines = Listing();
    return std::ranges::find(lines, line) != lines.end();
  }

  MemoryHost host{CopxFile()};
};

TEST_F(Statements, ReportsMisplacedStatementsAndOneNestingErrorPerFunction) {
  const struct {
    std::string source;
    const char* reports;
  } cases[] = {
      {"SHARED x\n" + Program(""), "(1): DECLARE too late(1)\n"},
      {Program("", "IF x THEN\n"), "(1): Outside Functions Error(1)\n"},
      {Program("DECLARE FUNCTION G ()"), "(3): DECLARE after SHARED(1)\n"},
      {Program("TYPE T"), "(3): Syntax Error(1)\n"},
      {Program("LOOP\nLOOP\nNEXT"), "(3): Nesting Error(1)\n"},
      // The function stays open, so the end of the program lies within it.
      {Program("IF 1 THEN\nDO"), "(5): Nesting Error(5)\n(5): Within Function(1)\n"},
      {Program("SELECT CASE 1\nCASE ELSE\nCASE 2\nEND SELECT"), "(5): After CASE ELSE(1)\n"},
      {Program("SELECT CASE 1\nCASE ALL\nEND SELECT"), "(4): Bad CASE ALL(6)\n"},
      {Program("here:\nhere:"), "(4): Duplicate Label(1)\n"},
      {Program("END PROGRAM"), "(3): Within Function(5)\n"},
      // A function that is never ended would otherwise be written without its entry code.
      {"DECLARE FUNCTION Entry ()\nDECLARE FUNCTION F ()\nFUNCTION Entry ()\nFUNCTION F ()\nEND FUNCTION\n",
       "(4): Within Function(1)\n"},
      {Program("", "DECLARE FUNCTION Entry ()\n"), "(2): Duplicate Declaration(18)\n"},
      {Program("", "EXTERNAL FUNCTION Entry ()\n"), "(1): Entry Function Error(19)\n"},
      // A negative bound would lay the members over each other. Each TYPE has a good member, so that its END
      // closes it.
      {Program("", "$$N = -1\nTYPE T\n  SLONG .a\n  SLONG .v[$$N]\nEND TYPE\n"), "(4): Overflow Error(12)\n"},
      {Program("", "TYPE T\n  SLONG .a\n  STRING .s\nEND TYPE\n"), "(3): Syntax Error(10)\n"},
      {Program("", "TYPE T\n  SLONG .a\n  SLONG .a\nEND TYPE\n"), "(3): Duplicate Definition(9)\n"},
      {Program("", "TYPE T\nUNION\nUNION\n  SLONG .a\nEND UNION\nEND TYPE\n"), "(3): Nesting Error(1)\n"},
      {Program("", "TYPE T\n  SLONG .a\n  FUNCADDR .f[] ()\nEND TYPE\n"), "(3): Need Subscript(18)\n"},
  };
  for (const auto& [source, reports] : cases) {
    EXPECT_EQ(host.Compile(source), std::ranges::count(std::string_view(reports), '\n')) << host.console;
    EXPECT_EQ(host.Reports(), reports) << source;
  }
}

// The column of a report is that of the token read last when the error was found. A definition that does not match
// its declaration still opens its function, so that its END FUNCTION is no second error.
TEST_F(Statements, ReportsErrorsAtTheTokenThatShowsThem) {
  const std::string_view crossed = "DECLARE FUNCTION Entry ()\nDECLARE CFUNCTION F ()\n";
  const std::string_view external = "DECLARE FUNCTION Entry ()\nEXTERNAL FUNCTION F ()\n";
  const std::string_view definitions = "FUNCTION Entry ()\nEND FUNCTION\nFUNCTION F ()\n  x = 1\nEND FUNCTION\n";
  const struct {
    std::string source;
    const char* reports;
  } cases[] = {
      {Program("  n = 5\n  n = n.first"), "(4): Component Error(8)\n"},
      // Braces after a number make a bit field, which takes no store; only a string has bytes to store into.
      {Program("  n = 5\n  n{1} = 2"), "(4): Type Mismatch(3)\n"},
      {Program("  SHARED GOADDR g"), "(3): Scope Mismatch(17)\n"},
      {Text(crossed, definitions), "(5): Crossed Functions (X/C)(10)\n"},
      {Text(external, definitions), "(5): Internal / External(10)\n"},
      {Text("DECLARE FUNCTION Entry ()\nDECLARE FUNCTION DOUBLE F ()\n", definitions), "(5): Type Mismatch(10)\n"},
      {Text(Program(""), "END FUNCTION\n"), "(5): Nesting Error(5)\n"},
  };
  for (const auto& [source, reports] : cases) {
    host.Compile(source);
    EXPECT_EQ(host.Reports(), reports) << source;
  }
}

// A value, a pointer and a node can each be exchanged only with their own kind.
TEST_F(Statements, RefusesExchangesOfDifferentKinds) {
  const char* declarations = "  SLONG n[2], m[1, 1], k\n  DOUBLE d\n  SINGLE f\n  GIANT g\n";
  const struct {
    const char *statement, *report;
  } cases[] = {
      {"SWAP k, n[]", "Kind Mismatch"},
      {"SWAP s$, k", "Kind Mismatch"},
      {"SWAP m[0, ], k", "Kind Mismatch"},
      {"SWAP k, m[0, ]", "Node / Data Mismatch"},
      {"SWAP n[1], m[]", "Node / Data Mismatch"},
      {"ATTACH m[1, ] TO n[0]", "Node / Data Mismatch"},
      {"SWAP d, f", "Type Mismatch"},
      {"SWAP n[0], g", "Type Mismatch"},
      {"SWAP 1, k", "Syntax Error"},
      {"SWAP k; n[0]", "Syntax Error"},
  };
  for (const auto& [statement, report] : cases) {
    EXPECT_EQ(host.Compile(Program(Text(declarations, "  ", statement))), 1) << statement;
    EXPECT_TRUE(base::Contains(host.Reports(), Text("(7): ", report, '('))) << statement << '\n' << host.Reports();
  }
  // The same pairs of kinds that these refuse are accepted among themselves.
  EXPECT_EQ(host.Compile(Program(Text(declarations, "  SWAP d, g\n  SWAP f, k\n  SWAP m[0, ], n[]"))), 0)
      << host.Reports();
}

// Pointers are exchanged only where the code that reads them finds the same kind of object behind them after.
TEST_F(Statements, RefusesExchangesOfDifferentHandles) {
  const char* declarations = "  SLONG n[2], m[1, 1]\n  STRING t[1, 1], u[]\n  DOUBLE e[1]\n  SINGLE f[]\n  KLONG k[]\n";
  const struct {
    const char *statement, *report;
  } cases[] = {
      {"SWAP s$, n[]", "Kind Mismatch"},         {"SWAP t[0, 1], m[0, ]", "Kind Mismatch"},
      {"ATTACH u[] TO s$", "Kind Mismatch"},     {"SWAP n[], e[]", "Type Mismatch"},
      {"SWAP u[], n[]", "Type Mismatch"},        {"SWAP m[1, ], t[0, ]", "Type Mismatch"},
      {"ATTACH e[] TO m[0, ]", "Type Mismatch"},
  };
  for (const auto& [statement, report] : cases) {
    EXPECT_EQ(host.Compile(Program(Text(declarations, "  ", statement))), 1) << statement;
    EXPECT_TRUE(base::Contains(host.Reports(), Text("(8): ", report, '('))) << statement << '\n' << host.Reports();
  }
  EXPECT_EQ(host.Compile(Program(
                Text(declarations, "  SWAP s$, t[1, 1]\n  SWAP t[0, ], u[]\n  SWAP n[], m[0, ]\n", "  SWAP f[], k[]"))),
            0)
      << host.Reports();
}

// Under EXPLICIT a statement that names a variable without a type refuses it, as an expression does.
TEST_F(Statements, RefusesUndeclaredVariablesUnderExplicit) {
  const char* declarations = "  SLONG k, n[1]\n  STRING s\n";
  const struct {
    const char *statement, *report;
  } cases[] = {
      {"INC q", "(6): Not Explicitly Defined(7)\n"},         {"DEC q[0]", "(6): Not Explicitly Defined(7)\n"},
      {"SWAP r, k", "(6): Not Explicitly Defined(8)\n"},     {"SWAP k, r", "(6): Not Explicitly Defined(11)\n"},
      {"SWAP a[], n[]", "(6): Not Explicitly Defined(8)\n"},
  };
  for (const auto& [statement, report] : cases) {
    host.Compile(Program(Text(declarations, "  ", statement), "EXPLICIT\n"));
    EXPECT_EQ(host.Reports(), report) << statement;
  }
  EXPECT_EQ(host.Compile(Program(Text(declarations, "  INC k\n  INC x&\n  SWAP s, t$\n  SWAP k, n[1]"), "EXPLICIT\n")),
            0)
      << host.Reports();
}

// A row is an array of its own: a value stored into it, or a step of it, would land in the row's first element.
TEST_F(Statements, RefusesValuesForARow) {
  const char* prolog = "TYPE PAIR\n  SLONG .a\n  SLONG .b\nEND TYPE\n";
  const char* declarations = "  SLONG m[1, 1]\n  STRING t[1, 1]\n  PAIR p[1, 1], q\n";
  const struct {
    const char *statement, *report;
  } cases[] = {
      {"m[1, ] = 5", "(10): Node / Data Mismatch(8)\n"},  {"t[0, ] = \"x\"", "(10): Node / Data Mismatch(8)\n"},
      {"p[1, ] = q", "(10): Node / Data Mismatch(8)\n"},  {"p[1, ] = 5", "(10): Node / Data Mismatch(8)\n"},
      {"INC m[1, ]", "(10): Node / Data Mismatch(12)\n"}, {"DEC p[0, ]", "(10): Node / Data Mismatch(12)\n"},
  };
  for (const auto& [statement, report] : cases) {
    host.Compile(Program(Text(declarations, "  ", statement), prolog));
    EXPECT_EQ(host.Reports(), report) << statement;
  }
  // The elements themselves, and a row read as the pointer it is.
  EXPECT_EQ(
      host.Compile(Program(Text(declarations, "  m[1, 0] = 5\n  INC m[1, 1]\n  p[1, 0].a = 2\n  x = m[1, ]"), prolog)),
      0)
      << host.Reports();
}

// An array member written with empty brackets is all its elements, which only SWAP, READ and WRITE take as one.
TEST_F(Statements, RefusesAWholeArrayMemberAsAValue) {
  const char* prolog = "TYPE ROW\n  SLONG .v[2]\n  SLONG .w[3]\n  SLONG .n\nEND TYPE\n";
  const char* declarations = "  ROW p, q\n  SLONG k\n";
  const struct {
    const char *statement, *report;
  } cases[] = {
      {"k = p.v[]", "(10): Kind Mismatch(11)\n"},       {"p.v[] = 5", "(10): Kind Mismatch(7)\n"},
      {"INC p.v[]", "(10): Kind Mismatch(11)\n"},       {"SWAP p.v[], k", "(10): Type Mismatch(15)\n"},
      {"SWAP q.n, p.v[]", "(10): Type Mismatch(17)\n"}, {"SWAP p.v[], q.w[]", "(10): Type Mismatch(19)\n"},
  };
  for (const auto& [statement, report] : cases) {
    host.Compile(Program(Text(declarations, "  ", statement), prolog));
    EXPECT_EQ(host.Reports(), report) << statement;
  }
  EXPECT_EQ(host.Compile(Program(Text(declarations, "  SWAP p.v[], q.v[]\n  k = &p.v[]"), prolog)), 0)
      << host.Reports();
}

TEST_F(Statements, NamesFunctionsForTheLinker) {
  const char* source =
      "DECLARE FUNCTION Entry ()\nDECLARE FUNCTION Foo (SLONG a, DOUBLE b)\nEXTERNAL FUNCTION Bar (x)\n"
      "DECLARE CFUNCTION Qux (...)\nINTERNAL FUNCTION Baz ()\nFUNCTION Entry ()\nEND FUNCTION\n";
  const struct {
    std::vector<std::string> options;
    const char *entry, *patch;
  } cases[] = {{{}, "_Entry.prog@0:", "Function <Foo()> declared but never defined."},
               {{"-go"}, "Entry.prog:", "Function <Qux()> declared but never defined."}};
  for (const auto& [options, entry, patch] : cases) {
    EXPECT_EQ(host.Compile(source, options), 0);
    EXPECT_TRUE(ListingHas(entry)) << host.files["prog.asm"];
    EXPECT_TRUE(base::Contains(host.console, patch)) << host.console;
    // EXTERNAL functions are defined elsewhere, so they are never reported.
    EXPECT_FALSE(base::Contains(host.console, "<Bar()>"));
  }
}

TEST_F(Statements, WritesTheFrameThatTheLocalsNeed) {
  // 40 bytes of locals need five zero words; 300 bytes a loop of two four-word pushes and six more.
  const struct {
    const char* declarations;
    std::vector<std::string> expected;
  } cases[] = {
      {"", {"\tsub\tesp,220"}},
      {"SLONG a", {"\txor\teax,eax\t\t;;; .", "\tsub\tesp,200\t\t\t;;; i114a"}},
      {"SLONG a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z, "
       "aa, ab, ac, ad, ae, af, ag, ah, ai, aj, ak, al, am, an, ao, ap, aq, ar, as, at, au, av, aw, ax, ay, az, "
       "ba, bb, bc, bd, be, bf, bg, bh, bi, bj, bk, bl, bm, bn",
       {"\tmov\tecx,8\t\t\t;;; ..", "\tsub\tesp,-12\t\t\t;;; i114a"}},
  };
  for (const auto& [declarations, expected] : cases) {
    EXPECT_EQ(host.Compile(Program(declarations)), 0) << declarations;
    for (const std::string& line : expected) EXPECT_TRUE(ListingHas(line)) << line << '\n' << host.files["prog.asm"];
  }
}

TEST_F(Statements, FreesLocalStringsThroughTheUnwindRecord) {
  EXPECT_EQ(host.Compile(Program("STRING s$")), 0);
  const std::vector<std::string> lines = Listing();
  const auto at = [&](std::string_view line) { return std::ranges::find(lines, line) - lines.begin(); };
  // The record is linked on entry and unlinked before the clean-up runs, so that the routine runs once.
  EXPECT_LT(at("  push addr free.func1.prog"), at("  fs mov [0],esp  ;;; install unwind handler"));
  EXPECT_LT(at("  fs mov [0],ebx       ;;; remove unwind handler"), at("  call free.func1.prog"));
  EXPECT_LT(at("free.func1.prog:"), at("  ret"));
  EXPECT_LT(at("  ret"), at(";  *****  END FUNCTION  Entry ()  *****"));
  EXPECT_EQ(std::ranges::count(lines, "\tcall\t%____free\t\t\t;;; i423"), 1);
}

TEST_F(Statements, KeepsTheBannersAndLiteralBlocksThatOtherToolsRead) {
  EXPECT_EQ(host.Compile(Program("PRINT \"abc\"\nDATA \"abc\", \"x\"")), 0);
  const std::vector<std::string> lines = Listing();
  const std::vector<std::string> block = {";", "dd 24, 0, 3, 0x80130001", "@_string.", "db\t\"abc\"", "db\t5 dup 0"};
  const auto literal =
      std::search(lines.begin(), lines.end(), block.begin(), block.end(),
                  [](const std::string& line, const std::string& pattern) { return line.starts_with(pattern); });
  EXPECT_NE(literal, lines.end()) << host.files["prog.asm"];
  for (const char* line : {";  *****  FUNCTION  Entry ()  *****", ";  *****  END FUNCTION  Entry ()  *****",
                           "%_data_table", "%_max_read_data_index dd 2", "%_data_index dd ?", ";<peep"}) {
    EXPECT_TRUE(ListingHas(line)) << line;
  }
  // The second item's text is the first literal's, so both DATA items and PRINT share one label.
  EXPECT_EQ(std::ranges::count_if(lines, [](auto& l) { return l.starts_with("db\t\"abc\""); }), 1);
}

TEST_F(Statements, PassesAssemblyThroughWithoutItsKeyword) {
  EXPECT_EQ(host.Compile(Program("  ASM   nop\nCODE\n  ASM int 3\n\nmov eax,1\nEND CODE")), 0);
  for (const char* line : {"nop", "int 3", "mov eax,1", "; [4] CODE", "; [8] END CODE"}) {
    EXPECT_TRUE(ListingHas(line)) << line << '\n' << host.files["prog.asm"];
  }
  EXPECT_FALSE(base::Contains(host.files["prog.asm"], "ASM"));
}

TEST_F(Statements, HooksProfilingAndLeavesOutSourceComments) {
  EXPECT_EQ(host.Compile(Program("x = 1"), {"-p", "-rc"}), 0);
  for (const char* line : {"  call  _penter@0     ;;; i111g", "  call  _pexit@0       ;;; i107b"}) {
    EXPECT_TRUE(ListingHas(line)) << line;
  }
  // A profiled program ends through the hooks' caller, not through the program's shutdown routine.
  EXPECT_FALSE(ListingHas("\tcall\tend_program.prog\t\t\t;;; i108"));
  EXPECT_FALSE(base::Contains(host.files["prog.asm"], "; [3]"));
}

TEST_F(Statements, FillsTheMakefileTemplate) {
  const struct {
    std::vector<std::string> options;
    std::string prolog;
    const char* lines;
  } cases[] = {
      {{},
       "",
       "APP = prog\nSTART = START /W\nSUBSYSTEM = windows\nLIBS = kernel32.lib kst_s.lib\nOBJS =\nKOVA = kova "
       "-conoff\n"},
      {{"-go", "-bc"},
       "CONSOLE\n",
       "APP = prog\nSTART = START /W\nSUBSYSTEM = console\nLIBS = kernel32.lib gokvr.dll\nOBJS =\n"
       "KOVA = kova -conoff -bc -go\n"},
      {{},
       "IMPORT \"kernel32\"\nIMPORT \"kst\"\n",
       "APP = prog\nSTART = START /W\nSUBSYSTEM = windows\nLIBS = kernel32.lib kernel32.lib kvr.lib\nOBJS =\n"
       "KOVA = kova -conoff\n"},
      {{},
       "IMPORT \"my lib.obj\"\n",
       "APP = prog\nSTART = START /W\nSUBSYSTEM = windows\nLIBS = kernel32.lib kst_s.lib\n"
       "OBJS = \"my lib.obj\"\nKOVA = kova -conoff\n"},
  };
  host.files[Text(MemoryHost::kInstallDir, R"(\include\kst.dec)")] = "$$KST_THERE = 1\n";
  host.files["my lib.dec"] = "$$MINE = 1\n";
  for (const auto& [options, prolog, lines] : cases) {
    host.files.erase("prog.mak");
    ASSERT_EQ(host.Compile(Program("", prolog), options), 0) << host.console;
    const std::string makefile = base::ReplaceAll(host.files["prog.mak"], "\r\n", "\n");
    EXPECT_TRUE(makefile.starts_with(lines)) << makefile;
  }
}

TEST_F(Statements, WritesABatchFileThatRunsOnlyTheMakefile) {
  const struct {
    const char *source, *batch, *makeLine;
  } cases[] = {{"prog.k", "prog.bat", "kmake -f prog.mak all clean"},
               {"a&b.k", "a&b.bat", "kmake -f \"a&b.mak\" all clean"},
               {"100%.k", "100%.bat", "kmake -f \"100%%.mak\" all clean"}};
  for (const auto& [source, batch, makeLine] : cases) {
    host.files[source] = Program("");
    EXPECT_EQ(host.Run({source, "-conoff"}), 0) << source;
    EXPECT_TRUE(base::Contains(host.files[batch], Text("\r\n", makeLine, "\r\n"))) << host.files[batch];
  }
  // A make file of the user's own is run instead of the one that the compiler writes.
  host.files["own.k"] = Program("", "MAKEFILE \"my make.mak\"\n");
  EXPECT_EQ(host.Run({"own.k", "-conoff"}), 0);
  EXPECT_TRUE(base::Contains(host.files["own.bat"], "\r\nkmake -f \"my make.mak\" all clean\r\n"))
      << host.files["own.bat"];
  EXPECT_TRUE(host.files.contains("own.mak"));
  // A batch file and a resource script of the user's own are never replaced.
  host.files["prog.bat"] = host.files["prog.rc"] = "mine";
  EXPECT_EQ(host.Compile(Program("")), 0);
  EXPECT_EQ(host.files["prog.bat"], "mine");
  EXPECT_EQ(host.files["prog.rc"], "mine");
}

TEST_F(Statements, CountsABuildFileThatCannotBeWritten) {
  host.readOnly = {"prog.mak", "prog.bat"};
  EXPECT_EQ(host.Compile(Program("")), 2);
  EXPECT_TRUE(
      base::Contains(host.console, "> Open Error: could not write prog.mak\n> Open Error: could not write prog.bat\n"))
      << host.console;
  EXPECT_FALSE(host.files.contains("prog.bat"));
  EXPECT_TRUE(host.files["prog.asm"].ends_with("this listing is not to be built\r\n"));

  host.readOnly = {"prog.log"};
  EXPECT_EQ(host.Compile(Program("THEN"), {"-log"}), 2);
  EXPECT_TRUE(host.console.ends_with("> Open Error: could not write prog.log\n***** ERRORS =  2 *****\n"))
      << host.console;
}

}  // namespace
}  // namespace kova
