/*
 * Builds command lines and adapts text for and from the tools, by plain joining of strings without
 * escaping.
 */
#include "editor/text/tool_text.h"

#include "base/ascii.h"
#include "editor/text/lines.h"

namespace quade {

using base::Concat;

std::string QuotedIfNeeded(std::string_view path) {
  return base::Contains(path, " ") && !path.starts_with('"') ? Concat('"', path, '"') : std::string(path);
}

std::string ToolCommandLine(std::string_view program, std::string_view file) {
  return Concat(QuotedIfNeeded(program), " \"", file, '"');
}

std::string CompileCommandLine(std::string_view compiler, std::string_view source, const CompileFlags& flags,
                               bool log) {
  // The switches are joined on without a blank, so SwitchesText has to bring its own.
  return Concat(ToolCommandLine(compiler, source), " -conoff", log ? " -log" : "", SwitchesText(flags));
}

std::string MakeCommandLine(std::string_view make, std::string_view makefile, const CompileFlags& flags) {
  return Concat(QuotedIfNeeded(make), " -f \"", makefile, '"', flags.clean ? " clean" : "");
}

std::string DebugMakefile(std::string_view makefile, const CompileFlags& flags) {
  std::string copy(makefile);
  // The search ignores case, and its position is then used in the original text, so ToUpper must
  // keep the length.
  const size_t key = base::ToUpper(makefile).find("LDFLAGS");
  if (key == copy.npos) return copy;
  const Line line = LineAt(makefile, key);
  // Inserted behind the line's text and ahead of its line end. A makefile without the key was
  // returned unchanged above.
  return copy.insert(line.begin + line.text.size(), flags.go ? " /debug coff" : " /DEBUG:FULL /DEBUGTYPE:COFF");
}

std::vector<std::string> ConsoleLines(std::string_view output) {
  std::string text(output);
  // Zero bytes go before the split, so a line of nothing else counts as empty.
  std::erase(text, '\0');
  std::vector<std::string> lines;
  for (const std::string_view line : base::SplitLines(text)) {
    if (const std::string_view shown = base::TrimLeft(line); !shown.empty()) lines.emplace_back(shown);
  }
  return lines;
}

std::string SourceLineMark(int line) { return Concat("; [", std::to_string(line), ']'); }

}  // namespace quade
