// Short imports, import tables in object form, and the export tables of images.

#include "buildtools/object/imports.h"

#include <algorithm>

#include "base/ascii.h"
#include "buildtools/object/bytes.h"

namespace object {

namespace {

constexpr size_t ShortHeaderSize = 20;

const Section* SectionNamed(const Object& object, std::string_view name, int16_t* number = nullptr) {
  for (size_t i = 0; i < object.sections.size(); ++i)
    if (object.sections[i].name == name) {
      if (number) *number = static_cast<int16_t>(i + 1);
      return &object.sections[i];
    }
  return nullptr;
}

// The symbol that the relocation at `offset` of the section refers to.
const Symbol* RelocatedAt(const Object& object, const Section& section, uint32_t offset) {
  for (const Relocation& relocation : section.relocations)
    if (relocation.offset == offset && relocation.symbol < object.symbols.size())
      return &object.symbols[relocation.symbol];
  return nullptr;
}

std::string CString(std::string_view bytes, size_t at) {
  if (at >= bytes.size()) return {};
  return std::string(bytes.substr(at, bytes.find('\0', at) - at));
}

// One member's part of an import table: its address slot, and the hint and name that slot points to.
struct ObjectImport {
  ImportEntry entry;
  std::string head;  // the head member's symbol, which leads to the DLL's name
};

std::optional<ObjectImport> ReadImportMember(const Object& object) {
  int16_t slotSection = 0;
  const Section* slots = SectionNamed(object, ".idata$5", &slotSection);
  const Section* link = SectionNamed(object, ".idata$7");
  if (!slots || !link || slots->data.size() < 4) return std::nullopt;
  const Symbol* head = RelocatedAt(object, *link, 0);
  if (!head) return std::nullopt;

  ObjectImport import;
  import.head = head->name;
  for (const Symbol& symbol : object.symbols) {
    if (symbol.storage != StorageClass::External || symbol.section != slotSection) continue;
    if (symbol.name.starts_with("__imp_")) import.entry.symbol = symbol.name.substr(6);
  }
  if (import.entry.symbol.empty()) return std::nullopt;
  import.entry.kind = ImportKind::Data;
  for (const Symbol& symbol : object.symbols)
    if (symbol.storage == StorageClass::External && symbol.IsDefined() && symbol.name == import.entry.symbol)
      import.entry.kind = ImportKind::Code;

  if (const Symbol* name = RelocatedAt(object, *slots, 0)) {
    const Section* hints = SectionNamed(object, name->name);
    if (!hints || hints->data.size() < 2) return std::nullopt;
    std::string_view data(reinterpret_cast<const char*>(hints->data.data()), hints->data.size());
    import.entry.hintOrOrdinal = Read16(hints->data.data());
    import.entry.name = CString(data, 2);
    if (import.entry.name.empty()) return std::nullopt;
  } else {
    uint32_t value = Read32(slots->data.data());
    if (!(value & 0x80000000)) return std::nullopt;
    import.entry.hintOrOrdinal = static_cast<uint16_t>(value);
  }
  return import;
}

}  // namespace

std::string ImportName(std::string_view symbol, ImportNameType type) {
  std::string name(symbol);
  if (type == ImportNameType::Ordinal) return {};
  if (type == ImportNameType::Name) return name;
  if (!name.empty() && (name[0] == '?' || name[0] == '@' || name[0] == '_')) name.erase(0, 1);
  if (type == ImportNameType::Undecorate) name = name.substr(0, name.find('@'));
  return name;
}

std::optional<ImportEntry> ReadShortImport(std::string_view bytes) {
  ByteReader in(bytes);
  if (in.U16() != 0 || in.U16() != 0xFFFF) return std::nullopt;
  in.U16();  // version
  if (in.U16() != 0x14C) return std::nullopt;
  in.U32();  // time stamp
  uint32_t size = in.U32();
  uint16_t hint = in.U16();
  uint16_t type = in.U16();
  if (!in.ok() || size > bytes.size() - ShortHeaderSize) return std::nullopt;
  std::string_view strings = bytes.substr(ShortHeaderSize, size);
  size_t symbolEnd = strings.find('\0');
  if (symbolEnd == std::string_view::npos) return std::nullopt;
  size_t dllEnd = strings.find('\0', symbolEnd + 1);
  if (dllEnd == std::string_view::npos) return std::nullopt;

  ImportEntry entry;
  entry.symbol = std::string(strings.substr(0, symbolEnd));
  entry.dll = std::string(strings.substr(symbolEnd + 1, dllEnd - symbolEnd - 1));
  entry.hintOrOrdinal = hint;
  entry.kind = static_cast<ImportKind>(type & 3);
  auto nameType = static_cast<ImportNameType>((type >> 2) & 7);
  if (nameType > ImportNameType::Undecorate || entry.symbol.empty()) return std::nullopt;
  entry.name = ImportName(entry.symbol, nameType);
  return entry;
}

std::string WriteShortImport(const ImportEntry& entry, ImportNameType type) {
  std::string out;
  Put16(out, 0);
  Put16(out, 0xFFFF);
  Put16(out, 0);
  Put16(out, 0x14C);
  Put32(out, 0);
  Put32(out, static_cast<uint32_t>(entry.symbol.size() + entry.dll.size() + 2));
  Put16(out, entry.hintOrOrdinal);
  Put16(out, static_cast<uint16_t>(static_cast<uint16_t>(entry.kind) | static_cast<uint16_t>(type) << 2));
  out += entry.symbol;
  out.push_back('\0');
  out += entry.dll;
  out.push_back('\0');
  return out;
}

namespace {

constexpr uint32_t TableFlags = flags::WritableData;

struct PieceBuilder {
  Object object;
  std::map<std::string, uint32_t> sectionSymbol;

  // Adds a section and its symbol, and gives the symbol's index.
  uint32_t Add(const std::string& name, uint32_t characteristics, std::vector<uint8_t> data) {
    Section section;
    section.name = name;
    section.characteristics = characteristics;
    section.alignment = name == ".text" ? 4 : name == ".idata$6" ? 2 : 4;
    section.data = std::move(data);
    int16_t number = object.AddSection(std::move(section));
    uint32_t symbol = object.AddSymbol({name, 0, number, 0, StorageClass::Static});
    sectionSymbol[name] = symbol;
    return symbol;
  }
  void Relocate(const std::string& section, uint32_t offset, uint32_t symbol, RelocationKind kind) {
    for (Section& s : object.sections)
      if (s.name == section) s.relocations.push_back({offset, symbol, kind});
  }
  int16_t Number(const std::string& section) const { return object.symbols[sectionSymbol.at(section)].section; }
};

std::string Identifier(std::string_view text) {
  std::string identifier;
  for (char c : text)
    identifier.push_back((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ? c : '_');
  return identifier;
}

}  // namespace

std::vector<NewMember> ObjectImportMembers(const std::string& dll, const std::vector<ImportEntry>& entries) {
  std::string stem = Identifier(dll);
  std::string head = "_head_" + stem, nameSymbol = "__" + stem + "_iname";
  std::vector<NewMember> members;

  PieceBuilder descriptor;
  uint32_t lookups = descriptor.Add(".idata$4", TableFlags, {});
  uint32_t slots = descriptor.Add(".idata$5", TableFlags, {});
  descriptor.Add(".idata$2", TableFlags, std::vector<uint8_t>(20, 0));
  descriptor.object.AddSymbol({head, 0, descriptor.Number(".idata$2")});
  uint32_t name = descriptor.object.AddSymbol({nameSymbol});
  descriptor.Relocate(".idata$2", 0, lookups, RelocationKind::ImageRelative32);
  descriptor.Relocate(".idata$2", 12, name, RelocationKind::ImageRelative32);
  descriptor.Relocate(".idata$2", 16, slots, RelocationKind::ImageRelative32);
  members.push_back({stem + "_h.o", WriteObject(descriptor.object)});

  for (size_t i = 0; i < entries.size(); ++i) {
    const ImportEntry& entry = entries[i];
    PieceBuilder piece;
    uint32_t headSymbol = piece.object.AddSymbol({head});
    std::vector<uint8_t> slot(4, 0);
    std::optional<uint32_t> hintSymbol;
    if (entry.name.empty()) {
      uint32_t ordinal = 0x80000000u | entry.hintOrOrdinal;
      Write32(slot.data(), ordinal);
    } else {
      std::vector<uint8_t> hint{static_cast<uint8_t>(entry.hintOrOrdinal),
                                static_cast<uint8_t>(entry.hintOrOrdinal >> 8)};
      hint.insert(hint.end(), entry.name.begin(), entry.name.end());
      hint.push_back(0);
      if (hint.size() & 1) hint.push_back(0);
      hintSymbol = piece.Add(".idata$6", TableFlags, std::move(hint));
    }
    piece.Add(".idata$7", TableFlags, std::vector<uint8_t>(4, 0));
    piece.Relocate(".idata$7", 0, headSymbol, RelocationKind::ImageRelative32);
    uint32_t slotSection = piece.Add(".idata$5", TableFlags, slot);
    piece.Add(".idata$4", TableFlags, slot);
    if (hintSymbol) {
      piece.Relocate(".idata$5", 0, *hintSymbol, RelocationKind::ImageRelative32);
      piece.Relocate(".idata$4", 0, *hintSymbol, RelocationKind::ImageRelative32);
    }
    if (entry.kind == ImportKind::Code) {
      piece.Add(".text", flags::CodeSection, {0xFF, 0x25, 0, 0, 0, 0, 0x90, 0x90});
      piece.Relocate(".text", 2, slotSection, RelocationKind::Absolute32);
      piece.object.AddSymbol({entry.symbol, 0, piece.Number(".text"), 0x20});
    }
    piece.object.AddSymbol({"__imp_" + entry.symbol, 0, piece.Number(".idata$5")});
    std::string number = std::to_string(i + 1);
    number.insert(0, 5 - std::min<size_t>(5, number.size()), '0');
    members.push_back({base::Concat(stem, "_s", number, ".o"), WriteObject(piece.object)});
  }

  PieceBuilder tail;
  tail.Add(".idata$4", TableFlags, std::vector<uint8_t>(4, 0));
  tail.Add(".idata$5", TableFlags, std::vector<uint8_t>(4, 0));
  std::vector<uint8_t> text(dll.begin(), dll.end());
  text.push_back(0);
  if (text.size() & 1) text.push_back(0);
  tail.Add(".idata$7", TableFlags, std::move(text));
  tail.object.AddSymbol({nameSymbol, 0, tail.Number(".idata$7")});
  members.push_back({stem + "_t.o", WriteObject(tail.object)});
  return members;
}

std::map<size_t, std::optional<ImportEntry>> ReadObjectImports(const Archive& archive) {
  std::map<size_t, std::optional<ImportEntry>> result;
  std::map<std::string, std::string> headToNameSymbol;  // head symbol -> the symbol of the DLL's name
  std::map<std::string, std::string> dllNames;          // that symbol -> the name
  std::vector<std::pair<size_t, ObjectImport>> entries;

  for (size_t i = 0; i < archive.members.size(); ++i) {
    std::string_view data = archive.Data(archive.members[i]);
    if (!LooksLikeObject(data)) continue;
    ReadResult read = ReadObject(data);
    if (!read.object) continue;
    const Object& object = *read.object;
    int16_t descriptorSection = 0, nameSection = 0;
    const Section* descriptor = SectionNamed(object, ".idata$2", &descriptorSection);
    const Section* nameData = SectionNamed(object, ".idata$7", &nameSection);
    if (descriptor) {
      const Symbol* dllName = RelocatedAt(object, *descriptor, 12);
      for (const Symbol& symbol : object.symbols)
        if (dllName && symbol.storage == StorageClass::External && symbol.section == descriptorSection)
          headToNameSymbol[symbol.name] = dllName->name;
      result[i] = std::nullopt;
    } else if (auto import = ReadImportMember(object)) {
      entries.emplace_back(i, std::move(*import));
    } else if (nameData && nameData->relocations.empty()) {
      std::string_view text(reinterpret_cast<const char*>(nameData->data.data()), nameData->data.size());
      bool isTail = false;
      for (const Symbol& symbol : object.symbols)
        if (symbol.storage == StorageClass::External && symbol.section == nameSection) {
          dllNames[symbol.name] = CString(text, symbol.value);
          isTail = true;
        }
      if (isTail) result[i] = std::nullopt;
    }
  }
  for (auto& [member, import] : entries) {
    auto nameSymbol = headToNameSymbol.find(import.head);
    if (nameSymbol == headToNameSymbol.end()) continue;
    auto dll = dllNames.find(nameSymbol->second);
    if (dll == dllNames.end() || dll->second.empty()) continue;
    import.entry.dll = dll->second;
    result[member] = std::move(import.entry);
  }
  return result;
}

ImageExportsResult ReadImageExports(std::string_view bytes) {
  auto fail = [](std::string message) { return ImageExportsResult{std::nullopt, std::move(message)}; };
  ByteReader in(bytes, 0x3C);
  uint32_t peAt = in.U32();
  in.Seek(peAt);
  if (in.U32() != 0x4550) return fail("not a PE image");
  in.U16();  // machine
  uint16_t sectionCount = in.U16();
  in.Seek(peAt + 20);
  uint16_t optionalSize = in.U16();
  in.Seek(peAt + 24);
  if (in.U16() != 0x10B) return fail("not a 32-bit image");
  in.Seek(peAt + 24 + 92);
  uint32_t directoryCount = in.U32();
  uint32_t exportRva = in.U32();
  uint32_t exportSize = in.U32();
  if (!in.ok()) return fail("truncated headers");
  if (directoryCount < 1 || exportRva == 0) return fail("no export table");

  struct Mapping {
    uint32_t rva, size, fileAt, fileSize;
  };
  std::vector<Mapping> sections;
  in.Seek(peAt + 24 + optionalSize);
  for (uint16_t i = 0; i < sectionCount; ++i) {
    in.Bytes(8);
    uint32_t virtualSize = in.U32();
    uint32_t rva = in.U32();
    uint32_t rawSize = in.U32();
    uint32_t rawAt = in.U32();
    in.Bytes(16);
    sections.push_back({rva, std::max(virtualSize, rawSize), rawAt, rawSize});
  }
  if (!in.ok()) return fail("truncated section table");

  // A view of the file from an address to the end of its section's bytes; empty when it lies in none.
  auto at = [&](uint32_t rva) -> std::string_view {
    for (const Mapping& s : sections) {
      if (rva < s.rva || rva - s.rva >= s.size) continue;
      uint64_t offset = uint64_t{s.fileAt} + (rva - s.rva);
      uint64_t end = uint64_t{s.fileAt} + s.fileSize;
      if (offset >= end || end > bytes.size()) return {};
      return bytes.substr(offset, end - offset);
    }
    return {};
  };
  auto text = [&](uint32_t rva) {
    std::string_view view = at(rva);
    return std::string(view.substr(0, view.find('\0')));
  };

  ByteReader directory(at(exportRva));
  directory.Bytes(12);
  uint32_t nameRva = directory.U32();
  uint32_t base = directory.U32();
  uint32_t functionCount = directory.U32();
  uint32_t nameCount = directory.U32();
  uint32_t functionsRva = directory.U32();
  uint32_t namesRva = directory.U32();
  uint32_t ordinalsRva = directory.U32();
  if (!directory.ok()) return fail("truncated export table");

  // Counts that the tables' bytes cannot hold are damage, not a reason to allocate for them.
  if (functionCount > at(functionsRva).size() / 4 || nameCount > at(namesRva).size() / 4 ||
      nameCount > at(ordinalsRva).size() / 2)
    return fail("truncated export table");
  ImageExports result;
  result.dllName = text(nameRva);
  ByteReader functions(at(functionsRva));
  std::vector<std::optional<size_t>> entryOfSlot(functionCount);
  for (uint32_t i = 0; i < functionCount; ++i) {
    uint32_t rva = functions.U32();
    if (!functions.ok()) return fail("truncated export addresses");
    if (rva == 0) continue;
    ImageExport entry;
    entry.ordinal = static_cast<uint16_t>(base + i);
    if (rva >= exportRva && rva - exportRva < exportSize)
      entry.forwarder = text(rva);
    else
      entry.rva = rva;
    entryOfSlot[i] = result.exports.size();
    result.exports.push_back(std::move(entry));
  }
  ByteReader names(at(namesRva));
  ByteReader ordinals(at(ordinalsRva));
  for (uint32_t i = 0; i < nameCount; ++i) {
    uint32_t rva = names.U32();
    uint16_t slot = ordinals.U16();
    if (!names.ok() || !ordinals.ok()) return fail("truncated export names");
    if (slot < functionCount && entryOfSlot[slot] && result.exports[*entryOfSlot[slot]].name.empty())
      result.exports[*entryOfSlot[slot]].name = text(rva);
  }
  return {std::move(result), {}};
}

}  // namespace object
