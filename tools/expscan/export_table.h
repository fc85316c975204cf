// Reading the export table of a DLL's image, and writing it as a module-definition file from which the linker
// makes an import library.
//
// The image comes from outside, so every offset and count in it is checked against its bytes before use.

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace expscan {

struct ExportEntry {
  uint16_t ordinal = 0;
  std::string name;       // empty for an export that has only its ordinal
  std::string forwarder;  // "DLL.Function" when the export is forwarded
};

enum class Fault { NotPe, NotDll, NoExportTable, NoSection, Corrupt };

struct ExportTable {
  std::string dllName;
  std::vector<ExportEntry> entries;  // in the order of the export address table, empty slots left out
  std::vector<std::string> notes;    // names whose ordinal has no entry, one line each
};

struct Scan {
  std::optional<Fault> fault;
  ExportTable table;
};

Scan ReadExportTable(std::span<const uint8_t> image);

// The message for a file that could not be read, with its path in it.
std::string FaultMessage(Fault fault, std::string_view path);

// The file's text, with CR LF line ends. An export without a name gets its ordinal alone, forwarded or not.
std::string DefinitionText(const ExportTable& table);

// The name of the file written for a DLL, in the current folder: its file name without its extension, with ".def".
std::string DefinitionFileName(std::string_view dllPath);

}  // namespace expscan
