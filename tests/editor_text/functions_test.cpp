// Finding, generating, removing and sorting functions.

#include "editor/text/functions.h"

#include <gtest/gtest.h>

#include "base/ascii.h"
#include "editor/text/function_edits.h"
#include "editor/text/sort_code.h"
#include "tests/editor_text/apply_edits.h"

namespace quade {
namespace {

using base::ReplaceAll;

std::string WithLf(std::string_view text) { return ReplaceAll(text, "\r\n", "\n"); }

// InitAll begins with the name Init, which catches any search that does not compare whole names.
// The declaration of Init also runs over two lines.
const std::string kDeclarations = "DECLARE FUNCTION InitAll ()\nINTERNAL CFUNCTION KLONG Init (a, _\n  b)\n";
const std::string kInitAll = "FUNCTION InitAll ()\n  Init (1, 2)\nEND FUNCTION\n";
// The SUB line, the END IF and the word FUNCTION in a comment must not end this function; only END
// FUNCTION does.
const std::string kInit = "CFUNCTION KLONG\tInit(a, b)\n  SUB Part 'one\n  END IF ' FUNCTION failed\nEND FUNCTION(a)\n";
// Joined from the strings above when the program starts, in the order of their definitions, so it
// has to stay below them.
const std::string kSource = kDeclarations + kInitAll + "\n" + kInit + "END PROGRAM\n";

// Throws if the part stands in no complete function, since value() is called on an empty optional.
FunctionBounds BoundsOf(std::string_view text, std::string_view part) {
  return FindFunctionBounds(text, text.find(part)).value();
}

TEST(OutlineOf, ListsFunctionsAndSubs) {
  const std::string text = kSource + "function a ()\nFUNCTION NoBracket\nSFUNCTION S ()\n";
  std::string listed;
  for (const OutlineEntry& entry : OutlineOf(text)) {
    listed += base::Concat(entry.isSub ? "/" : "", entry.name, ':', std::to_string(entry.line), ' ');
  }
  EXPECT_EQ(listed, "InitAll:3 Init:7 /Part:8 ");
}

TEST(FindFunctionBounds, CoversExactlyTheLinesOfAFunction) {
  const std::string text = ReplaceAll(kSource, "\n", "\r\n") + "FUNCTION Unfinished ()\r\n";
  // The tab in the search text leads to the function itself, since the declaration has a blank
  // there. The end is the first byte behind the function.
  const size_t begin = text.find("CFUNCTION KLONG\t"), end = text.find("END PROGRAM");
  // Walks from the line end before the function to the end of the text. Each position inside must
  // give the same bounds, and the unfinished function at the end must give none.
  for (size_t position = begin - 2; position <= text.size(); ++position) {
    const std::optional<FunctionBounds> bounds = FindFunctionBounds(text, position);
    ASSERT_EQ(bounds.has_value(), position >= begin && position < end) << position;
    if (!bounds) continue;
    EXPECT_EQ(std::tuple(bounds->name, bounds->begin, bounds->end), std::tuple("Init", begin, end));
  }
}

TEST(CheckFunctionName, TestsTheNameItself) {
  const struct {
    std::string_view entered, problem;
  } cases[] = {{"Name$", ""},           {"caf\xE9_1", ""},     {"KLONG Count", ""},  {"9Lives", "digit"},
               {"KLONG 9x", "digit"},   {"KLONG ", "invalid"}, {"Na$me", "invalid"}, {"my func", "invalid"},
               {"VOID a b", "invalid"}, {"a\xD7", "invalid"}};
  for (const auto& [entered, problem] : cases) {
    // The flag allows a type before the name. The digit test applies to the name that is left, so
    // "KLONG 9x" fails like "9Lives".
    const std::string_view message = CheckFunctionName(entered, true).problem;
    EXPECT_TRUE(problem.empty() ? message.empty() : base::Contains(message, problem)) << entered << message;
  }
  EXPECT_EQ(CheckFunctionName("KLONG Count", true).name, "Count");
  EXPECT_NE(CheckFunctionName("KLONG Count", false).problem, "");
}

TEST(PlaceFunction, FindsAPlaceInEveryLayout) {
  // "^" marks the caret.
  const struct {
    std::string_view text, result;
  } cases[] = {
      {"", "D\n\n^F\n"},
      {"' a\n' b", "' a\nD\n\n^F\n' b"},
      {"EXTERNAL FUNCTION A (x, _\ny)\n' c\n", "EXTERNAL FUNCTION A (x, _\ny)\nD\n\n^F\n' c\n"},
      {"DECLARE FUNCTION A ()", "DECLARE FUNCTION A ()\nD\n\n^F\n"},
      {"' a\nFUNCTION A ()\nEND FUNCTION", "' a\nD\nFUNCTION A ()\nEND FUNCTION\n\n^F\n"},
      {"DECLARE FUNCTION A ()\n\nFUNCTION A ()\nEND FUNCTION\nEND PROGRAM",
       "DECLARE FUNCTION A ()\nD\n\nFUNCTION A ()\nEND FUNCTION\n\n^F\nEND PROGRAM"},
  };
  for (const auto& [text, result] : cases) {
    const FunctionInsertion insertion = PlaceFunction(text, {"D\n", "F\n"}, "\n");
    // The caret is an offset into the edited text, so the mark goes in after the edits are made.
    EXPECT_EQ(WithLf(ApplyEdits(std::string(text), insertion.edits).insert(insertion.caret, "^")), result);
  }
}

TEST(FunctionHeader, FramesTheName) {
  // The frame is as wide as its middle line: five signs, two blanks, the 5 letters of Count, two
  // blanks and five signs make 19.
  EXPECT_EQ(WithLf(FunctionHeader("Count")),
            "'\n' ###################\n' #####  Count  #####\n' ###################\n'\n'\n'\n");
}

TEST(FunctionEdits, MatchWholeNames) {
  // The SUB line lies inside Init, so Init goes with its two-line declaration, and InitAll stays.
  EXPECT_EQ(ApplyEdits(kSource, RemoveFunction(kSource, BoundsOf(kSource, "SUB"))),
            "DECLARE FUNCTION InitAll ()\n" + kInitAll + "\nEND PROGRAM\n");

  const FunctionText imported = ImportedFunction(kSource, "Init");
  EXPECT_EQ(imported.declaration, "INTERNAL CFUNCTION KLONG Init (a, _\r\n  b)\r\n");
  EXPECT_EQ(WithLf(imported.body), kInit);
  EXPECT_EQ(ImportedFunction(kSource, "All").body, "");
  EXPECT_EQ(ImportedFunction("EXTERNAL FUNCTION A ()\n", "A").declaration, "");
}

TEST(ClonedFunction, RenamesOnlyTheNameWord) {
  const std::string text = "DECLARE FUNCTION N (N)\n  FUNCTION N (N)\nN (1)\nEND FUNCTION\n";
  // The parameter shares the function's name and must keep it, as must the call in the body. Only
  // the name in the declaration and in the header changes.
  const FunctionText clone = ClonedFunction(text, BoundsOf(text, "N (1)"), "Copy");
  EXPECT_EQ(WithLf(clone.declaration + clone.body),
            "DECLARE FUNCTION Copy (N)\nFUNCTION Copy (N)\nN (1)\nEND FUNCTION\n");
}

// Spells out a program: "d Name" is a declaration, "f Name" a whole function, and ";" a line end.
std::string Program(std::string_view sketch) {
  std::string text;
  for (const std::string_view item : base::Split(sketch, ';')) {
    if (item.starts_with("d ")) {
      text += base::Concat("DECLARE FUNCTION ", item.substr(2), " ()\r\n");
    } else if (item.starts_with("f ")) {
      text += base::Concat("FUNCTION ", item.substr(2), "()\r\nEND FUNCTION\r\n");
    } else {
      text += base::Concat(item, "\r\n");
    }
  }
  // The last line end is cut off, so a test that wants some at the end adds them itself.
  return std::string(base::TrimRight(text));
}

TEST(SortCode, KeepsTheEntryFirstAndEverythingElseInPlace) {
  // Main stays first and the others are sorted without regard to case, with "_" behind the
  // letters: B, c, _a. Sorted declarations fill the places that declarations had, so $$K = 1 does
  // not move. The comment above B moves along with it.
  EXPECT_EQ(SortCode(Program("d Main;d c;$$K = 1;d _a;d B;' top;f c;' b;f B;f _a;;f Main;' end;END PROGRAM;caf\xE9") +
                     "\n\n"),
            Program("d Main;d B;$$K = 1;d c;d _a;' top;;f Main;' b;f B;f c;f _a;' end;END PROGRAM;caf\xE9"));
  // Declarations are sorted within their own block, so Y and Z stay inside EXPORT, while the
  // functions are sorted in one run.
  EXPECT_EQ(SortCode(Program("d M;EXPORT;d Z;d Y;END EXPORT;d C;d B;f M;f Z;f Y;f C;f B;END PROGRAM")),
            Program("d M;EXPORT;d Y;d Z;END EXPORT;d B;d C;f M;f B;f C;f Y;f Z;END PROGRAM"));
}

TEST(SortCode, RefusesWhatItWouldDamage) {
  // Among these are a missing END PROGRAM, a declaration without its function and the reverse, a
  // declaration over two lines and one below a function. In the last sketch sorting would swap the
  // two DATA lines.
  for (const std::string_view sketch : {
           "d M;f M;END PROGRAM",
           "d M;d B;f M;f B",
           "d M;d B;d C;f M;f B;END PROGRAM",
           "d M;d B;f X;f B;END PROGRAM",
           "d M;d A1;f M;f A1;END PROGRAM",
           "d M;d B;d S;f M;SFUNCTION S ();END FUNCTION;f B;END PROGRAM",
           "d M;DECLARE FUNCTION C (a, _;b);d B;f M;f C;f B;END PROGRAM",
           "d M;d C;f M;d B;f C;END PROGRAM",
           "d M;d C;d B;f M;FUNCTION C ();DATA \"1\";END FUNCTION;FUNCTION B ();DATA \"2\";END FUNCTION;END PROGRAM",
       }) {
    EXPECT_EQ(SortCode(Program(sketch)), std::nullopt) << sketch;
  }
}

}  // namespace
}  // namespace quade
