// The makefile is a template of the install with its key lines filled in. The editor reads the compile's switches
// back from the sixth line, so every template keeps its KOVA line there.

#include "compiler/statements/build_files.h"

#include <algorithm>

#include "base/ascii.h"
#include "base/path.h"
#include "compiler/frontend/declaration_files.h"
#include "compiler/frontend/report.h"

namespace kova {
namespace {

constexpr std::string_view kKeys[] = {"APP", "START", "SUBSYSTEM", "LIBS", "OBJS", "KOVA"};
enum KeyIndex { kApp, kStart, kSubsystem, kLibs, kObjs, kKova };

struct BuildLists {
  std::vector<std::string> libraries;
  std::vector<std::string> objects;
};

bool IsRunTimeName(std::string_view name) {
  return base::EqualsIgnoringCase(name, "klib") || base::EqualsIgnoringCase(name, "kst");
}

// A name with blanks stands in quotes, so that the command that the makefile runs takes it as one argument.
std::string Quoted(const std::string& name) {
  return name.find_first_of(" \t&") == std::string::npos ? name : Text('"', name, '"');
}

BuildLists ListsFromImports(const Compilation& c) {
  BuildLists lists;
  for (const Import& import : c.importList.imports) {
    const std::string name(base::Trim(import.name));
    if (name.empty()) continue;
    if (c.options.goLink) {
      if (import.kind == ImportKind::Lib) continue;
      if (IsRunTimeName(name) || base::EqualsIgnoringCase(name, "gokvr")) {
        lists.libraries.push_back("gokvr.dll");
      } else if (import.kind == ImportKind::Dll) {
        lists.libraries.push_back(name + ".dll");
      } else if (import.kind == ImportKind::Obj) {
        lists.objects.push_back(name + ".obj");
      }
    } else if (IsRunTimeName(name) && (import.kind == ImportKind::Dll || import.kind == ImportKind::Lib)) {
      lists.libraries.push_back("kvr.lib");
    } else if (import.kind == ImportKind::Dll || import.kind == ImportKind::Lib) {
      lists.libraries.push_back(name + ".lib");
    } else if (import.kind == ImportKind::O) {
      lists.objects.push_back(name + ".o");
    } else if (import.kind == ImportKind::Obj) {
      lists.objects.push_back(name + ".obj");
    }
  }
  return lists;
}

bool NamesTemplate(std::string_view makefile) {
  return makefile.size() >= 3 && base::EndsWithIgnoringCase(makefile, "krt");
}

std::string_view TemplateName(const Compilation& c) {
  if (NamesTemplate(c.header.makefile)) return c.header.makefile;
  if (c.options.goLink) {
    if (!c.header.console) return "gogui.krt";
    return c.options.library ? "godll.krt" : "goapp.krt";
  }
  return c.options.library ? "kdll.krt" : "kapp.krt";
}

std::string Switches(const Options& options) {
  const struct {
    bool on;
    std::string_view text;
  } switches[] = {{options.library, " -lib"},
                  {options.consoleOff, " -conoff"},
                  {options.boundsCheck, " -bc"},
                  {options.noSourceComments, " -rc"},
                  {options.log, " -log"},
                  {options.m4, " -m4"},
                  {options.optimize, " -o"},
                  {options.noWinMain, " -nowinmain"},
                  {options.noDllMain, " -nodllmain"},
                  {options.noResourceScript, " -rcf"},
                  {options.noBatchFile, " -bat"},
                  {options.goLink, " -go"}};
  std::string text;
  for (const auto& [on, piece] : switches) {
    if (on) text += piece;
  }
  return text;
}

std::string UpToLastEqual(std::string_view line) { return std::string(line.substr(0, line.rfind('=') + 1)); }

std::string FilledLine(const Compilation& c, const BuildLists& lists, int key, const std::string& line) {
  switch (key) {
    case kApp:
      return Text(UpToLastEqual(line), ' ', c.progName);
    case kStart:
      return Text(UpToLastEqual(line), " START /W");
    case kSubsystem:
      return c.header.console ? Text(UpToLastEqual(line), " console") : line;
    case kLibs: {
      std::string filled = line;
      for (const std::string& library : lists.libraries) Append(filled, ' ', Quoted(library));
      // With IMPORT "kst" the run-time's import library serves, and the static one would define it all again.
      const std::string lower = base::ToLower(filled);
      const bool named = c.options.goLink ? base::Contains(lower, "gokvr.dll")
                                          : base::Contains(lower, "kst_s.lib") || base::Contains(lower, "kvr.lib");
      if (lists.libraries.empty() || !named) filled += c.options.goLink ? " gokvr.dll" : " kst_s.lib";
      return filled;
    }
    case kObjs: {
      std::string filled = line;
      for (const std::string& object : lists.objects) Append(filled, ' ', Quoted(object));
      return filled;
    }
    default:
      return line + Switches(c.options);
  }
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) Append(text, line, "\r\n");
  return text;
}

void WriteMakefile(Compilation& c) {
  const BuildLists lists = ListsFromImports(c);
  const std::string path = TemplatePath(c, TemplateName(c));
  const std::optional<std::string> text = c.host.ReadFile(path);
  if (!text) return KrtTellRunError(c, Text("KstLoadStringArray: Can't load file <", path, '>'));

  std::vector<std::string> lines;
  for (const std::string_view line : base::SplitLines(*text)) lines.emplace_back(line);
  bool found[std::size(kKeys)] = {};
  for (std::string& line : lines) {
    // Keys are looked for in the template's own text, so that a filled-in name cannot be taken for one.
    const std::string original = line;
    for (int key = 0; key < std::ssize(kKeys); ++key) {
      if (found[key] || !base::Contains(original, kKeys[key]) || !base::Contains(original, "=")) continue;
      line = FilledLine(c, lists, key, line);
      found[key] = true;
    }
    if (found[kApp] && found[kStart] && found[kSubsystem] && found[kLibs] && found[kKova]) {
      return WriteProduct(c, c.srcBase + ".mak", JoinCrLf(lines));
    }
  }
}

// Command characters in a name would change what the batch file does, so such a name stands in quotes.
bool NeedsQuotes(std::string_view name) {
  return std::ranges::any_of(
      name, [](char ch) { return std::string_view(" &|<>^()%!,;=").find(ch) != std::string_view::npos; });
}

std::string BatchArgument(std::string_view name) {
  const std::string doubled = base::ReplaceAll(name, "%", "%%");
  return NeedsQuotes(name) ? Text('"', doubled, '"') : doubled;
}

std::string OutputFolder(const Compilation& c) {
  const std::string_view folder = base::FolderOf(c.srcBase);
  if (folder.empty()) return "";
  return base::IsPathSeparator(folder.back()) ? std::string(folder) : Text(folder, '\\');
}

void WriteBatchFile(Compilation& c, const std::string& folder) {
  const std::string path = Text(folder, c.progName, ".bat");
  if (c.host.IsFile(path)) return;
  const std::string_view makefile = c.header.makefile;
  const std::string target =
      !makefile.empty() && !NamesTemplate(makefile) ? std::string(makefile) : Text(c.progName, ".mak");
  if (base::Contains(target, "\"")) {
    c.PrintLine("> A name that holds a double quote cannot be used in a batch file.");
    ++c.errorCount;
    return;
  }
  const std::vector<std::string> lines = {"@ECHO OFF", "set BIN=\\bin", "set PATH=%KVRDIR%%BIN%",
                                          Text("kmake -f ", BatchArgument(target), " all clean")};
  WriteProduct(c, path, JoinCrLf(lines));
}

void WriteResourceScript(Compilation& c, const std::string& folder) {
  const std::string path = Text(folder, c.progName, ".rc");
  if (c.host.IsFile(path)) return;
  const std::optional<std::string> text = c.host.ReadFile(TemplatePath(c, "krc.krt"));
  if (!text) return;
  std::vector<std::string> lines;
  for (const std::string_view line : base::SplitLines(*text)) lines.emplace_back(line);
  WriteProduct(c, path, JoinCrLf(lines));
}

}  // namespace

void WriteBuildFiles(Compilation& c) {
  const bool isRunTime = base::EqualsIgnoringCase(c.progName, "klib") || base::EqualsIgnoringCase(c.progName, "kst");
  if (!c.options.noMakefile && !c.progName.empty() && !isRunTime) WriteMakefile(c);
  const std::string folder = OutputFolder(c);
  if (!c.options.noBatchFile) WriteBatchFile(c, folder);
  if (!c.options.noResourceScript) WriteResourceScript(c, folder);
}

}  // namespace kova
