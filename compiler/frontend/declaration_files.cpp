/*
 * Turns the name in an IMPORT literal into a library's declaration file, and keeps what it reads
 * in the unit's import list. KrtParseLibrary and FindImport share the same path: the name is split
 * from its extension, looked up among the known imports, and read from disk only if it is new. The
 * first then tokenizes the lines that later source needs, while the second turns a failure into an
 * error. Reading also fills the function table, so FindDeclaration knows only the libraries read
 * so far. The system library list is separate and is loaded when first asked for.
 */
#include "compiler/frontend/declaration_files.h"

#include <algorithm>

#include "base/ascii.h"
#include "base/path.h"
#include "compiler/frontend/report.h"
#include "compiler/frontend/tokenizer.h"

namespace kova {
namespace {

// The order of the rows is free, since none of these extensions is the ending of another: a name
// in .obj does not end with .o.
constexpr struct {
  std::string_view extension;
  ImportKind kind;
} kImportExtensions[] = {{".dll", ImportKind::Dll},
                         {".dec", ImportKind::Dec},
                         {".o", ImportKind::O},
                         {".obj", ImportKind::Obj},
                         {".lib", ImportKind::Lib}};

// The name and the kind that an IMPORT literal gives.
Import NamedImport(std::string_view literal) {
  const std::string_view name = Trim(Unquoted(literal));
  for (const auto& [extension, kind] : kImportExtensions) {
    // "tools.DLL" gives the name "tools" and ImportKind::Dll. A name with another extension, or
    // none, is kept whole with the default kind.
    if (base::EndsWithIgnoringCase(name, extension)) {
      return {std::string(name.substr(0, name.size() - extension.size())), kind};
    }
  }
  return {std::string(name)};
}

// Names are compared exactly, although extensions are matched in either case, so "Tools" and
// "tools" are two imports.
Import* KnownImport(Unit& unit, std::string_view name) {
  const auto known = std::ranges::find(unit.importList.imports, name, &Import::name);
  return known != unit.importList.imports.end() ? &*known : nullptr;
}

// The function, as the function table spells it, that a line of the form EXTERNAL FUNCTION [type] name (...) declares.
std::string DeclaredFunction(std::string_view line) {
  // An apostrophe ahead of the first bracket rules the line out.
  const size_t bracket = line.find_first_of("('");
  if (bracket == line.npos || line[bracket] != '(') return {};
  const std::string_view head = Trim(line.substr(0, bracket));
  const size_t keyword = head.find("FUNCTION");
  const size_t name = head.find_last_of(" \t");
  // EXTERNAL has to stand before FUNCTION, and the last blank after it. For "EXTERNAL FUNCTION
  // DOUBLE Area (x)" the last blank precedes "Area", which is the result. Without FUNCTION,
  // `keyword` is npos, so `name < keyword` rejects the line.
  if (!base::Contains(head.substr(0, keyword), "EXTERNAL") || name == head.npos || name < keyword) return {};
  return base::ReplaceAll(head.substr(name + 1), "!", kSingleSuffix);
}

// Reads the library's declaration file into the import list, or says why not, once for each name.
Import* ReadDeclarations(Unit& unit, Import named) {
  // Remembering failed names keeps the message from being printed again when the IMPORT statement
  // is compiled after tokenizing.
  if (unit.importList.unreadable.contains(named.name)) return nullptr;
  named.path = named.name + ".dec";
  // The path as given goes first, then the install's include folder. The second is tried only if
  // the first cannot be read; an empty file ends the search.
  std::optional<std::string> text = unit.host.ReadFile(named.path);
  if (!text) {
    named.path = Text(unit.installDir, R"(\include\)", named.path);
    text = unit.host.ReadFile(named.path);
  }
  if (!text || text->empty()) {
    unit.PrintLine(named.path, text ? " is empty." : " not found.");
    unit.importList.unreadable.insert(std::move(named.name));
    return nullptr;
  }

  Import& import = unit.importList.imports.emplace_back(std::move(named));
  // The lines are copied, since the views point into `text`, which ends with this function.
  for (const std::string_view line : base::SplitLines(*text)) import.lines.emplace_back(line);
  for (int number = 0; const std::string& line : import.lines) {
    const Origin origin = {import.path, ++number};
    std::string function = DeclaredFunction(line);
    // An entry that exists already is left alone, so the first declaration of a function wins.
    if (!function.empty()) unit.importList.functions.emplace(std::move(function), DeclarationLine{line, origin});
  }
  return &import;
}

// Gives no value, rather than an empty list, when the file is missing or names nothing. Blank
// lines and those starting with # are skipped.
std::optional<std::vector<std::string>> ReadSystemLibraries(const Unit& unit) {
  const std::string path = TemplatePath(unit, "syslib.krt");
  const std::optional<std::string> text = unit.host.ReadFile(path);
  if (!text) {
    KrtTellRunError(unit, Text("KrtLibraryAPI: Can't open for reading file <", path, '>'));
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (std::string_view line : base::SplitLines(*text)) {
    line = Trim(line);
    if (!line.empty() && !line.starts_with('#')) names.emplace_back(line);
  }
  if (names.empty()) {
    unit.PrintLine("KrtLibraryAPI: Can't find any library paths in <", path, ">\nKova is not installed properly");
    return std::nullopt;
  }
  return names;
}

}  // namespace

std::string TemplatePath(const Unit& unit, std::string_view name) {
  return Text(unit.installDir, R"(\templates\)", name);
}

void KrtParseLibrary(Unit& unit, std::string_view literal) {
  Import named = NamedImport(literal);
  if (named.name.empty()) return unit.PrintLine("KrtParseLibrary(): Error: (empty libname$)");
  // This also ends circular imports: a library is entered in the list before its lines are
  // tokenized, so when B imports A again, A is already known.
  if (KnownImport(unit, named.name)) return;
  const Import* import = ReadDeclarations(unit, std::move(named));
  if (!import) return;

  // Tokenizing is all it takes: a TYPE line enters its name, and an IMPORT line comes back here.
  ForeignLines foreign(unit);
  for (const std::string& line : import->lines) {
    const std::string_view text = Trim(line);
    if (OpensTypeBlock(text) || IsImportLine(text)) foreign.Start(text, {import->path});
  }
}

// `named` is moved from only after the lookup has failed, as KnownImport still needs its name.
Import& FindImport(Unit& unit, std::string_view literal) {
  Import named = NamedImport(literal);
  if (named.name.empty()) unit.Fail(Error::Compiler, "KrtLoadLibrary(): Error: (empty libname$)");
  Import* import = KnownImport(unit, named.name);
  if (!import) import = ReadDeclarations(unit, std::move(named));
  if (!import) unit.Fail(Error::FileNotFound);
  return *import;
}

bool OpensTypeBlock(std::string_view line) { return line.starts_with("TYPE") || line.starts_with("PACKED"); }

bool IsImportLine(std::string_view line) { return line.starts_with("IMPORT") || line.starts_with("LIBRARY"); }

bool KrtLibraryAPI(Unit& unit, std::string_view name) {
  name = Trim(name);
  if (name.ends_with('"')) name.remove_suffix(1);
  if (name.starts_with('"')) name.remove_prefix(1);
  auto& known = unit.importList.systemLibraries;
  // The list is kept once it has been read. After a failure it stays unset, so the next question
  // reads the file, and reports the failure, again.
  if (!known) known = ReadSystemLibraries(unit);
  return known && std::ranges::find(*known, name) != known->end();
}

// The name must be spelled as DeclaredFunction stores it, with kSingleSuffix in place of "!". The
// result is a copy, so it does not depend on later changes to the table.
std::optional<DeclarationLine> FindDeclaration(const Unit& unit, std::string_view functionName) {
  const auto found = unit.importList.functions.find(std::string(functionName));
  if (found == unit.importList.functions.end()) return std::nullopt;
  return found->second;
}

}  // namespace kova
