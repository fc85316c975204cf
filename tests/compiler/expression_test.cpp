// The expression compiler's rules that hold without running the code: operand types, literal values, and the
// errors that a source line gets.

#include <gtest/gtest.h>

#include "compiler/expressions/literals.h"
#include "compiler/expressions/operand_rules.h"
#include "compiler/frontend/error.h"
#include "compiler/frontend/text.h"
#include "tests/compiler/memory_host.h"

namespace kova {
namespace {

constexpr Type N = Type::None, SL = Type::SLong, UL = Type::ULong, KL = Type::KLong, G = Type::Giant, S = Type::Single,
               D = Type::Double, L = Type::LongDouble, F = Type::FuncAddr;

TEST(OperandRules, ChooseTheCommonTypeAndConvertOnlyWhatDiffers) {
  const struct {
    OperatorClass operatorClass;
    Type left, right;
    OperandTypes expected;
  } cases[] = {
      // Between 32-bit types nothing is converted; KLONG wins over SLONG, ULONG over both.
      {OperatorClass::Addition, SL, KL, {N, N, KL, KL}},
      {OperatorClass::Arithmetic, KL, UL, {N, N, UL, UL}},
      {OperatorClass::Arithmetic, Type::SByte, Type::UShort, {N, N, SL, SL}},
      // A wider operand converts the other, in either place.
      {OperatorClass::Arithmetic, SL, G, {G, N, G, G}},
      {OperatorClass::Addition, D, UL, {N, D, D, D}},
      {OperatorClass::Arithmetic, G, S, {S, N, S, S}},
      {OperatorClass::Arithmetic, L, D, {N, L, L, L}},
      // Comparisons give KLONG; address types compare as KLONG.
      {OperatorClass::Comparison, F, SL, {N, N, KL, KL}},
      {OperatorClass::Comparison, UL, SL, {N, N, UL, KL}},
      {OperatorClass::Comparison, S, G, {N, S, S, KL}},
      {OperatorClass::Logical, G, SL, {N, G, G, KL}},
      // A shift works in its value's type; a GIANT count of a 32-bit value becomes KLONG.
      {OperatorClass::Shift, SL, G, {N, KL, SL, SL}},
      {OperatorClass::Shift, G, UL, {N, N, G, G}},
      // The unary operators have no left type.
      {OperatorClass::Sign, N, D, {N, N, D, D}},
      {OperatorClass::Truth, N, G, {N, N, G, KL}},
  };
  OperandTable table;
  ASSERT_TRUE(table.Load(CopxFile()));
  for (const auto& [operatorClass, left, right, expected] : cases) {
    const std::optional<OperandTypes> found = table.Find(operatorClass, left, right);
    const std::string where = Text(static_cast<int>(operatorClass), ' ', Number(left), ' ', Number(right));
    ASSERT_TRUE(found) << where;
    EXPECT_EQ(found->left, expected.left) << where;
    EXPECT_EQ(found->right, expected.right) << where;
    EXPECT_EQ(found->operation, expected.operation) << where;
    EXPECT_EQ(found->result, expected.result) << where;
  }
}

TEST(OperandRules, RefuseFloatingOperandsWhereNoCodeHandlesThem) {
  const struct {
    OperatorClass operatorClass;
    Type left, right;
  } cases[] = {
      {OperatorClass::Bitwise, D, SL}, {OperatorClass::IntegerDivision, SL, S},     {OperatorClass::Shift, L, SL},
      {OperatorClass::Logical, SL, D}, {OperatorClass::Arithmetic, Type::Void, SL}, {OperatorClass::Sign, SL, SL}};
  OperandTable table;
  ASSERT_TRUE(table.Load(CopxFile()));
  for (const auto& [operatorClass, left, right] : cases) {
    EXPECT_FALSE(table.Find(operatorClass, left, right))
        << static_cast<int>(operatorClass) << ' ' << Number(left) << ' ' << Number(right);
  }
}

TEST(Literals, GiveTheWordsOfTheWantedTypeOrOverflow) {
  const struct {
    std::string_view text;
    Type own, wanted;
    int32_t low, high;
  } cases[] = {
      {"0x80000000", UL, UL, INT32_MIN, 0},  // a pattern with bit 31 set is a ULONG
      {"3000000000", G, UL, static_cast<int32_t>(3000000000u), 0},
      {"0x10", SL, L, 0, static_cast<int32_t>(0x80000000u)},  // 16: mantissa 0x8000000000000000, exponent 0x4003
      {"1.5", S, SL, 2, 0},                                   // rounded to even
      {"2.5", S, SL, 2, 0},
      {"0xFFFFFFFF", G, G, -1, 0},  // read as a GIANT, the pattern is not sign-extended
      {"1.5", D, D, 0, 0x3FF80000},
  };
  for (const auto& [text, own, wanted, low, high] : cases) {
    const LiteralWords words = ConvertLiteral(text, own, wanted);
    EXPECT_EQ(words[0], low) << text;
    EXPECT_EQ(words[1], high) << text;
  }
  EXPECT_EQ(ConvertLiteral("0x10", SL, L)[2], 0x4003);
}

// A 0s or 0d literal is the bit pattern it spells, whatever type it is given; the LONGDOUBLE reader, which knows
// only decimal text, would read its leading zero. A pattern short of digits is filled from the top, and the bits of
// an infinity are a value like any other.
TEST(Literals, ReadBitPatternsAsTheirBits) {
  const struct {
    std::string_view text;
    Type own;
    int32_t low, high, top;
  } cases[] = {
      {"0s3F800000##", L, 0, static_cast<int32_t>(0x80000000u), 0x3FFF},
      {"0d3FF8000000000000##", L, 0, static_cast<int32_t>(0xC0000000u), 0x3FFF},
      {"0s3F8", S, 0x3F800000, 0, 0},
      {"0s7F800000", S, 0x7F800000, 0, 0},  // infinity, written as its bits, is no overflow
      {"0dFFF0000000000000", D, 0, static_cast<int32_t>(0xFFF00000u), 0},
  };
  for (const auto& [text, own, low, high, top] : cases) {
    const LiteralWords words = ConvertLiteral(text, own, own);
    EXPECT_EQ(words[0], low) << text;
    EXPECT_EQ(words[1], high) << text;
    EXPECT_EQ(words[2], top) << text;
  }
}

TEST(Literals, RefuseValuesThatDoNotFitInsteadOfTrapping) {
  const struct {
    std::string_view text;
    Type own, wanted;
  } cases[] = {{"3000000000", G, SL}, {"4294967296", G, UL}, {"1e39", D, S}, {"99999999999", G, KL}, {"1e30", D, G}};
  for (const auto& [text, own, wanted] : cases) {
    try {
      ConvertLiteral(text, own, wanted);
      ADD_FAILURE() << text << " was accepted";
    } catch (const CompileError& e) {
      EXPECT_EQ(e.error, Error::Overflow) << text;
    }
  }
}

// The body begins on line 3.
std::string Program(std::string_view body) {
  return Text("DECLARE FUNCTION Entry ()\nFUNCTION Entry ()\n", body, "\nEND FUNCTION\n");
}

TEST(ExpressionErrors, AreReportedAtTheirLine) {
  const struct {
    std::string_view body;
    std::string_view report;
  } cases[] = {
      {"x = a * b +", "(3): Syntax Error"},  // an operator without its right operand
      {"x = (a + )", "(3): Syntax Error"},
      {"x = a * * b", "(3): Syntax Error"},
      {"x$ = \"a\" - \"b\"", "(3): Type Mismatch"},  // strings only join and compare
      {"x = \"a\" < 5", "(3): Type Mismatch"},
      {"x# = 1.5 AND 2", "(3): Type Mismatch"},
      {"u&& = 1\nx = -u&&", "(4): Negative assignment to ULONG"},
      {"x! = 1e39!", "(3): Overflow Error"},
      {"x = 5\ny = &&x", "(4): Syntax Error"},  // only a string's or composite's variable has a handle
      {"y = &5", "(3): Type Mismatch"},
      {"y = &&\"a\"", "(3): Literal Error"},
      {"SCOMPLEX a, b\ny = a < b", "(4): Type Mismatch"},  // complex values have no order
      {"y = MIN(1, 2.5)", "(3): Type Mismatch"},           // MIN and MAX convert nothing
      {"y = LEFT$()", "(3): Too Few Arguments"},
      {"y = MID$(\"a\", 1, 2, 3)", "(3): Too Many Arguments"},
      {"DIM a[2]\ny = a[1.5]", "(4): Type Mismatch"},
      {"y# = 2.5\nz = y#{3, 1}", "(4): Type Mismatch"},
      {"DIM a&[3]\ny = LEN(a&[1])", "(4): Need Excess Comma"},  // only a string element or a sub-array has a length
      {"DIM a&[3]\ny = UBOUND(a&[1])", "(4): Need Excess Comma"},
      {"y = SIZE(STRING)", "(3): Undefined"},
      {"y$ = $Never$ + \"a\"", "(3): Undefined"},  // a misspelt string constant is not the empty string
      {"PRINT $$Never$", "(3): Undefined"},
      {"y = &$Never$", "(3): Undefined"},
  };
  for (const auto& [body, report] : cases) {
    MemoryHost host(CopxFile());
    host.Compile(Program(body));
    EXPECT_NE(host.Reports().find(report), std::string::npos) << body << "\n" << host.Reports();
  }
}

// The console names the check that refused the types, on the line before the report.
TEST(ExpressionErrors, NameTheCheckThatRefusedTheTypes) {
  const struct {
    std::string_view body;
    std::string_view lines;
  } cases[] = {
      {"x# = 1.5 XOR 2", "Expresso : typemismatcha\nprog.k(3): Type Mismatch"},
      {"y$ = STR$(\"a\")", "Expresso : i_bad_type\nprog.k(3): Type Mismatch"},
  };
  for (const auto& [body, lines] : cases) {
    MemoryHost host(CopxFile());
    host.Compile(Program(body));
    EXPECT_NE(host.console.find(lines), std::string::npos) << body << "\n" << host.console;
  }
}

TEST(ExpressionErrors, RefuseArraysOfElementsTooLargeForTheInfoWord) {
  MemoryHost host(CopxFile());
  host.Compile(Text("TYPE Big\n  DOUBLE .d[9000]\nEND TYPE\n", Program("Big x[]\nDIM x[2]")));
  EXPECT_NE(host.Reports().find("(7): Overflow Error"), std::string::npos) << host.Reports();
}

TEST(ExpressionErrors, RefuseNestingTooDeepForTheCompilersOwnStack) {
  MemoryHost host(CopxFile());
  host.Compile(Program(Text("x = ", std::string(5000, '('), "1", std::string(5000, ')'))));
  EXPECT_NE(host.Reports().find("(3): Overflow Error"), std::string::npos) << host.Reports();
}

TEST(ExpressionErrors, AcceptWellTypedExpressions) {
  const std::string_view bodies[] = {
      "u&& = 7\nx&& = u&& + 3000000000&&",
      "g$$ = 5\nd# = 2.5\nx# = (g$$ * 2 - d#) / 4 + -d# ** 2",
      "a$ = \"x\"\nb = (a$ + \"y\" = \"xy\") OR (a$ < \"z\")",
      "x = NOT 5 = 6 AND 7 << 2",
  };
  for (std::string_view body : bodies) {
    MemoryHost host(CopxFile());
    EXPECT_EQ(host.Compile(Program(body)), 0) << body << "\n" << host.Reports();
  }
}

// A callee follows and frees the strings of a string array, and compiled code reads the elements of other arrays as
// its parameter's type: an array may stand in for another only when its elements are read alike, the same type or two
// of the 32-bit integer and address types. A library's function reads an array by its header, so it takes any array
// of numbers for one; an ANY array parameter takes every array.
TEST(Calls, PassAnArrayOnlyWhereItsElementsAreReadAlike) {
  const std::string_view callees =
      "TYPE PT\n  SLONG .x\nEND TYPE\nTYPE BIG\n  DOUBLE .a\nEND TYPE\n"
      "DECLARE FUNCTION Lines (lines$[])\nDECLARE FUNCTION Sum (n[])\nDECLARE FUNCTION Either (ANY a[])\n"
      "DECLARE FUNCTION Fill (DOUBLE d[])\nDECLARE FUNCTION Points (PT p[])\nEXTERNAL FUNCTION Marks (m[])\n";
  const std::string_view definitions =
      "FUNCTION Lines (lines$[])\nEND FUNCTION\nFUNCTION Sum (n[])\nEND FUNCTION\n"
      "FUNCTION Either (ANY a[])\nEND FUNCTION\nFUNCTION Fill (DOUBLE d[])\nEND FUNCTION\n"
      "FUNCTION Points (PT p[])\nEND FUNCTION\n";
  const struct {
    std::string_view body;
    bool accepted;
  } cases[] = {
      {"DIM s$[2]\nLines(@s$[])", true},   {"DIM w&[2]\nLines(@w&[])", false}, {"DIM s$[2]\nSum(@s$[])", false},
      {"DIM u&&[2]\nSum(@u&&[])", true},  // another 32-bit integer type
      {"DIM s$[2]\nEither(@s$[])", true},  {"DIM w&[2]\nEither(@w&[])", true}, {"DIM w&[2]\nFill(@w&[])", false},
      {"DIM g$$[2]\nFill(@g$$[])", false}, {"DIM d#[2]\nSum(@d#[])", false},   {"DIM b@@[2]\nSum(@b@@[])", false},
      {"DIM d#[2]\nFill(@d#[])", true},    {"PT p[]\nPoints(@p[])", true},     {"BIG b[]\nPoints(@b[])", false},
      {"DIM b@@[2]\nMarks(@b@@[])", true}, {"DIM s$[2]\nMarks(@s$[])", false},
  };
  for (const auto& [body, accepted] : cases) {
    MemoryHost host(CopxFile());
    host.Compile(Text(callees, Program(body), definitions));
    EXPECT_EQ(host.Reports().find("Type Mismatch") == std::string::npos, accepted) << body << "\n" << host.Reports();
  }
}

// The callee may put a new string in the slot of a literal passed with "@"; the caller must free what it finds there.
TEST(Calls, FreeTheSlotOfALiteralPassedByReference) {
  MemoryHost host(CopxFile());
  const std::string source = Text("DECLARE FUNCTION Replace (s$)\n", Program("y = Replace(@\"abc\")"),
                                  "FUNCTION Replace (s$)\n  s$ = \"longer\"\nEND FUNCTION\n");
  ASSERT_EQ(host.Compile(source), 0) << host.Reports();
  const std::string& listing = host.files["prog.asm"];
  const size_t call = listing.find("call\tfunc1.prog");  // Replace, declared first
  ASSERT_NE(call, std::string::npos) << listing;
  const size_t popped = listing.find(";;; i633", call);
  ASSERT_NE(popped, std::string::npos) << listing;
  EXPECT_NE(listing.substr(call, popped - call).find("call\t%____free"), std::string::npos) << listing.substr(call);
}

// A join that begins with the variable being assigned, and ends the value or is followed only by joins of plain
// operands, takes the variable's string over: the string goes to main.concat as a temporary, and the variable is
// emptied before the store frees what it holds.
TEST(Joins, TakeOverTheAssignedVariableOnlyWhenNothingRunsBeforeTheStore) {
  const struct {
    const char* statement;
    bool takesOver;
  } cases[] = {
      {"s$ = s$ + t$", true},
      {"s$ = s$ + CHR$(65 + i)", true},
      {"s$ = s$ + s$", true},  // the run-time sees the same string twice and copies
      {"s$ = s$ + (t$ + \"x\")", true},
      {"t$ = s$ + t$", false},
      {"s$ = t$ + s$", false},
      {"s$ = s$ + t$ + \"x\" + t$", true},  // loading the later operands runs no code
      {"s$ = s$ + t$ + s$", false},         // a later operand reads s$
      {"s$ = s$ + t$ + CHR$(65)", false},   // a later operand runs code
      {"s$ = LEFT$(s$ + t$, 3)", false},
      {"PRINT s$ + t$", false},
  };
  for (const auto& [statement, takesOver] : cases) {
    MemoryHost host(CopxFile());
    ASSERT_EQ(host.Compile(Program(Text("s$ = \"ab\"\nt$ = \"cd\"\ni = 1\n", statement))), 0) << statement << "\n"
                                                                                              << host.Reports();
    const std::string& listing = host.files["prog.asm"];
    const size_t line = listing.find(Text("] ", statement));
    ASSERT_NE(line, std::string::npos) << statement;
    const std::string code = listing.substr(line, listing.find("END FUNCTION", line) - line);
    EXPECT_EQ(code.find("i864a") != std::string::npos, takesOver) << code;
    // The taken string, the left operand, is then a temporary, which sets the flag 4.
    if (takesOver) {
      EXPECT_TRUE(code.find("push\t6\t") != std::string::npos || code.find("push\t4\t") != std::string::npos) << code;
    }
  }
}

// A value that lands in a narrower place is checked there, wherever the place is; between 32-bit types a KLONG is a
// bit pattern and needs no check.
TEST(Conversions, CheckEveryNarrowingInTheListing) {
  const std::string_view declarations =
      "TYPE SMALL\n  UBYTE .b\n  SLONG .n\nEND TYPE\n"
      "DECLARE FUNCTION Entry ()\nDECLARE FUNCTION Show (n)\nDECLARE FUNCTION UBYTE Byte (SLONG n)\n";
  const std::string_view locals = "  UBYTE ub[]\n  SMALL m\n  UBYTE b\n  SLONG s\n  GIANT g\n  DOUBLE d\n  DIM ub[1]\n";
  const struct {
    std::string_view statement;
    std::string_view check;  // empty when no check may be written
  } cases[] = {
      {"b = UBYTE(n)", "call\t%_cv.klong.to.ubyte"},
      {"b = SSHORT(s - 1)", "call\t%_cv.klong.to.sshort"},
      {"b = SBYTE(u&&)", "call\t%_cv.ulong.to.sbyte"},
      {"n = KLONG(g)", "call\t%_eeeOverflow"},
      {"n = g", "call\t%_eeeOverflow"},
      {"b = n", "call\t%_eeeOverflow"},
      {"ub[0] = d", "call\t%_eeeOverflow"},
      {"ub[0] = g", "call\t%_eeeOverflow"},
      {"ub[0] = n", "call\t%_eeeOverflow"},
      {"m.b = g", "call\t%_eeeOverflow"},
      {"m.n = d", "call\t%_eeeOverflow"},
      {"Show (g)", "call\t%_eeeOverflow"},
      {"s = n", ""},
      {"u&& = n", ""},
      {"n = SLONG(u&&)", ""},
      {"g = n", ""},
  };
  for (const auto& [statement, check] : cases) {
    MemoryHost host(CopxFile());
    const std::string source = Text(declarations, "FUNCTION Entry ()\n", locals, "  ", statement,
                                    "\nEND FUNCTION\nFUNCTION Show (n)\nEND FUNCTION\n"
                                    "FUNCTION UBYTE Byte (SLONG n)\n  RETURN n\nEND FUNCTION\n");
    ASSERT_EQ(host.Compile(source), 0) << statement << "\n" << host.Reports();
    const std::string& listing = host.files["prog.asm"];
    const size_t line = listing.find(Text("] ", statement));
    ASSERT_NE(line, std::string::npos) << statement;
    const std::string code = listing.substr(line, listing.find("; [", line + 1) - line);
    if (check.empty()) {
      EXPECT_EQ(code.find("%_eeeOverflow"), std::string::npos) << code;
      EXPECT_EQ(code.find("%_cv."), std::string::npos) << code;
    } else {
      EXPECT_NE(code.find(check), std::string::npos) << code;
    }
  }
  // A narrow result is checked where the function returns it.
  MemoryHost host(CopxFile());
  ASSERT_EQ(host.Compile(Text(declarations,
                              "FUNCTION Entry ()\nEND FUNCTION\nFUNCTION Show (n)\nEND FUNCTION\n"
                              "FUNCTION UBYTE Byte (SLONG n)\n  RETURN n\nEND FUNCTION\n")),
            0)
      << host.Reports();
  const std::string& listing = host.files["prog.asm"];
  const size_t line = listing.find("] RETURN n");
  ASSERT_NE(line, std::string::npos);
  EXPECT_NE(listing.find("call\t%_eeeOverflow", line), std::string::npos) << listing.substr(line);
}

// An argument's type is checked against its parameter once the argument has been read, so the report stands at the
// token after it, and the console names the check.
TEST(Calls, ReportArgumentsAtTheTokenThatEndedThem) {
  const struct {
    std::string_view body;
    std::string_view lines;
  } cases[] = {
      {"  Add (1, 2, 3)", "prog.k(7): Too Many Arguments(15)"},
      {"  n = Add (1, \"two\")", "PushFuncArg() : typemismatch2\nprog.k(7): Type Mismatch(20)"},
      {"  PAIR p\n  n = Add (p, 2)", "PushFuncArg() : typemismatch\nprog.k(8): Type Mismatch(13)"},
  };
  for (const auto& [body, lines] : cases) {
    MemoryHost host(CopxFile());
    host.Compile(
        Text("TYPE PAIR\n  SLONG .a\nEND TYPE\nDECLARE FUNCTION Entry ()\nDECLARE FUNCTION Add (a, b)\n"
             "FUNCTION Entry ()\n",
             body, "\nEND FUNCTION\nFUNCTION Add (a, b)\nEND FUNCTION\n"));
    EXPECT_NE(host.console.find(lines), std::string::npos) << body << "\n" << host.console;
  }
}

}  // namespace
}  // namespace kova
