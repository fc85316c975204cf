// One run of the linker: read the inputs, resolve, add the linker's own modules, lay out and write.

#include <algorithm>
#include <filesystem>

#include "base/ascii.h"
#include "base/file.h"
#include "base/path.h"
#include "buildtools/linker/image.h"
#include "buildtools/linker/librarian.h"
#include "buildtools/linker/module_definition.h"
#include "buildtools/linker/session.h"

namespace linker {

namespace {

bool IsDefinitionFile(const std::string& path) { return base::EndsWithIgnoringCase(path, ".def"); }

// What the module-definition files given ask for. A missing one is no error: a DLL may export nothing.
std::vector<DefinedExport> ReadDefinitions(const std::vector<std::string>& paths, Outcome& outcome) {
  std::vector<DefinedExport> exports;
  for (const std::string& path : paths) {
    std::optional<std::string> text = base::ReadWholeFile(path);
    if (!text) {
      outcome.messages.push_back("warning: module definition " + path + " not found; nothing is exported from it");
      continue;
    }
    ModuleDefinitionResult read = ReadModuleDefinition(*text);
    if (!read.error.empty()) {
      outcome.messages.push_back(path + ": error: " + read.error);
      outcome.exitCode = 1;
      continue;
    }
    exports.insert(exports.end(), read.definition.exports.begin(), read.definition.exports.end());
  }
  return exports;
}

void RemoveStale(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(std::filesystem::path(path), ignored);
}

std::string DefaultOutput(const Options& options) {
  for (const std::string& input : options.inputs)
    if (base::EndsWithIgnoringCase(input, ".obj") || base::EndsWithIgnoringCase(input, ".o"))
      return base::WithExtension(input, options.dll ? ".dll" : ".exe");
  return options.dll ? "out.dll" : "out.exe";
}

Outcome LinkImage(Options options) {
  Outcome outcome;
  std::vector<std::string> definitionPaths;
  if (!options.definitionFile.empty()) definitionPaths.push_back(options.definitionFile);
  std::vector<std::string> inputs;
  for (const std::string& input : options.inputs) {
    if (IsDefinitionFile(input))
      definitionPaths.push_back(input);
    else
      for (std::string& path : ExpandWildcards(input)) inputs.push_back(std::move(path));
  }
  options.inputs = std::move(inputs);
  if (options.output.empty()) options.output = DefaultOutput(options);

  // A program exports nothing; a module definition given for one is left alone.
  std::vector<DefinedExport> defined;
  if (options.dll) defined = ReadDefinitions(definitionPaths, outcome);
  if (outcome.exitCode != 0) return outcome;

  Session session(options);
  auto fail = [&](int code) {
    for (const std::string& error : session.errors) outcome.messages.push_back("error: " + error);
    outcome.exitCode = code;
    RemoveStale(options.output);
    return outcome;
  };
  LoadInputs(session);
  if (!session.errors.empty()) return fail(session.cannotOpen ? CannotOpenExitCode : 1);

  std::vector<std::string> roots;
  if (!options.entry.empty())
    roots = {options.entry, "_" + options.entry};
  else if (options.dll)
    roots = {"_DllMain@12", "DllMain"};
  else
    roots = {"_WinMain@16", "_WinMain", "_main", "WinMain"};
  if (!options.go) std::erase_if(roots, [](const std::string& r) { return r == "WinMain" || r == "DllMain"; });
  ResolveSymbols(session, roots);
  if (options.dll) {
    std::vector<std::string> names = options.exports;
    names.insert(names.end(), session.directiveExports.begin(), session.directiveExports.end());
    BuildExports(session, names, defined);
  }
  BuildResources(session);
  if (!session.errors.empty()) return fail(1);

  std::string image = WriteImage(session);
  if (image.empty()) return fail(1);
  if (!base::WriteWholeFile(options.output, image)) {
    session.errors.push_back("cannot write " + options.output);
    return fail(1);
  }
  if (options.dll && !session.importLibrary.empty()) {
    std::string library = base::WithExtension(options.output, ".lib");
    if (!base::WriteWholeFile(library, WriteImportLibrary(session.importLibrary))) {
      session.errors.push_back("cannot write " + library);
      return fail(1);
    }
  }
  for (const std::string& warning : session.warnings) outcome.messages.push_back("warning: " + warning);
  return outcome;
}

}  // namespace

std::vector<std::string> ExpandWildcards(const std::string& pattern) {
  std::string_view name = base::FileNameOf(pattern);
  if (name.find_first_of("*?") == std::string_view::npos) return {pattern};
  std::string folder(base::FolderOf(pattern));
  std::vector<std::string> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, error)) {
    if (!entry.is_regular_file(error)) continue;
    std::string candidate = entry.path().filename().string();
    if (WildcardMatches(name, candidate)) found.push_back(folder + candidate);
  }
  std::sort(found.begin(), found.end());
  if (found.empty()) return {pattern};  // left for the open to fail on, with the pattern in its message
  return found;
}

bool WildcardMatches(std::string_view pattern, std::string_view name) {
  // Names compare without regard to case, as the system's own file names do. After a mismatch only the latest "*"
  // need take one more character: any earlier one could only give up what that one takes, so the work stays the
  // product of the two lengths, however many stars there are.
  size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || base::ToLower(pattern[p]) == base::ToLower(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

Outcome Run(const Options& options) {
  if (options.library) return MakeLibrary(options);
  return LinkImage(options);
}

}  // namespace linker
