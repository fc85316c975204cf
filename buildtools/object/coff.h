// The in-memory form of a 32-bit COFF object, and its reading from and writing to bytes.
//
// The assembler builds an Object and writes it; the linker and the librarian read objects from files and archives,
// ours and MinGW's alike. Relocations name symbols by their place in `symbols`, auxiliary records folded in, so that
// a tool never counts aux records; the writer lays them out again.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace object {

// The relocation types of the i386 machine, by their numbers in the file.
enum class RelocationKind : uint16_t {
  Absolute = 0,            // nothing to do
  Absolute32 = 6,          // the symbol's address
  ImageRelative32 = 7,     // the symbol's address less the image base
  SectionIndex = 10,       // the 16-bit number of the symbol's section
  SectionRelative32 = 11,  // the symbol's offset in its section
  Relative32 = 20,         // the symbol's address less the address after the four bytes
};

struct Relocation {
  uint32_t offset = 0;  // from the start of the section's data
  uint32_t symbol = 0;  // index into Object::symbols
  RelocationKind kind = RelocationKind::Absolute32;
};

// Section characteristics that the tools look at; the rest pass through as they stand.
namespace flags {
constexpr uint32_t Code = 0x00000020;
constexpr uint32_t InitializedData = 0x00000040;
constexpr uint32_t UninitializedData = 0x00000080;
constexpr uint32_t LinkInfo = 0x00000200;
constexpr uint32_t LinkRemove = 0x00000800;
constexpr uint32_t Comdat = 0x00001000;
constexpr uint32_t Discardable = 0x02000000;
constexpr uint32_t Shared = 0x10000000;
constexpr uint32_t Execute = 0x20000000;
constexpr uint32_t Read = 0x40000000;
constexpr uint32_t Write = 0x80000000;
constexpr uint32_t AlignMask = 0x00F00000;

// The usual kinds of section, as the tools write them.
constexpr uint32_t CodeSection = Code | Execute | Read;
constexpr uint32_t ConstantData = InitializedData | Read;
constexpr uint32_t WritableData = InitializedData | Read | Write;
constexpr uint32_t ZeroedData = UninitializedData | Read | Write;
}  // namespace flags

// How the linker picks one of several COMDAT sections of the same name.
enum class ComdatSelection : uint8_t {
  None = 0,
  NoDuplicates = 1,
  Any = 2,
  SameSize = 3,
  ExactMatch = 4,
  Associative = 5,
  Largest = 6,
};

struct Section {
  std::string name;              // may be longer than 8 characters: "P$internals", "globals$statics"
  uint32_t characteristics = 0;  // without the alignment bits, which `alignment` holds
  uint32_t alignment = 1;        // a power of two from 1 to 8192
  std::vector<uint8_t> data;     // empty for uninitialised data, whose length is `size`
  uint32_t size = 0;             // for uninitialised data only; otherwise data.size() counts
  std::vector<Relocation> relocations;

  // Set when characteristics hold flags::Comdat: taken from the aux record of the section's symbol.
  ComdatSelection comdat = ComdatSelection::None;
  uint32_t associate = 0;  // 1-based section number, for ComdatSelection::Associative

  bool IsUninitialized() const { return (characteristics & flags::UninitializedData) != 0; }
  uint32_t Length() const { return IsUninitialized() ? size : static_cast<uint32_t>(data.size()); }
};

enum class StorageClass : uint8_t {
  Null = 0,
  Automatic = 1,
  External = 2,  // public when defined, an import or a common block when not
  Static = 3,    // local to the object: section symbols and labels of one file
  Label = 6,
  Function = 101,
  File = 103,
  Section = 104,
  WeakExternal = 105,
};

// Section numbers with a meaning of their own.
constexpr int16_t Undefined = 0;
constexpr int16_t AbsoluteSection = -1;
constexpr int16_t DebugSection = -2;

struct Symbol {
  std::string name;
  uint32_t value = 0;           // offset in its section; for an undefined external, a common block's size
  int16_t section = Undefined;  // 1-based index into Object::sections, or one of the numbers above
  uint16_t type = 0;            // 0x20 marks a function
  StorageClass storage = StorageClass::External;
  // The raw auxiliary records, 18 bytes each, kept for a faithful rewrite. A section's symbol (static, value 0,
  // the section's name) with 18 zero bytes here gets its section's length, relocations and COMDAT choice written.
  std::vector<uint8_t> aux;
  // For a weak external: the index of the symbol that stands in when nothing defines this name.
  std::optional<uint32_t> weakDefault;

  bool IsDefined() const { return section != Undefined; }
  bool IsExternal() const { return storage == StorageClass::External || storage == StorageClass::WeakExternal; }
  bool IsCommon() const { return storage == StorageClass::External && section == Undefined && value != 0; }
};

struct Object {
  uint16_t machine = 0x14C;  // i386
  uint16_t characteristics = 0;
  uint32_t timestamp = 0;  // we write zero, so that the same input gives the same bytes
  std::vector<Section> sections;
  std::vector<Symbol> symbols;

  // Adds a section and gives its 1-based number, which symbols take as their section.
  int16_t AddSection(Section section);
  // Adds a symbol and gives its index, which relocations take.
  uint32_t AddSymbol(Symbol symbol);
  // The index of the first symbol of that name, if any.
  std::optional<uint32_t> FindSymbol(std::string_view name) const;
};

struct ReadResult {
  std::optional<Object> object;
  std::string error;  // why there is none: "truncated symbol table", ...
};

// Reads an object from its bytes, checking every offset and count against their length.
ReadResult ReadObject(std::string_view bytes);

// Whether the bytes begin like an i386 COFF object (and not like an archive or a short import).
bool LooksLikeObject(std::string_view bytes);

// Lays the object out as a file: header, section headers, each section's data and relocations, the symbol table
// and the string table, in that order and with no gaps, so that the same object always gives the same bytes.
std::string WriteObject(const Object& object);

}  // namespace object
