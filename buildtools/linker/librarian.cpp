// Making archives and import libraries.
//
// Objects become members under their file names; an archive given as input contributes its members; a later member
// of the same name replaces an earlier one. A module definition adds an import library in object form for the DLL
// that its LIBRARY line names.

#include "buildtools/linker/librarian.h"

#include <filesystem>

#include "base/ascii.h"
#include "base/file.h"
#include "base/path.h"
#include "buildtools/linker/module_definition.h"
#include "buildtools/object/archive.h"
#include "buildtools/object/coff.h"

namespace linker {

namespace {

void AddMember(std::vector<object::NewMember>& members, object::NewMember member) {
  for (object::NewMember& existing : members)
    if (base::EqualsIgnoringCase(existing.name, member.name)) {
      existing = std::move(member);
      return;
    }
  members.push_back(std::move(member));
}

}  // namespace

std::string WriteImportLibrary(const std::vector<object::ImportEntry>& entries) {
  std::string dll = entries.empty() ? std::string() : entries.front().dll;
  return object::WriteArchive(object::ObjectImportMembers(dll, entries));
}

Outcome MakeLibrary(const Options& options) {
  Outcome outcome;
  auto fail = [&](const std::string& message, int code, const std::string& output) {
    outcome.messages.push_back("error: " + message);
    outcome.exitCode = code;
    if (!output.empty()) {
      std::error_code ignored;
      std::filesystem::remove(std::filesystem::path(output), ignored);
    }
    return outcome;
  };

  std::vector<std::string> definitions;
  if (!options.definitionFile.empty()) definitions.push_back(options.definitionFile);
  std::vector<std::string> inputs;
  for (const std::string& input : options.inputs) {
    if (base::EndsWithIgnoringCase(input, ".def"))
      definitions.push_back(input);
    else
      for (std::string& path : ExpandWildcards(input)) inputs.push_back(std::move(path));
  }
  std::string output = options.output;
  if (output.empty() && !definitions.empty()) output = base::WithExtension(definitions.front(), ".lib");
  if (output.empty() && !inputs.empty()) output = base::WithExtension(inputs.front(), ".lib");
  if (output.empty()) return fail("no inputs", 1, {});

  std::vector<object::NewMember> members;
  for (const std::string& path : inputs) {
    std::optional<std::string> bytes = base::ReadWholeFile(path);
    if (!bytes) return fail("cannot open input file " + path, CannotOpenExitCode, output);
    if (object::LooksLikeArchive(*bytes)) {
      object::ArchiveResult read = object::ReadArchive(std::move(*bytes));
      if (!read.archive) return fail(path + ": " + read.error, 1, output);
      for (const object::ArchiveMember& member : read.archive->members)
        AddMember(members, {member.name, std::string(read.archive->Data(member))});
      continue;
    }
    object::ReadResult read = object::ReadObject(*bytes);
    if (!read.object) return fail(path + ": " + read.error, 1, output);
    AddMember(members, {std::string(base::FileNameOf(path)), std::move(*bytes)});
  }

  for (const std::string& path : definitions) {
    std::optional<std::string> text = base::ReadWholeFile(path);
    if (!text) return fail("cannot open input file " + path, CannotOpenExitCode, output);
    ModuleDefinitionResult read = ReadModuleDefinition(*text);
    if (!read.error.empty()) return fail(path + ": " + read.error, 1, output);
    std::string dll = read.definition.library;
    if (dll.empty()) dll = std::string(base::StemOf(output));
    if (base::ExtensionOf(dll).empty()) dll += ".dll";
    std::vector<object::ImportEntry> imports;
    for (const DefinedExport& entry : read.definition.exports) {
      if (entry.name.empty()) continue;  // reached by ordinal only: no name to link it by
      object::ImportEntry import{entry.name, dll, entry.name, 0,
                                 entry.data ? object::ImportKind::Data : object::ImportKind::Code};
      if (entry.noName && entry.ordinal) {
        import.name.clear();
        import.hintOrOrdinal = *entry.ordinal;
      }
      imports.push_back(std::move(import));
    }
    std::vector<object::NewMember> pieces = object::ObjectImportMembers(dll, imports);
    members.insert(members.end(), pieces.begin(), pieces.end());
  }

  if (!base::WriteWholeFile(output, object::WriteArchive(members))) return fail("cannot write " + output, 1, output);
  return outcome;
}

}  // namespace linker
