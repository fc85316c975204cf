/*
 * Turns the position of the token read last into a column of the line as shown, and sends the
 * error to the console and the log text. PrintError is the way in: ShowLine expands the tabs once,
 * and the block, the one-line form and the log entry all take their column from that result.
 * Counts and the stop flag are kept in the Unit, so an error returns to the caller like any other
 * call and unwinds nothing.
 */
#include "compiler/frontend/report.h"

#include <algorithm>

#include "base/ascii.h"
#include "base/path.h"

namespace kova {
namespace {

// The console shows a faulty line behind this, so that the marker line can begin with "; ".
constexpr std::string_view kLinePrefix = ", ";
constexpr int kPrefixWidth = kLinePrefix.size();
constexpr int kConsoleWidth = 77;

struct ShownLine {
  std::string text;  // with its tabs expanded
  int column = 1;    // of the error, from 1
};

// An error past the last token lies at the line's last character.
ShownLine ShowLine(const Line& line, int position) {
  // Positions count from 1, so 3 reads lexemes[2]; 0 is taken as the first token.
  const size_t token = std::max(position, 1) - 1;
  const size_t offset = token < line.lexemes.size() ? line.lexemes[token].column : line.text.size();
  ShownLine shown;
  for (size_t i = 0; i < line.text.size(); ++i) {
    // Stays put once i has passed the offset, and so ends where that character begins, before its
    // own tab is expanded. An empty line leaves it at 1.
    if (i <= offset) shown.column = static_cast<int>(shown.text.size()) + 1;
    if (line.text[i] == '\t') {
      // Fills up to an odd length, so what follows a tab starts at an even column: in "\tx" the x
      // is shown at 2, in "a\tx" at 4.
      shown.text.append(shown.text.size() % 2 == 0 ? 1 : 2, ' ');
    } else {
      shown.text += line.text[i];
    }
  }
  return shown;
}

void PrintBlock(const Unit& unit, const ShownLine& shown, std::string_view name) {
  // The prefix shifts the text by two, so column 10 has its bar at console column 12, and a name
  // of 12 characters gets 6 blanks after "; ". Near the right edge the start is counted back from
  // 77 instead, and a name longer than that starts at 0.
  const int marker = std::min(shown.column + kPrefixWidth, kConsoleWidth);
  const int length = static_cast<int>(name.size());
  const int start = marker + length / 2 > kConsoleWidth ? kConsoleWidth - length : marker - length / 2;
  const std::string margin = "; " + std::string(std::max(start, 0), ' ');

  unit.PrintLine(kLinePrefix, shown.text);
  unit.PrintLine("; ", std::string(marker - kPrefixWidth - 1, ' '), '|');
  unit.PrintLine(margin, name);
  unit.PrintLine(margin, "on line ", unit.origin.line);
  if (unit.options.m4) unit.PrintLine(margin, "in file ", unit.origin.file);
}

bool UserQuits(const Unit& unit) {
  const auto answer = unit.host.ReadLine("*****  Press RETURN to continue  (q to quit)  *****  ");
  // No answer at all goes on with the compile, while "Quit" stops it as well as "q".
  return answer && base::StartsWithIgnoringCase(Trim(*answer), "q");
}

}  // namespace

void PrintError(Unit& unit, Error error) {
  const Origin& origin = unit.origin;
  const std::string_view name = ErrorName(error);
  const ShownLine shown = ShowLine(unit.tokens.line(), unit.tokens.position());
  ++unit.errorCount;

  if (unit.options.consoleOff) {
    // The folder is put in front just when the file's name has none of its own.
    const std::string_view folder = base::FolderOf(origin.file).empty() ? origin.folder : "";
    unit.PrintLine(folder, origin.file, '(', origin.line, "): ", name, '(', shown.column, ')');
  } else {
    PrintBlock(unit, shown, name);
    if (UserQuits(unit)) unit.stopped = true;
  }

  // The source text is entered unquoted, so its own commas stand among the separators.
  std::string entry = Text(shown.text, ',', name, ',', origin.line, ',', shown.column);
  if (unit.options.m4) Append(entry, ',', origin.file);
  Log(unit, entry);
}

void Log(Unit& unit, std::string_view line) {
  if (unit.options.log) Append(unit.logText, line, '\n');
}

void KrtTellRunError(const Unit& unit, std::string_view title) {
  unit.PrintLine(title.empty() ? "Kova Run-time Error" : title);
  const Host::Failure failure = unit.host.LastFailure();
  // Number 0 means that the host knows of no failure, which leaves nothing to name.
  if (failure.number != 0) return unit.PrintLine("Error ", failure.number, ": ", failure.name);
  unit.PrintLine("KrtTellRunError-Internal problem: can't find the message associated to a standard run-time error.");
}

void WriteProduct(Unit& unit, const std::string& path, std::string_view bytes) {
  if (unit.host.WriteFile(path, bytes)) return;
  unit.PrintLine("> Open Error: could not write ", path);
  ++unit.errorCount;
}

}  // namespace kova
