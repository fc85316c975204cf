#include "compiler/driver/interactive.h"

#include "compiler/frontend/report.h"
#include "compiler/frontend/tokenizer.h"
#include "compiler/statements/compile_line.h"

namespace kova {
namespace {

constexpr std::string_view kDefaultFunction[] = {"DECLARE FUNCTION a (KLONG, KLONG)", "FUNCTION a (y, z)"};

// Each line typed is counted, so that an error names the line on which it was made.
void CompileUserLine(Compilation& c, std::string_view text) {
  c.origin.line = ++c.currentLine;
  Line line = {std::string(text)};
  c.tokens.Start(line);
  try {
    line = ParseLine(c, text);
    CompileLine(c);
  } catch (const CompileError& failure) {
    PrintError(c, failure.error);
  }
  if (c.stopped) return;
  if (!c.stack.empty()) {
    c.PrintLine(">>>", line.text, "\nexp stk error:  ", c.stack.Describe());
    c.stack.Clear();
  }
  c.PrintLine();
}

// The next line that is not empty. The end of the input counts as "q".
std::string ReadUserLine(Host& host) {
  while (const std::optional<std::string> line = host.ReadLine(">")) {
    if (!Trim(*line).empty()) return std::string(Trim(*line));
  }
  return "q";
}

}  // namespace

void RunInteractiveMode(Compilation& c) {
  c.out.ForceDirect(c.host);
  c.PrintLine("\n*****  User Input Mode  *****");
  c.PrintLine(R"(Enter "." to start with a default function)");
  while (!c.programEnded && !c.stopped) {
    c.PrintLine("Press q to quit or enter line of code to compile");
    const std::string line = ReadUserLine(c.host);
    if (line == "q") return;
    if (line.size() > 1) CompileUserLine(c, line);
    if (line != ".") continue;
    for (const std::string_view text : kDefaultFunction) {
      if (!c.stopped) CompileUserLine(c, text);
    }
  }
}

}  // namespace kova
