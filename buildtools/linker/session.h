// One link's state: the modules taking part, the libraries they may draw on, and where each name is defined.
//
// Everything that ends up in the image is a module: the objects given and pulled from archives, and the objects
// that the linker makes itself for the import table, the export table, the resources and common blocks. Layout
// and relocation then know only one kind of input.

#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "buildtools/linker/linker.h"
#include "buildtools/linker/names.h"
#include "buildtools/object/archive.h"
#include "buildtools/object/coff.h"
#include "buildtools/object/imports.h"

namespace linker {

// Every module that declares an EXTERNAL variable defines it in this section, and all of them mean the same one.
constexpr std::string_view SharedExternals = "globals$externals";

struct Module {
  std::string origin;  // the file, or "archive, member" for a member
  int library = -1;    // the archive it came from, which its references prefer
  object::Object coff;
  std::vector<bool> discarded;  // per section: a duplicate COMDAT, or nothing for the image
  std::vector<NameId> names;    // per symbol, filled in when the module joins the session
};

struct Library {
  std::string path;
  object::Archive archive;
  std::map<size_t, std::optional<object::ImportEntry>> objectImports;  // import-table pieces, not linked as code
  // The archive's symbol index as (name, member), sorted, so that a name's members lie together in member order.
  std::vector<std::pair<NameId, size_t>> index;
  std::vector<bool> pulled;

  // The members that the index lists for the name, first member first.
  std::span<const std::pair<NameId, size_t>> MembersFor(NameId name) const;
};

// A DLL given as input, read for its export table.
struct DllInput {
  std::string dll;  // the file name, which the import table names
  std::unordered_map<std::string, object::ImageExport> byName;
};

// Where a relocation's symbol ends up: a defined symbol of some module, or nothing.
using Binding = std::optional<Definition>;

// A data directory of the image, as a place in the first section of a module the linker made.
struct DirectoryPiece {
  uint32_t module = 0;
  uint32_t offset = 0;
  uint32_t size = 0;
};

struct Session {
  const Options& options;
  std::vector<Module> modules;
  std::vector<Library> libraries;
  std::vector<DllInput> dlls;
  std::vector<std::string> resourceFiles;  // the bytes of .res inputs
  NameTable names;                         // every name of the modules and of the archives' indexes
  DefinitionTable definitions;
  // What the modules refer to without defining it, in the order of modules and symbols; names may repeat.
  std::vector<NameId> references;
  std::vector<Definition> commons;                    // the symbols that declare a common block, as module and symbol
  std::unordered_map<std::string, uint32_t> comdats;  // COMDAT section name -> the module that supplies it
  std::optional<DirectoryPiece> importTable, importAddresses, exportTable, resourceTable;
  // What the import library written beside a DLL offers: each export as code refers to it.
  std::vector<object::ImportEntry> importLibrary;
  std::vector<std::string> directiveExports;  // asked for by the objects themselves, as compilers do for dllexport
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  bool cannotOpen = false;

  explicit Session(const Options& o) : options(o) {}

  // Adds a module, records its definitions and drops COMDAT sections that an earlier module supplied.
  uint32_t AddModule(Module module);
  const object::Symbol& SymbolOf(Definition d) const { return modules[d.module].coff.symbols[d.symbol]; }
  // The name that has a definition: the one given, or else the one without its decoration.
  std::optional<NameId> DefinedName(std::string_view name) const;
  std::optional<NameId> DefinedName(NameId name) const;
  // Only the one given, or only the one without its decoration.
  std::optional<NameId> DefinedAsSpelled(std::string_view name) const;
  std::optional<NameId> DefinedUndecorated(std::string_view name) const;
};

// The name without one leading "_" and a trailing "@digits": "_Foo@8" is "Foo", a view into the name given.
// Empty when nothing would change.
std::string_view Undecorated(std::string_view name);

// Reads each input, searching the folders for those not found as given.
void LoadInputs(Session& session);

// A reference that an import satisfies: a call or an address of a function, or the address slot itself.
struct ImportUse {
  object::ImportEntry entry;
  std::string reference;
  bool slot;  // the reference is to the address slot, "__imp_" + symbol
};

// Adds the module of the import table, and of the thunks through which code calls imported functions.
void BuildImports(Session& session, const std::vector<ImportUse>& uses);

// Pulls archive members until nothing changes, then turns what is still missing into imports.
void ResolveSymbols(Session& session, const std::vector<std::string>& roots);

// Adds the module of exports that a DLL offers, and notes what its import library holds.
void BuildExports(Session& session, const std::vector<std::string>& names,
                  const std::vector<struct DefinedExport>& defined);

// Adds the module of resources from the .res inputs.
void BuildResources(Session& session);

// The definition that a name refers to from a module, by the rules of preference; errors on ambiguity.
Binding FindDefinition(Session& session, uint32_t fromModule, std::string_view name);

// The definition behind a module's symbol: itself, or what its name refers to.
Binding Bind(Session& session, uint32_t module, uint32_t symbol);

}  // namespace linker
