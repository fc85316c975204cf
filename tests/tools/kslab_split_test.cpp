// Splitting a library's listing into pieces, and the batch file that assembles them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/kslab/batch_file.h"
#include "tools/kslab/listing_split.h"

namespace kslab {
namespace {

// The text of a piece as the splitter writes it, from lines given without their padding.
std::string Padded(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += PaddedLine(line);
  return text;
}

std::vector<std::string> Stems(const SplitListing& split) {
  std::vector<std::string> stems;
  for (const Piece& piece : split.pieces) stems.push_back(piece.stem);
  return stems;
}

TEST(PaddedLine, MakesEveryLineEvenBeforeItsLineEnd) {
  EXPECT_EQ(PaddedLine("@echo off"), "@echo off \r\n");
  EXPECT_EQ(PaddedLine("goto end"), "goto end  \r\n");
  EXPECT_EQ(PaddedLine(""), "  \r\n");
}

TEST(FunctionNameFromLine, TakesTheWordBeforeTheArguments) {
  const struct {
    const char *line, *name;
  } cases[] = {{"; [16] FUNCTION KLONG Foo (a, b)", "Foo"},
               {"; [3] FUNCTION Bar$(x)", "Bar$"},
               {"; [9] CFUNCTION  Baz  ()", "Baz"},
               {"; [9] FUNCTION NoArguments", ""}};
  for (const auto& [line, name] : cases) EXPECT_EQ(FunctionNameFromLine(line), name) << line;
}

// Three functions: the first stays shared; the third has a SUB, whose "ret" comes before its END FUNCTION, and a
// clean-up routine after its own "ret".
constexpr char kListing[] =
    "; [3] FUNCTION First ()\r\n"
    "\tret\r\n"
    "; [4] END FUNCTION\r\n"
    "\tret\r\n"
    ";  *****  END FUNCTION  First ()  *****\r\n"
    "\r\n"
    "; [6] FUNCTION SLONG Second (a)\r\n"
    "\tmov\teax,1\r\n"
    "; [7] END FUNCTION\r\n"
    "\tret\t4\t\t;;; exit\r\n"
    ";  *****  END FUNCTION  Second ()  *****\r\n"
    "; [9] FUNCTION Third ()\r\n"
    "\tcall\tsub.Twice\r\n"
    "sub.Twice:\r\n"
    "\tret\r\n"
    "; [12] END FUNCTION\r\n"
    "\tret\r\n"
    "free.func3:\r\n"
    "  ret\r\n"
    ";  *****  END FUNCTION  Third ()  *****\r\n"
    ".const\r\n"
    "dd 24, 0, 2, 0x80130001\r\n"
    "@_string.0001.lib:\r\n"
    "db\t\"hi\"\r\n"
    "db\t6 dup 0\r\n"
    ";\r\n"
    "%_data_table\r\n"
    "dd @_string.0001.lib\r\n"
    "dd @_string.0001.lib\r\n";

TEST(Split, GivesEachLaterFunctionAndEachLiteralAPiece) {
  const SplitListing split = Split(kListing, "lib");
  ASSERT_EQ(Stems(split), (std::vector<std::string>{"Second", "Third", "string1"}));
  EXPECT_EQ(split.pieces[0].text,
            Padded({"; [6] FUNCTION SLONG Second (a)", "mov\teax,1", "; [7] END FUNCTION", "ret\t4\t\t;;; exit"}));
  // The SUB's "ret" does not end the function, although the banner before it was an END FUNCTION line.
  EXPECT_EQ(split.pieces[1].text,
            Padded({"; [9] FUNCTION Third ()", "call\tsub.Twice", "sub.Twice:", "ret", "; [12] END FUNCTION", "ret"}));
  EXPECT_EQ(split.pieces[2].text, Padded({".const", "align 8", "dd 24, 0, 2, 0x80130001",
                                          "@_string.0001.lib:", "db\t\"hi\"", "db\t6 dup 0"}));
  // The DATA table's two "dd" lines are no string block, and the clean-up routine stays shared.
  EXPECT_EQ(split.shared, Padded({"; [3] FUNCTION First ()", "ret", "; [4] END FUNCTION", "ret",
                                  ";  *****  END FUNCTION  First ()  *****", ";  *****  END FUNCTION  Second ()  *****",
                                  "free.func3:", "ret", ";  *****  END FUNCTION  Third ()  *****", ".const", ";",
                                  "%_data_table.lib", "dd @_string.0001.lib", "dd @_string.0001.lib"}));
}

// A program with DATA defines the table's names too, so the library's own go by names of their own.
TEST(Split, RenamesTheDataTableAfterTheLibrary) {
  const struct {
    const char *line, *expected;
  } cases[] = {
      {"mov  eax, addr %_data_table", "mov  eax, addr %_data_table.my_lib"},
      {"cmp eax, d[%_max_read_data_index]", "cmp eax, d[%_max_read_data_index.my_lib]"},
      {"%_data_index dd ?", "%_data_index.my_lib dd ?"},
      {"inc  d[%_data_index]", "inc  d[%_data_index.my_lib]"},
      {"dd %_data_tables, x%_data_index, %_data_index.own", "dd %_data_tables, x%_data_index, %_data_index.own"},
  };
  for (const auto& [line, expected] : cases) {
    const SplitListing split = Split(std::string(line) + "\n", "my lib");
    EXPECT_EQ(split.shared, PaddedLine(expected)) << line;
  }
  // A function's piece reads the same table as the shared piece defines.
  const SplitListing split = Split(
      "; [1] FUNCTION A ()\n; [2] END FUNCTION\nret\n%_data_table\n; [3] FUNCTION B ()\n; [4] END FUNCTION\n"
      "mov eax, addr %_data_table\nret\n",
      "lib");
  ASSERT_EQ(Stems(split), std::vector<std::string>{"B"});
  EXPECT_NE(split.shared.find("%_data_table.lib"), std::string::npos);
  EXPECT_NE(split.pieces[0].text.find("addr %_data_table.lib"), std::string::npos);
}

// Nothing starts a static library, so each later function calls the library's start entry first, once, through a
// routine of the shared piece; a listing without a start entry gets no call.
TEST(Split, MakesEachFunctionStartTheLibraryOnce) {
  const std::string functions =
      "; [3] FUNCTION B ()\nfunc2.lib:\nenter 8,0\nfuncBody2.lib:\nnop\n; [4] END FUNCTION\nret\n";
  const std::string first = "; [1] FUNCTION A ()\nfuncBody1.lib:\n; [2] END FUNCTION\nret\n%%%entered.lib:\n";
  const SplitListing split = Split("%_StartLibrary_x-y:\n" + first + functions, "x-y");
  ASSERT_EQ(Stems(split), std::vector<std::string>{"B"});
  EXPECT_EQ(split.pieces[0].text, Padded({"; [3] FUNCTION B ()", "func2.lib:", "enter 8,0", "funcBody2.lib:",
                                          "call\t%%%%startOnce.lib", "nop", "; [4] END FUNCTION", "ret"}));
  EXPECT_TRUE(split.shared.ends_with(Padded(
      {".code", "%%%%startOnce.lib:", "cmp\td[%%%entered.lib],-1", "je\t%%%%started.lib", "pushad", "mov\tesi,esp",
       "sub\tesp,256", "call\t%_StartLibrary_x-y", "mov\tesp,esi", "popad", "%%%%started.lib:", "ret"})))
      << split.shared;
  const SplitListing unstarted = Split(first + functions, "lib");
  EXPECT_EQ(unstarted.pieces[0].text.find("call"), std::string::npos);
  EXPECT_EQ(unstarted.shared.find("startOnce"), std::string::npos);
}

TEST(Split, NamesEveryPieceApartWithoutRegardToCase) {
  std::string listing = "; [1] FUNCTION Start ()\n; [2] END FUNCTION\nret\n";
  for (const char* name :
       {"Foo", "foo", "string1", "LIB_s", "Per%cent", "..\\up", "Amp&", "Aux", "aux_", "Com1", "Conout$"})
    listing += std::string("; [5] FUNCTION ") + name + " ()\n; [6] END FUNCTION\nret\n";
  listing += "dd 8\n@_string.1:\ndb 0\n";
  EXPECT_EQ(Stems(Split(listing, "lib")),
            (std::vector<std::string>{"Foo", "foo_2", "string1", "LIB_s_2", "Per_cent", "___up", "Amp_", "Aux_",
                                      "aux__2", "Com1_", "Conout$_", "string1_2"}));
}

TEST(Split, KeepsAFunctionThatIsNeverClosed) {
  const SplitListing split = Split("; [1] FUNCTION A ()\n; [2] END FUNCTION\nret\n; [3] FUNCTION B ()\nnop\n", "x");
  ASSERT_EQ(Stems(split), std::vector<std::string>{"B"});
  EXPECT_EQ(split.pieces[0].text, Padded({"; [3] FUNCTION B ()", "nop"}));
}

TEST(BatchFile, QuotesPathsAndFailsWithAnExitCode) {
  const BatchPlan plan{
      .name = "Kst", .staticFolder = R"(C:\a b\100%\static\)", .install = R"(C:\kova & co\)", .pieceStems = {"Area"}};
  const std::string expected = Padded({
      "@echo off",
      R"(GoAsm /ni "C:\a b\100%%\static\Kst_s.asm")",
      "if errorlevel 1 goto error",
      R"(GoAsm /ni "C:\a b\100%%\static\Area.asm")",
      "if errorlevel 1 goto error",
      R"(copy "C:\kova & co\src\kbdll\lib\*.obj" "C:\a b\100%%\static\*.obj")",
      R"(lib.exe "/out:C:\a b\100%%\static\Kst_s.lib" "C:\a b\100%%\static\*.obj")",
      "if errorlevel 1 goto error",
      R"(copy "C:\a b\100%%\static\Kst_s.lib" "C:\kova & co\lib\Kst_s.lib")",
      "if errorlevel 1 goto error",
      R"(copy "C:\a b\100%%\static\Kst_s.dec" "C:\kova & co\include\Kst_s.dec")",
      "if errorlevel 1 goto error",
      "echo Library completed.",
      "goto finished",
      ":error",
      "echo Error making Library.",
      "exit /b 1",
      ":finished",
      ":end",
  });
  EXPECT_EQ(BatchFile(plan), expected);
}

}  // namespace
}  // namespace kslab
