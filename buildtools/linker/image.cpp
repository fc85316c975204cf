// Laying out and writing the image.
//
// Code comes first, then read-only data, then writable data, then the import table, the resources and the base
// relocations. Within each, sections of the same name join in link order and the names sort whole: a program's
// data from "P$aaaaa" to "P$zzzzz" must stay together, because the prolog zeroes everything between the two.

#include "buildtools/linker/image.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "buildtools/object/bytes.h"

namespace linker {

namespace {

constexpr uint32_t SectionAlignment = 0x1000;
constexpr uint32_t FileAlignment = 0x200;
constexpr uint32_t ProgramBase = 0x400000;
constexpr uint32_t DllBase = 0x10000000;

enum class Kind { Code, ReadOnly, Data, Imports, Resources };

struct SectionKind {
  Kind kind;
  const char* name;
  uint32_t characteristics;
  uint32_t minimumAlignment;
};

constexpr SectionKind Kinds[] = {
    {Kind::Code, ".text", object::flags::CodeSection, 16},
    {Kind::ReadOnly, ".rdata", object::flags::ConstantData, 8},
    {Kind::Data, ".data", object::flags::WritableData, 4},
    {Kind::Imports, ".idata", object::flags::WritableData, 4},
    {Kind::Resources, ".rsrc", object::flags::ConstantData, 4},
};

Kind KindOf(const object::Section& section) {
  if (section.name == ".idata") return Kind::Imports;
  if (section.name.starts_with(".rsrc")) return Kind::Resources;
  if (section.characteristics & (object::flags::Code | object::flags::Execute)) return Kind::Code;
  if (section.characteristics & object::flags::Write) return Kind::Data;
  return Kind::ReadOnly;
}

// Sections sort by their whole name, except that "X$zzzzz" comes straight after "X$aaaaa". The two mark the data
// that a program zeroes once it has started; kept adjacent, they enclose nothing, which costs nothing since the
// data is zero when loaded, and a program named "globals" keeps its shared and static data.
std::pair<std::string, int> SortKey(std::string_view name) {
  static constexpr std::string_view Last = "$zzzzz", First = "$aaaaa";
  if (!name.ends_with(Last)) return {std::string(name), 0};
  return {std::string(name.substr(0, name.size() - Last.size())) + std::string(First), 1};
}

struct Piece {
  uint32_t module, section;
};

struct OutputSection {
  const SectionKind* info;
  std::vector<Piece> pieces;
  uint32_t rva = 0;
  uint32_t virtualSize = 0;
  std::vector<uint8_t> bytes;  // up to the end of the last initialised piece
  uint32_t fileAt = 0;
};

uint32_t AlignUp(uint32_t value, uint32_t alignment) { return (value + alignment - 1) / alignment * alignment; }

class Layout {
 public:
  explicit Layout(Session& session) : session_(session) {}

  std::string Write();

 private:
  void Place();
  void SortPieces(std::vector<Piece>& pieces) const;
  bool CheckReferences();
  std::optional<uint32_t> EntryPoint();
  void Relocate();
  void AddBaseRelocations();
  std::string Assemble(std::optional<uint32_t> entry);
  uint32_t VirtualAddress(Definition d) const;
  std::optional<uint32_t> SharedVariableBase(Definition target, uint32_t addend);
  uint32_t SectionRva(uint32_t module, uint32_t section) const { return pieceRva_[module][section]; }
  Binding Target(uint32_t module, uint32_t symbol);

  Session& session_;
  uint32_t base_ = 0;
  std::vector<OutputSection> sections_;
  std::vector<std::vector<uint32_t>> pieceRva_;  // per module and section
  std::vector<std::vector<int>> pieceOutput_;    // the output section of each, or -1
  std::vector<uint32_t> fixups_;                 // addresses of absolute words, for base relocations
  // What each symbol binds to, per module and symbol, once some relocation has asked.
  std::vector<std::vector<std::optional<Binding>>> targets_;
};

// Many relocations name the same symbol, and finding what it binds to may take a lookup by name, so the answer
// is kept. The modules are all there by now, so it cannot change.
Binding Layout::Target(uint32_t module, uint32_t symbol) {
  if (targets_.size() != session_.modules.size()) targets_.resize(session_.modules.size());
  std::vector<std::optional<Binding>>& known = targets_[module];
  if (known.empty()) known.resize(session_.modules[module].coff.symbols.size());
  if (symbol >= known.size()) return std::nullopt;
  if (!known[symbol]) known[symbol] = Bind(session_, module, symbol);
  return *known[symbol];
}

// Puts the pieces of one output section in order, each piece's key made once rather than at every comparison.
void Layout::SortPieces(std::vector<Piece>& pieces) const {
  struct Keyed {
    bool notTree;  // the resource tree counts its offsets from the section's start, so it comes first
    std::pair<std::string, int> key;
    Piece piece;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(pieces.size());
  for (const Piece& piece : pieces)
    keyed.push_back({!session_.resourceTable || piece.module != session_.resourceTable->module,
                     SortKey(session_.modules[piece.module].coff.sections[piece.section].name), piece});
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    return std::tie(a.notTree, a.key) < std::tie(b.notTree, b.key);
  });
  for (size_t i = 0; i < pieces.size(); ++i) pieces[i] = keyed[i].piece;
}

void Layout::Place() {
  std::map<Kind, std::vector<Piece>> byKind;
  for (uint32_t m = 0; m < session_.modules.size(); ++m) {
    const Module& module = session_.modules[m];
    for (uint32_t s = 0; s < module.coff.sections.size(); ++s)
      if (!module.discarded[s]) byKind[KindOf(module.coff.sections[s])].push_back({m, s});
  }
  pieceRva_.resize(session_.modules.size());
  pieceOutput_.resize(session_.modules.size());
  for (uint32_t m = 0; m < session_.modules.size(); ++m) {
    pieceRva_[m].assign(session_.modules[m].coff.sections.size(), 0);
    pieceOutput_[m].assign(session_.modules[m].coff.sections.size(), -1);
  }

  uint32_t rva = SectionAlignment;
  for (const SectionKind& info : Kinds) {
    std::vector<Piece>& pieces = byKind[info.kind];
    if (pieces.empty()) continue;
    SortPieces(pieces);
    OutputSection out{&info, pieces};
    out.rva = rva;
    uint32_t offset = 0, initialized = 0;
    for (const Piece& piece : pieces) {
      const object::Section& section = session_.modules[piece.module].coff.sections[piece.section];
      offset = AlignUp(offset, std::max(section.alignment, info.minimumAlignment));
      pieceRva_[piece.module][piece.section] = rva + offset;
      pieceOutput_[piece.module][piece.section] = static_cast<int>(sections_.size());
      offset += section.Length();
      if (!section.IsUninitialized()) initialized = offset;
    }
    if (offset == 0) {
      // Only empty sections: their labels keep an address, but the image gets no section without bytes.
      for (const Piece& piece : pieces) pieceOutput_[piece.module][piece.section] = -1;
      continue;
    }
    out.virtualSize = offset;
    out.bytes.assign(initialized, 0);
    for (const Piece& piece : pieces) {
      const object::Section& section = session_.modules[piece.module].coff.sections[piece.section];
      if (!section.IsUninitialized())
        std::copy(section.data.begin(), section.data.end(),
                  out.bytes.begin() + (pieceRva_[piece.module][piece.section] - rva));
    }
    // Code between pieces is padding that a fall-through would run into; make it a trap.
    if (info.kind == Kind::Code) {
      std::vector<bool> used(out.bytes.size(), false);
      for (const Piece& piece : pieces) {
        uint32_t at = pieceRva_[piece.module][piece.section] - rva;
        uint32_t length = session_.modules[piece.module].coff.sections[piece.section].Length();
        if (at >= used.size()) continue;
        std::fill(used.begin() + at, used.begin() + std::min<size_t>(at + length, used.size()), true);
      }
      for (size_t i = 0; i < used.size(); ++i)
        if (!used[i]) out.bytes[i] = 0xCC;
    }
    sections_.push_back(std::move(out));
    rva = AlignUp(rva + std::max<uint32_t>(offset, 1), SectionAlignment);
  }
}

// A reference to a variable that every module defines in the shared section may name the section and an offset
// instead of the variable. Then the variable at that offset stands for the section, so that the reference meets
// the one copy that all modules use. Gives the address that takes the section's place.
std::optional<uint32_t> Layout::SharedVariableBase(Definition target, uint32_t addend) {
  const Module& module = session_.modules[target.module];
  const object::Symbol& symbol = session_.SymbolOf(target);
  if (symbol.section <= 0 || symbol.storage != object::StorageClass::Static || symbol.value != 0) return std::nullopt;
  const object::Section& section = module.coff.sections[symbol.section - 1];
  if (section.name != SharedExternals || symbol.name != section.name) return std::nullopt;
  const object::Symbol* variable = nullptr;
  uint32_t index = 0;
  for (uint32_t i = 0; i < module.coff.symbols.size(); ++i) {
    const object::Symbol& candidate = module.coff.symbols[i];
    if (candidate.section == symbol.section && candidate.storage == object::StorageClass::External &&
        candidate.value <= addend && (!variable || candidate.value > variable->value)) {
      variable = &candidate;
      index = i;
    }
  }
  if (!variable) return std::nullopt;
  Binding shared = Target(target.module, index);
  if (!shared) return std::nullopt;
  return VirtualAddress(*shared) - variable->value;
}

uint32_t Layout::VirtualAddress(Definition d) const {
  const object::Symbol& symbol = session_.SymbolOf(d);
  if (symbol.section == object::AbsoluteSection) return symbol.value;
  return base_ + SectionRva(d.module, symbol.section - 1) + symbol.value;
}

bool Layout::CheckReferences() {
  std::set<std::string> reported;
  for (uint32_t m = 0; m < session_.modules.size(); ++m) {
    const Module& module = session_.modules[m];
    for (uint32_t s = 0; s < module.coff.sections.size(); ++s) {
      if (module.discarded[s]) continue;
      for (const object::Relocation& relocation : module.coff.sections[s].relocations) {
        if (relocation.kind == object::RelocationKind::Absolute) continue;
        if (Target(m, relocation.symbol)) continue;
        const std::string& name = relocation.symbol < module.coff.symbols.size()
                                      ? module.coff.symbols[relocation.symbol].name
                                      : std::string("(no symbol)");
        if (reported.insert(name).second)
          session_.errors.push_back("undefined symbol " + name + ", referred to in " + module.origin);
      }
    }
  }
  return session_.errors.empty();
}

std::optional<uint32_t> Layout::EntryPoint() {
  const Options& options = session_.options;
  std::vector<std::string> names;
  if (!options.entry.empty()) {
    names = {options.entry, "_" + options.entry};
  } else if (options.dll) {
    names = {"_DllMain@12"};
    if (options.go) names.push_back("DllMain");
  } else {
    names = {"_WinMain@16", "_WinMain", "_main"};
    if (options.go) names.push_back("WinMain");
  }
  for (const std::string& name : names) {
    // The usual names count only as they stand; a name given may also be found undecorated.
    if (options.entry.empty() && !session_.DefinedAsSpelled(name)) continue;
    if (Binding b = FindDefinition(session_, UINT32_MAX, name)) return VirtualAddress(*b) - base_;
  }
  if (!options.entry.empty() || !options.dll) {
    session_.errors.push_back(session_.options.output + ": the entry point " + names.front() + " is not defined");
    return std::nullopt;
  }
  return 0;  // a DLL may do without one
}

void Layout::Relocate() {
  for (uint32_t m = 0; m < session_.modules.size(); ++m) {
    const Module& module = session_.modules[m];
    for (uint32_t s = 0; s < module.coff.sections.size(); ++s) {
      int output = pieceOutput_[m][s];
      if (output < 0) continue;
      OutputSection& out = sections_[output];
      const object::Section& section = module.coff.sections[s];
      uint32_t pieceRva = pieceRva_[m][s];
      for (const object::Relocation& relocation : section.relocations) {
        if (relocation.kind == object::RelocationKind::Absolute) continue;
        Binding target = Target(m, relocation.symbol);
        if (!target || section.IsUninitialized()) continue;
        uint8_t* at = out.bytes.data() + (pieceRva - out.rva) + relocation.offset;
        uint32_t symbolVa = SharedVariableBase(*target, object::Read32(at)).value_or(VirtualAddress(*target));
        bool absolute = session_.SymbolOf(*target).section == object::AbsoluteSection;
        uint32_t placeVa = base_ + pieceRva + relocation.offset;
        switch (relocation.kind) {
          case object::RelocationKind::Absolute32:
            object::Write32(at, object::Read32(at) + symbolVa);
            if (!absolute) fixups_.push_back(pieceRva + relocation.offset);
            break;
          case object::RelocationKind::ImageRelative32:
            object::Write32(at, object::Read32(at) + symbolVa - (absolute ? 0 : base_));
            break;
          case object::RelocationKind::Relative32:
            object::Write32(at, object::Read32(at) + symbolVa - (placeVa + 4));
            break;
          case object::RelocationKind::SectionRelative32: {
            int targetOutput = absolute ? -1 : pieceOutput_[target->module][session_.SymbolOf(*target).section - 1];
            uint32_t start = targetOutput < 0 ? 0 : base_ + sections_[targetOutput].rva;
            object::Write32(at, object::Read32(at) + symbolVa - start);
            break;
          }
          case object::RelocationKind::SectionIndex: {
            int targetOutput = absolute ? -1 : pieceOutput_[target->module][session_.SymbolOf(*target).section - 1];
            object::Write16(at, static_cast<uint16_t>(targetOutput + 1));
            break;
          }
          default:
            session_.errors.push_back(module.origin + ": relocation of type " +
                                      std::to_string(static_cast<int>(relocation.kind)) + " is not supported");
        }
      }
    }
  }
}

// Blocks of one page each: the page's address, the block's size, and a 16-bit entry per word to adjust.
void Layout::AddBaseRelocations() {
  if (!session_.options.dll || fixups_.empty()) return;
  std::sort(fixups_.begin(), fixups_.end());
  std::vector<uint8_t> bytes;
  size_t at = 0;
  while (at < fixups_.size()) {
    uint32_t page = fixups_[at] & ~0xFFFu;
    size_t blockAt = bytes.size();
    bytes.resize(blockAt + 8, 0);
    object::Write32(&bytes[blockAt], page);
    size_t count = 0;
    for (; at < fixups_.size() && (fixups_[at] & ~0xFFFu) == page; ++at, ++count) {
      uint16_t entry = static_cast<uint16_t>(0x3000 | (fixups_[at] & 0xFFF));
      bytes.push_back(static_cast<uint8_t>(entry));
      bytes.push_back(static_cast<uint8_t>(entry >> 8));
    }
    if (count & 1) bytes.resize(bytes.size() + 2, 0);
    object::Write32(&bytes[blockAt + 4], static_cast<uint32_t>(bytes.size() - blockAt));
  }
  static constexpr SectionKind relocations{
      Kind::ReadOnly, ".reloc", object::flags::InitializedData | object::flags::Read | object::flags::Discardable, 4};
  OutputSection out{&relocations, {}};
  const OutputSection& last = sections_.back();
  out.rva = AlignUp(last.rva + std::max<uint32_t>(last.virtualSize, 1), SectionAlignment);
  out.virtualSize = static_cast<uint32_t>(bytes.size());
  out.bytes = std::move(bytes);
  sections_.push_back(std::move(out));
}

std::string Layout::Assemble(std::optional<uint32_t> entry) {
  const Options& options = session_.options;
  uint32_t headersSize = AlignUp(static_cast<uint32_t>(64 + 4 + 20 + 224 + 40 * sections_.size()), FileAlignment);
  uint32_t fileAt = headersSize;
  uint32_t codeSize = 0, dataSize = 0, bssSize = 0, baseOfCode = 0, baseOfData = 0;
  for (OutputSection& out : sections_) {
    uint32_t raw = AlignUp(static_cast<uint32_t>(out.bytes.size()), FileAlignment);
    out.fileAt = raw ? fileAt : 0;
    fileAt += raw;
    if (out.info->kind == Kind::Code) {
      codeSize += raw;
      if (!baseOfCode) baseOfCode = out.rva;
    } else {
      dataSize += raw;
      if (out.virtualSize > raw) bssSize += out.virtualSize - raw;
      if (!baseOfData) baseOfData = out.rva;
    }
  }
  const OutputSection& last = sections_.back();
  uint32_t imageSize = AlignUp(last.rva + std::max<uint32_t>(last.virtualSize, 1), SectionAlignment);

  auto directory = [&](const std::optional<DirectoryPiece>& piece) -> std::pair<uint32_t, uint32_t> {
    if (!piece) return {0, 0};
    return {SectionRva(piece->module, 0) + piece->offset, piece->size};
  };
  std::pair<uint32_t, uint32_t> directories[16] = {};
  directories[0] = directory(session_.exportTable);
  directories[1] = directory(session_.importTable);
  directories[2] = directory(session_.resourceTable);
  directories[12] = directory(session_.importAddresses);
  for (const OutputSection& out : sections_) {
    if (out.info->name == std::string_view(".reloc")) directories[5] = {out.rva, out.virtualSize};
    // A resource object from a resource compiler brings its tree in its own section.
    if (out.info->kind == Kind::Resources && !session_.resourceTable) directories[2] = {out.rva, out.virtualSize};
  }

  std::string file;
  file.reserve(fileAt);
  // The MS-DOS header: only its signature and the place of the PE header matter.
  file += "MZ";
  file.resize(0x3C, '\0');
  object::Put32(file, 64);
  file += std::string("PE\0\0", 4);
  object::Put16(file, 0x14C);
  object::Put16(file, static_cast<uint16_t>(sections_.size()));
  object::Put32(file, 0);  // no time stamp, so that the same input gives the same bytes
  object::Put32(file, 0);
  object::Put32(file, 0);
  object::Put16(file, 224);
  uint16_t characteristics = 0x0002 | 0x0004 | 0x0008 | 0x0100;  // executable, no line numbers or locals, 32-bit
  if (options.dll)
    characteristics |= 0x2000;
  else
    characteristics |= 0x0001;  // a program loads at its own base and needs no relocations
  object::Put16(file, characteristics);

  object::Put16(file, 0x10B);
  object::Put8(file, 1);
  object::Put8(file, 0);
  object::Put32(file, codeSize);
  object::Put32(file, dataSize);
  object::Put32(file, bssSize);
  object::Put32(file, entry.value_or(0));
  object::Put32(file, baseOfCode);
  object::Put32(file, baseOfData);
  object::Put32(file, base_);
  object::Put32(file, SectionAlignment);
  object::Put32(file, FileAlignment);
  object::Put16(file, 4);  // operating system version
  object::Put16(file, 0);
  object::Put16(file, 0);  // image version
  object::Put16(file, 0);
  object::Put16(file, 4);  // subsystem version
  object::Put16(file, 0);
  object::Put32(file, 0);
  object::Put32(file, imageSize);
  object::Put32(file, headersSize);
  object::Put32(file, 0);  // checksum
  object::Put16(file, static_cast<uint16_t>(options.subsystem));
  object::Put16(file, 0);  // no DLL characteristics: in particular no claim that nothing handles exceptions
  object::Put32(file, options.stackReserve);
  object::Put32(file, options.stackCommit);
  object::Put32(file, 0x100000);
  object::Put32(file, 0x1000);
  object::Put32(file, 0);
  object::Put32(file, 16);
  for (const auto& [rva, size] : directories) {
    object::Put32(file, rva);
    object::Put32(file, size);
  }

  for (const OutputSection& out : sections_) {
    object::PutFixed(file, out.info->name, 8);
    object::Put32(file, out.virtualSize);
    object::Put32(file, out.rva);
    object::Put32(file, AlignUp(static_cast<uint32_t>(out.bytes.size()), FileAlignment));
    object::Put32(file, out.fileAt);
    object::Put32(file, 0);
    object::Put32(file, 0);
    object::Put32(file, 0);
    object::Put32(file, out.info->characteristics);
  }
  file.resize(headersSize, '\0');
  for (const OutputSection& out : sections_) {
    file.append(out.bytes.begin(), out.bytes.end());
    file.resize(AlignUp(static_cast<uint32_t>(file.size()), FileAlignment), '\0');
  }
  return file;
}

std::string Layout::Write() {
  base_ = session_.options.imageBase ? session_.options.imageBase : session_.options.dll ? DllBase : ProgramBase;
  if (!CheckReferences()) return {};
  Place();
  if (sections_.empty()) {
    session_.errors.push_back(session_.options.output + ": nothing to link");
    return {};
  }
  std::optional<uint32_t> entry = EntryPoint();
  if (!entry) return {};
  Relocate();
  if (!session_.errors.empty()) return {};
  AddBaseRelocations();
  return Assemble(entry);
}

}  // namespace

std::string WriteImage(Session& session) { return Layout(session).Write(); }

}  // namespace linker
