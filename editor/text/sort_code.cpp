/*
 * Reads the program into prolog, functions and epilog, reorders the first two and joins the lines
 * again. ReadProgram refuses a layout it can't take apart with certainty, and SortCode refuses a
 * result that would displace the entry function or change the order of DATA. Lines and names are
 * views into the caller's text until TextOf builds the new string, so that text must stay alive
 * throughout.
 */
#include "editor/text/sort_code.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/ascii.h"
#include "editor/text/functions.h"
#include "editor/text/lines.h"
#include "editor/text/source_line.h"

namespace quade {
namespace {

using Lines = std::vector<std::string_view>;

struct Declaration {
  std::string_view name;
  size_t line;  // in the prolog
  int section;  // counts the EXPORT and END EXPORT lines above it
};

// A function moves with the blank and comment lines in front of it.
struct Function {
  std::string_view name;
  Lines lines;
};

struct Program {
  Lines prolog;
  std::vector<Declaration> declarations;
  std::vector<Function> functions;
  Lines epilog;  // everything behind the last function
};

// Cut at the first bracket or apostrophe, so that neither an argument list nor a comment can
// supply a keyword.
LeadingWords KeywordsOf(std::string_view line) { return LeadingWordsOf(line.substr(0, line.find_first_of("('"))); }

bool Declares(std::string_view line) { return IsOneOf(KeywordsOf(line).first, {"DECLARE", "INTERNAL"}); }
bool BeginsFunction(std::string_view line) { return IsOneOf(KeywordsOf(line).first, {"FUNCTION", "CFUNCTION"}); }

bool ReadDeclarations(Program& program) {
  int section = 0;
  for (size_t index = 0; index < program.prolog.size(); ++index) {
    const std::string_view line = program.prolog[index];
    if (IsEndFunction(line)) return false;
    // The count is odd inside an EXPORT block and even outside, and separate blocks get different
    // numbers.
    if (KeywordsOf(line).first == "EXPORT" || KeywordsOf(line) == LeadingWords{"END", "EXPORT"}) ++section;
    if (!Declares(line)) continue;
    // A declaration moves as one line, so one that runs on to the next line would be torn apart.
    if (IsContinued(line) || NameBeforeBracket(line).empty()) return false;
    program.declarations.push_back({NameBeforeBracket(line), index, section});
  }
  return true;
}

bool ReadFunctions(Lines::const_iterator line, Lines::const_iterator end, Program& program) {
  // Collects lines until END FUNCTION closes it. An empty name means that no function is open, so
  // a function line without a readable name fails at its end line.
  Function open;
  for (; line != end && KeywordsOf(*line) != LeadingWords{"END", "PROGRAM"}; ++line) {
    if (Declares(*line)) return false;
    open.lines.push_back(*line);
    if (BeginsFunction(*line)) {
      if (!open.name.empty()) return false;
      open.name = NameBeforeBracket(*line);
    } else if (IsEndFunction(*line)) {
      if (open.name.empty()) return false;
      program.functions.push_back(std::exchange(open, {}));
    }
  }
  // What was collected after the last END FUNCTION belongs to no function, and goes ahead of END
  // PROGRAM and the lines behind it.
  program.epilog = std::move(open.lines);
  program.epilog.insert(program.epilog.end(), line, end);
  return line != end && open.name.empty();
}

std::optional<Program> ReadProgram(std::string_view text) {
  Lines lines;
  for (const Line& line : LinesOf(text)) lines.push_back(line.text);
  const auto firstFunction = std::ranges::find_if(lines, BeginsFunction);
  Program program = {.prolog = Lines(lines.begin(), firstFunction)};
  if (!ReadDeclarations(program) || !ReadFunctions(firstFunction, lines.end(), program)) return std::nullopt;
  // Only the counts are compared here, not the names.
  if (program.declarations.size() < 2 || program.declarations.size() != program.functions.size()) return std::nullopt;
  return program;
}

// The entry function sorts as if its name began with "aaa".
struct SortKey {
  std::string_view entry;

  // Upper case makes the order ignore case. An entry "Main" gets "AAAMAIN" and sorts ahead of
  // "ABORT", but a function "Aaa" gets "AAA" and would come before it; SortCode then gives up.
  std::string operator()(std::string_view name) const { return (name == entry ? "AAA" : "") + base::ToUpper(name); }
};

// A declaration stays in its section, or the library would export other functions than before.
void SortDeclarations(Program& program, SortKey key) {
  std::vector<Declaration> sorted = program.declarations;
  std::ranges::stable_sort(sorted, {}, [&](const Declaration& d) { return std::pair(d.section, key(d.name)); });
  const Lines before = program.prolog;
  for (size_t i = 0; i < sorted.size(); ++i) program.prolog[program.declarations[i].line] = before[sorted[i].line];
}

// READ takes the items of all DATA lines in the order of the source.
Lines DataLines(const Program& program) {
  Lines data;
  for (const Function& function : program.functions) {
    std::ranges::copy_if(function.lines, std::back_inserter(data),
                         [](std::string_view line) { return KeywordsOf(line).first == "DATA"; });
  }
  return data;
}

std::string TextOf(const Program& program) {
  Lines lines = program.prolog;
  for (const Function& function : program.functions) {
    lines.insert(lines.end(), function.lines.begin(), function.lines.end());
  }
  lines.insert(lines.end(), program.epilog.begin(), program.epilog.end());
  return std::string(base::TrimRight(Join(lines, kLineEnd)));
}

}  // namespace

std::optional<std::string> SortCode(std::string_view text) {
  std::optional<Program> program = ReadProgram(text);
  if (!program) return std::nullopt;
  const SortKey key = {program->declarations.front().name};
  const auto keyOfName = [&](const auto& named) { return key(named.name); };
  // Checked before anything moves: the entry must have the smallest key of all declarations to
  // remain the first.
  if (std::ranges::min(program->declarations, {}, keyOfName).name != key.entry) return std::nullopt;

  // Taken before the sort, for the comparison below. That compares the texts, so equal DATA lines
  // may change places.
  const Lines data = DataLines(*program);
  SortDeclarations(*program, key);
  std::ranges::stable_sort(program->functions, {}, keyOfName);
  if (program->functions.front().name != key.entry || DataLines(*program) != data) return std::nullopt;
  return TextOf(*program);
}

}  // namespace quade
