/*
 * Carries goals through to finished commands, asking a Host for whatever touches the system. Make
 * takes the goals in order; for each, Run goes depth first through the prerequisites and then runs
 * the rule's commands. Prerequisites and commands are expanded by an Expander only when their turn
 * comes, so they see the files that earlier commands left. The first fault travels back through
 * the optional results to Make, which prints it and stops.
 */
#include "buildtools/make/make.h"

#include <map>

#include "base/ascii.h"

namespace kmake {
namespace {

// Deeper than any honest chain of variables; a variable that names itself gets there quickly.
constexpr size_t kMaxDepth = 64;
// Far beyond what a build needs, yet reached in a moment by a variable that names another twice, level after level.
constexpr size_t kMaxExpandedLength = size_t{1} << 20;
// Counts over one whole expansion, and catches what the length limit cannot: when each of twenty
// variables names the next one twice and the last is empty, over a million expansions yield no
// character.
constexpr size_t kMaxReferences = 100000;
// References and goals are followed by recursion, so a makefile that nests them without measure would exhaust the
// stack: these are far deeper than any honest makefile goes, and far shallower than what the stack holds.
constexpr size_t kMaxNesting = 256;
constexpr size_t kMaxGoalDepth = 1000;

// The recursion runs from Text through Expanded and Reference to Variable or Function, and back to
// Text for a value or an argument. Once error is set, each loop in Expanded ends, so the whole
// stack unwinds quickly.
struct Expander {
  const Makefile& makefile;
  Host& host;
  std::string error;
  std::vector<std::string_view> expanding;  // the variables whose values are being expanded, innermost last
  size_t references = 0;
  size_t nesting = 0;  // of the texts being expanded

  // The position of the bracket that closes the one at `open`, or npos.
  static size_t Closing(std::string_view text, size_t open) {
    // Both kinds of bracket share one count. In "$(if $(A),b)" the level goes 1, 2, 1, 0, and the
    // last bracket, at 11, is the answer.
    int level = 0;
    for (size_t i = open; i < text.size(); ++i) {
      if (text[i] == '(' || text[i] == '{')
        ++level;
      else if ((text[i] == ')' || text[i] == '}') && --level == 0)
        return i;
    }
    return text.npos;
  }

  // The pieces between the commas that stand outside brackets.
  static std::vector<std::string_view> Arguments(std::string_view text) {
    std::vector<std::string_view> arguments;
    int level = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '(' || text[i] == '{') ++level;
      if (text[i] == ')' || text[i] == '}') --level;
      if (text[i] == ',' && level == 0) {
        arguments.push_back(text.substr(start, i - start));
        start = i + 1;
      }
    }
    arguments.push_back(text.substr(start));
    return arguments;
  }

  std::string Function(std::string_view name, std::string_view rest) {
    if (name == "if") {
      // The split comes before expansion, so a comma inside a variable's value never makes another
      // argument.
      const std::vector<std::string_view> arguments = Arguments(rest);
      if (arguments.size() < 2 || arguments.size() > 3) return Fail("if takes two or three arguments");
      // Only the chosen branch is expanded, so a fault in the other one never arises.
      if (!base::Trim(Text(arguments[0])).empty()) return Text(arguments[1]);
      return arguments.size() == 3 ? Text(arguments[2]) : "";
    }
    if (name == "exists") {
      std::string path(base::Trim(Text(rest)));
      // The size check keeps a lone quote, which is both front and back, from being cut. The path
      // is returned without its quotes too.
      if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
      return !path.empty() && host.Exists(path) ? path : "";
    }
    if (name == "findstring") {
      const std::vector<std::string_view> arguments = Arguments(rest);
      if (arguments.size() != 2) return Fail("findstring takes two arguments");
      const std::string part = Text(arguments[0]);
      return base::Contains(Text(arguments[1]), part) ? part : "";
    }
    return Fail(base::Concat("there is no function ", name));
  }

  std::string Variable(std::string_view name) {
    if (const kmake::Variable* variable = makefile.FindVariable(name)) {
      // For a variable that names itself directly, each round adds one to this count and one to
      // nesting, so 64 is reached before kMaxNesting and the message can name the variable.
      if (expanding.size() >= kMaxDepth) return Fail(base::Concat("the variable ", name, " refers to itself"));
      if (++references > kMaxReferences)
        return Fail(
            base::Concat("the variable ", name, " is expanded more than ", std::to_string(kMaxReferences), " times"));
      expanding.push_back(name);
      std::string value = Text(variable->value);
      expanding.pop_back();
      return value;
    }
    // An environment value is taken as it is; a "$" in it is not expanded.
    return host.Environment(std::string(name)).value_or("");
  }

  // The text inside "$(...)".
  std::string Reference(std::string_view inside) {
    const std::string_view trimmed = base::Trim(inside);
    const size_t blank = trimmed.find_first_of(" \t");
    if (blank == trimmed.npos) return Variable(trimmed);
    return Function(trimmed.substr(0, blank), base::TrimLeft(trimmed.substr(blank)));
  }

  std::string Text(std::string_view text) {
    if (nesting == kMaxNesting)
      return Fail(base::Concat("references nest more than ", std::to_string(kMaxNesting), " deep"));
    // Counted here and not in Expanded, whose early returns would skip the decrement.
    ++nesting;
    std::string out = Expanded(text);
    --nesting;
    return out;
  }

  std::string Expanded(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size() && error.empty(); ++i) {
      if (text[i] != '$' || i + 1 == text.size()) {
        out += text[i];
      } else if (text[i + 1] == '$') {
        out += '$';
        // Skips the second "$", so that "$$(A)" comes out as "$(A)" and is not expanded.
        ++i;
      } else if (text[i + 1] == '(' || text[i + 1] == '{') {
        const size_t close = Closing(text, i + 1);
        if (close == text.npos) return Fail("a reference lacks its closing bracket");
        out += Reference(text.substr(i + 2, close - i - 2));
        // Checked at each level before the result goes into the text around it, so doubling values
        // are stopped before they grow large.
        if (out.size() > kMaxExpandedLength)
          return Fail(base::Concat(
              expanding.empty() ? std::string("the text") : base::Concat("the variable ", expanding.back()),
              " expands to more than ", std::to_string(kMaxExpandedLength), " characters"));
        i = close;
      } else {
        out += '$';
      }
    }
    return out;
  }

  // Keeps the first fault, since later ones may only follow from it. The empty string lets a
  // caller return the failure as its result.
  std::string Fail(std::string text) {
    if (error.empty()) error = std::move(text);
    return "";
  }
};

// A target absent from the map has not been begun. Made also follows a fault, but then the run
// ends.
enum class Progress { Making, Made };

// One run: which targets are being made or done, and where the first fault arose.
struct Run {
  const Makefile& makefile;
  Host& host;
  std::map<std::string, Progress, std::less<>> progress;
  size_t depth = 0;  // of the targets being made

  Fault At(int line, int column, std::string text) const { return Fault{makefile.path, line, column, std::move(text)}; }

  std::optional<Fault> RunCommand(const CommandLine& command) {
    Expansion expanded = Expand(command.text, makefile, host);
    if (!expanded.error.empty()) return At(command.line, command.column, expanded.error);
    const std::string_view text = base::Trim(expanded.text);
    // A command that a condition emptied is no command.
    if (text.empty()) return std::nullopt;
    // Started as it stands, the system would refuse it or, under Wine, cut it short and run the rest.
    if (text.size() >= kMaxCommandLength)
      return At(command.line, command.column,
                base::Concat("the command is ", std::to_string(text.size()),
                             " characters long, over the system's limit of ", std::to_string(kMaxCommandLength - 1)));
    if (!command.silent) host.Print(base::Concat("> ", text));
    const std::optional<uint32_t> exitCode = host.Run(std::string(text));
    // A command that cannot start is a fault even with "-", which covers exit codes alone.
    if (!exitCode) return At(command.line, command.column, "this command could not be started");
    if (*exitCode == 0) return std::nullopt;
    if (command.ignoreFailure) {
      host.Print(base::Concat("> exit code ", std::to_string(*exitCode), " passed over"));
      return std::nullopt;
    }
    return At(command.line, command.column,
              base::Concat("the command ended with exit code ", std::to_string(*exitCode)));
  }

  std::optional<Fault> MakeRule(const Rule& rule, const std::string& target) {
    Expansion prerequisites = Expand(rule.prerequisites, makefile, host);
    if (!prerequisites.error.empty()) return At(rule.line, 1, prerequisites.error);
    for (const std::string& prerequisite : SplitWords(prerequisites.text)) {
      // A rule goes before a file: the target is made even when a file of that name exists.
      if (const Rule* needed = makefile.FindRule(prerequisite)) {
        const auto found = progress.find(prerequisite);
        // MakeTarget would return at once for a target in the map, so the loop must be caught
        // here. With "a: b" and "b: a", making a reaches b, which finds a still Making.
        if (found != progress.end() && found->second == Progress::Making)
          return At(rule.line, 1, base::Concat(target, " depends on itself through ", prerequisite));
        if (std::optional<Fault> fault = MakeTarget(*needed, prerequisite)) return fault;
      } else if (!host.Exists(prerequisite)) {
        return At(rule.line, 1, base::Concat("there is no rule to make ", prerequisite, " and no such file"));
      }
    }
    for (const CommandLine& command : rule.commands)
      if (std::optional<Fault> fault = RunCommand(command)) return fault;
    return std::nullopt;
  }

  std::optional<Fault> MakeTarget(const Rule& rule, const std::string& target) {
    // Progress goes by target, not by rule: with "a b: c", making both a and b runs the commands
    // twice, but makes c once.
    if (progress.contains(target)) return std::nullopt;
    if (depth == kMaxGoalDepth)
      return At(rule.line, 1,
                base::Concat("prerequisites nest more than ", std::to_string(kMaxGoalDepth), " deep at ", target));
    progress[target] = Progress::Making;
    ++depth;
    std::optional<Fault> fault = MakeRule(rule, target);
    --depth;
    progress[target] = Progress::Made;
    return fault;
  }

  std::optional<Fault> MakeGoal(const std::string& goal) {
    if (const Rule* rule = makefile.FindRule(goal)) return MakeTarget(*rule, goal);
    if (host.Exists(goal)) {
      host.Print(base::Concat("> nothing to be done for ", goal));
      return std::nullopt;
    }
    return Fault{.text = base::Concat("there is no rule to make ", goal)};
  }
};

}  // namespace

Expansion Expand(std::string_view text, const Makefile& makefile, Host& host) {
  Expander expander{makefile, host};
  std::string expanded = expander.Text(text);
  return {std::move(expanded), std::move(expander.error)};
}

std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, inWord = false;
  for (const char c : text) {
    if (c == '"') {
      quoted = !quoted;
      // A quote begins a word even with nothing in it, so "" gives an empty word, and a"b c"d
      // gives the one word ab cd.
      inWord = true;
    } else if (base::IsBlank(c) && !quoted) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

int Make(const Makefile& makefile, const std::vector<std::string>& goals, Host& host) {
  std::vector<std::string> chosen = goals;
  if (chosen.empty()) {
    const std::optional<std::string> goal = makefile.DefaultGoal();
    if (!goal) {
      host.Print(Fault{.file = makefile.path, .line = 1, .text = "the makefile has no rule"}.Message());
      return 2;
    }
    chosen.push_back(*goal);
  }
  // One Run serves every goal, so that a target shared by two goals is made once.
  Run run{makefile, host};
  for (const std::string& goal : chosen)
    if (std::optional<Fault> fault = run.MakeGoal(goal)) {
      host.Print(fault->Message());
      return 2;
    }
  return 0;
}

}  // namespace kmake
