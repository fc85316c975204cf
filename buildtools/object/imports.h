// Imports from DLLs as libraries describe them, and the export tables of the DLLs themselves.
//
// Import libraries come in two forms: the short form, one small record per entry point, and archives of ordinary
// objects whose ".idata$" sections hold the pieces of the import table. Both come down to the same ImportEntry.

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "buildtools/object/archive.h"
#include "buildtools/object/coff.h"

namespace object {

enum class ImportKind : uint8_t { Code = 0, Data = 1, Const = 2 };

// How a short import derives the name in the DLL from its symbol.
enum class ImportNameType : uint8_t {
  Ordinal = 0,     // by number alone
  Name = 1,        // the symbol as it stands
  NoPrefix = 2,    // without a leading "?", "@" or "_"
  Undecorate = 3,  // without that prefix and from the first "@" on
};

struct ImportEntry {
  std::string symbol;  // the name that code refers to; "__imp_" + symbol is its address slot
  std::string dll;
  std::string name;            // the name in the DLL; empty when imported by ordinal
  uint16_t hintOrOrdinal = 0;  // the ordinal when `name` is empty
  ImportKind kind = ImportKind::Code;
};

// The name in the DLL that a short import of this symbol refers to.
std::string ImportName(std::string_view symbol, ImportNameType type);

// Nothing when the bytes are no short import.
std::optional<ImportEntry> ReadShortImport(std::string_view bytes);

std::string WriteShortImport(const ImportEntry& entry, ImportNameType type);

// An import library in object form: a head member with the DLL's descriptor, one member per entry with its
// slot, its hint and name and, for code, a thunk "jmp [slot]", and a tail member with the DLL's name. Every
// linker of this format can read it. Members are named so that sorting them by name keeps head, entries, tail.
std::vector<NewMember> ObjectImportMembers(const std::string& dll, const std::vector<ImportEntry>& entries);

// The import entries of an archive's members that are pieces of an import table in object form, keyed by the
// member's index. Their head and tail members, which hold the DLL's name, are keyed too, with no entry.
std::map<size_t, std::optional<ImportEntry>> ReadObjectImports(const Archive& archive);

struct ImageExport {
  std::string name;  // empty for an entry reached by ordinal only
  uint16_t ordinal = 0;
  std::string forwarder;  // "DLL.name" when the entry lives in another DLL
  uint32_t rva = 0;       // the entry's address in the image, for one that is not forwarded
};

struct ImageExports {
  std::string dllName;  // as the export directory names it
  std::vector<ImageExport> exports;
};

struct ImageExportsResult {
  std::optional<ImageExports> exports;
  std::string error;
};

// Reads the export table of a PE image, checking every address against the file.
ImageExportsResult ReadImageExports(std::string_view bytes);

}  // namespace object
