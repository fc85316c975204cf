/*
 * Reads a makefile's text into variables and rules, one line at a time and without expanding
 * anything. ParseMakefile numbers the lines and hands them to a Reader, which takes each one as an
 * assignment, the head of a rule or a command. What an indented line means depends on the lines
 * before it: openRule carries that from one line to the next. Reading stops at the first fault.
 */
#include "buildtools/make/makefile.h"

#include "base/ascii.h"

namespace kmake {
namespace {

bool IsNameCharacter(char c) { return base::IsLetterOrDigit(c) || c == '_' || c == '.' || c == '-'; }

bool IsVariableName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name)
    if (!IsNameCharacter(c)) return false;
  return true;
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && base::IsBlank(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !base::IsBlank(text[i])) ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

// The part must be a view into the line, since the column comes from the distance between their
// addresses: the X in "  X = 1" lies 2 on and is in column 3.
int ColumnOf(std::string_view line, std::string_view part) { return static_cast<int>(part.data() - line.data()) + 1; }

// The reader's state: the makefile so far and the rule whose commands may follow.
struct Reader {
  ParsedMakefile parsed;
  // Points into the rules vector, which may move its elements when it grows; ReadLine clears it
  // before another rule is added.
  Rule* openRule = nullptr;

  void Fail(int line, int column, std::string text) {
    parsed.fault = Fault{parsed.makefile.path, line, column, std::move(text)};
  }

  void Assign(std::string_view name, std::string_view value) {
    std::vector<Variable>& variables = parsed.makefile.variables;
    // A later assignment replaces the value in place. Values are expanded only when used, so rules
    // above it get the new value too.
    for (Variable& variable : variables)
      if (variable.name == name) {
        variable.value = value;
        return;
      }
    variables.push_back({std::string(name), std::string(value)});
  }

  // <tab or blank> [@ | -]... command
  void ReadCommand(std::string_view line, int number) {
    std::string_view text = base::TrimLeft(line);
    CommandLine command{.line = number};
    // Each round drops one mark and the blanks after it, so "@-", "-@" and "@ -" mean the same.
    for (; !text.empty(); text = base::TrimLeft(text.substr(1))) {
      if (text[0] == '@')
        command.silent = true;
      else if (text[0] == '-')
        command.ignoreFailure = true;
      else
        break;
    }
    command.text = base::TrimRight(text);
    command.column = ColumnOf(line, text);
    openRule->commands.push_back(std::move(command));
  }

  // target ...: prerequisite ...
  void ReadRule(std::string_view line, std::string_view trimmed, size_t colon, int number) {
    const std::string_view prerequisites = base::Trim(trimmed.substr(colon + 1));
    // Catches "A := 1" and "A ::= 1", whose colon comes before the equals sign and so led here.
    if (!prerequisites.empty() && (prerequisites[0] == '=' || prerequisites[0] == ':'))
      return Fail(number, ColumnOf(line, trimmed.substr(colon)), "only NAME = value assigns a variable");
    Rule rule{.targets = Words(trimmed.substr(0, colon)), .prerequisites = std::string(prerequisites), .line = number};
    if (rule.targets.empty()) return Fail(number, ColumnOf(line, trimmed), "a rule needs a target");
    for (const std::string& target : rule.targets)
      if (const Rule* earlier = parsed.makefile.FindRule(target))
        return Fail(number, ColumnOf(line, trimmed),
                    base::Concat(target, " already has a rule in line ", std::to_string(earlier->line)));
    parsed.makefile.rules.push_back(std::move(rule));
    openRule = &parsed.makefile.rules.back();
  }

  void ReadLine(std::string_view line, int number) {
    const std::string_view trimmed = base::Trim(line);
    const bool indented = !line.empty() && base::IsBlank(line[0]);
    // The command interpreter knows no "#" comments, so an indented one is ours, not a command.
    if (indented && openRule) {
      if (!trimmed.empty() && trimmed[0] != '#') ReadCommand(line, number);
      return;
    }
    if (trimmed.empty() || trimmed[0] == '#') return;
    // Blank lines and comments have returned by now, so commands may go on after them; anything
    // else closes the rule.
    openRule = nullptr;
    const size_t equals = trimmed.find('=');
    const size_t colon = trimmed.find(':');
    // The sign that comes first decides: "DIR = C:\out" is an assignment, and "a: b=c" a rule.
    if (equals != trimmed.npos && (colon == trimmed.npos || equals < colon)) {
      const std::string_view name = base::Trim(trimmed.substr(0, equals));
      if (!IsVariableName(name)) return Fail(number, ColumnOf(line, trimmed), "this is no variable name");
      return Assign(name, base::Trim(trimmed.substr(equals + 1)));
    }
    if (colon != trimmed.npos) return ReadRule(line, trimmed, colon, number);
    Fail(number, ColumnOf(line, trimmed), "a line must assign a variable or begin a rule");
  }
};

}  // namespace

std::string Fault::Message() const {
  if (file.empty()) return "kmake: " + text;
  return base::Concat(file, "(", std::to_string(line), "): ", text, "(", std::to_string(column), ")");
}

const Variable* Makefile::FindVariable(std::string_view name) const {
  for (const Variable& variable : variables)
    if (variable.name == name) return &variable;
  return nullptr;
}

const Rule* Makefile::FindRule(std::string_view target) const {
  for (const Rule& rule : rules)
    for (const std::string& each : rule.targets)
      if (each == target) return &rule;
  return nullptr;
}

std::optional<std::string> Makefile::DefaultGoal() const {
  // ReadRule lets no rule through without a target, and Words gives no empty word, so both indexes
  // exist.
  for (const Rule& rule : rules)
    if (rule.targets[0][0] != '.') return rule.targets[0];
  return std::nullopt;
}

ParsedMakefile ParseMakefile(std::string_view text, const std::string& path) {
  Reader reader;
  reader.parsed.makefile.path = path;
  // Some editors put a byte order mark before UTF-8 text; it is no part of the first line.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int number = 0;
  for (const std::string_view line : base::SplitLines(text)) {
    reader.ReadLine(line, ++number);
    if (reader.parsed.fault) break;
  }
  // A member is not moved on its own when returned, so without std::move the whole makefile would
  // be copied.
  return std::move(reader.parsed);
}

}  // namespace kmake
