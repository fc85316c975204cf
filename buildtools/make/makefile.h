// A makefile read into its variables and rules, before anything in it is expanded.
//
// The language holds what our build templates need, and little more:
//
//   # a comment              only where a line begins with it, perhaps after blanks
//   NAME = value             the value is expanded where it is used, so it may name later variables
//   target ...: prerequisite ...
//   <tab or blank>command    run through the system, its folder the makefile's
//
// Lines end in LF or CR LF, the last one perhaps in neither. A command may begin with "@" (it is not shown) and "-"
// (its failure is passed over). Every target named is made once per run, and its commands always run: nothing
// compares file times, since the templates always link.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kmake {

// A fault in the makefile or in making it, in the form that the editor's console jumps from.
struct Fault {
  std::string file;  // empty for a fault that belongs to no line
  int line = 0;
  int column = 1;
  std::string text;  // holds no ":", so that the console finds the place

  std::string Message() const;
};

struct CommandLine {
  std::string text;  // unexpanded, with the "@" and "-" marks removed
  int line;
  int column;  // where the text begins, counted from 1
  bool silent = false;
  bool ignoreFailure = false;
};

struct Rule {
  std::vector<std::string> targets;
  std::string prerequisites;  // unexpanded
  std::vector<CommandLine> commands;
  int line;
};

struct Variable {
  std::string name;
  std::string value;  // unexpanded
};

struct Makefile {
  std::string path;
  std::vector<Variable> variables;  // the last assignment of each name only
  std::vector<Rule> rules;

  const Variable* FindVariable(std::string_view name) const;
  // The rule whose targets hold the name, or nothing.
  const Rule* FindRule(std::string_view target) const;
  // The first target of the first rule; a name that begins with "." is kept for special rules and is passed over.
  std::optional<std::string> DefaultGoal() const;
};

struct ParsedMakefile {
  Makefile makefile;
  std::optional<Fault> fault;
};

ParsedMakefile ParseMakefile(std::string_view text, const std::string& path);

}  // namespace kmake
