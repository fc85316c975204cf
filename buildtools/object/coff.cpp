// Reading and writing COFF objects.
//
// The reader trusts no count or offset of the file: every one is checked against the bytes before use, so a
// truncated or damaged object gives an error and never a read out of bounds.

#include "buildtools/object/coff.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "buildtools/object/bytes.h"

namespace object {

namespace {

// Converts between the bytes of an i386 COFF object and an Object. The two number symbols
// differently: the file counts auxiliary records and the model does not, so reading translates
// indexes through modelIndex and writing translates them back through fileIndex. ReadObject finds
// the string table first, since names may point into it, then reads the sections, then the
// symbols, and only then resolves what refers to symbols. WriteObject fixes the positions of data,
// relocations and symbols in a first pass and must emit exactly that layout in the second.
constexpr size_t FileHeaderSize = 20;
constexpr size_t SectionHeaderSize = 40;
constexpr size_t RelocationSize = 10;
constexpr size_t SymbolSize = 18;
constexpr uint32_t RelocationOverflow = 0x01000000;

// The field holds the power of two plus one, so code 5 gives 1 << 4 = 16. Code 0 states no
// alignment and is read as 1.
uint32_t AlignmentOf(uint32_t characteristics) {
  uint32_t code = (characteristics & flags::AlignMask) >> 20;
  return code == 0 ? 1 : 1u << (code - 1);
}

// Takes the smallest code whose power of two reaches the alignment: 16 gives 5, and 12 is rounded
// up to 16 and gives 5 too. The search stops at code 14, which stands for 8192.
uint32_t AlignmentBits(uint32_t alignment) {
  uint32_t code = 1;
  while ((1u << (code - 1)) < alignment && code < 14) ++code;
  return code << 20;
}

// A section's long name is "/decimal" or "//base64", an offset into the string table.
std::optional<uint32_t> LongNameOffset(std::string_view field) {
  // Nothing here means that the field is an ordinary name: a lone "/" or "/text" is then used as
  // it stands, not refused.
  if (field.size() < 2 || field[0] != '/') return std::nullopt;
  uint64_t offset = 0;
  if (field[1] == '/') {
    for (char c : field.substr(2)) {
      int digit = c >= 'A' && c <= 'Z'   ? c - 'A'
                  : c >= 'a' && c <= 'z' ? c - 'a' + 26
                  : c >= '0' && c <= '9' ? c - '0' + 52
                  : c == '+'             ? 62
                  : c == '/'             ? 63
                                         : -1;
      if (digit < 0) return std::nullopt;
      // The most significant digit comes first, so "//AAAABA" is 64. An 8-byte field leaves at
      // most six digits, or 36 bits, which fit here and are held against the 32-bit limit below.
      offset = offset * 64 + digit;
    }
  } else {
    for (char c : field.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      offset = offset * 10 + (c - '0');
    }
  }
  if (offset > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(offset);
}

// A name that fills its field has no zero byte; find then gives npos and substr keeps the whole
// field.
std::string_view TrimmedField(std::string_view field) { return field.substr(0, field.find('\0')); }

// Looks up names by their offset from the start of the table. It only views the bytes, which must
// outlive it, but gives out copies, so the Object does not depend on the input afterwards.
class StringTable {
 public:
  explicit StringTable(std::string_view bytes) : bytes_(bytes) {}
  std::optional<std::string> At(uint32_t offset) const {
    // The first four bytes are the table's length, so no name can start there. An empty table
    // refuses every offset.
    if (offset < 4 || offset >= bytes_.size()) return std::nullopt;
    size_t end = bytes_.find('\0', offset);
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(bytes_.substr(offset, end - offset));
  }

 private:
  std::string_view bytes_;
};

ReadResult Fail(std::string message) { return {std::nullopt, std::move(message)}; }

// The range of the section number is tested before it is used as an index. A true answer also
// promises a full auxiliary record, which both callers rely on when they reach into it.
bool IsSectionDefinition(const Symbol& symbol, const Object& object) {
  return symbol.storage == StorageClass::Static && symbol.value == 0 && symbol.section > 0 &&
         symbol.section <= static_cast<int>(object.sections.size()) && symbol.aux.size() >= SymbolSize &&
         symbol.name == object.sections[symbol.section - 1].name;
}

}  // namespace

int16_t Object::AddSection(Section section) {
  sections.push_back(std::move(section));
  // The size after the addition is the 1-based number: the first section gets 1, as 0 means
  // Undefined.
  return static_cast<int16_t>(sections.size());
}

uint32_t Object::AddSymbol(Symbol symbol) {
  symbols.push_back(std::move(symbol));
  return static_cast<uint32_t>(symbols.size() - 1);
}

// Scans from the front, so the cost of each lookup grows with the number of symbols.
std::optional<uint32_t> Object::FindSymbol(std::string_view name) const {
  for (size_t i = 0; i < symbols.size(); ++i)
    if (symbols[i].name == name) return static_cast<uint32_t>(i);
  return std::nullopt;
}

// Only the length and two header fields are looked at, so ReadObject may still refuse bytes that
// pass here.
bool LooksLikeObject(std::string_view bytes) {
  if (bytes.size() < FileHeaderSize) return false;
  ByteReader in(bytes);
  uint16_t machine = in.U16();
  uint16_t sectionCount = in.U16();
  // A short import begins with 0 and 0xFFFF in these two fields.
  return machine == 0x14C && sectionCount != 0xFFFF;
}

ReadResult ReadObject(std::string_view bytes) {
  ByteReader header(bytes);
  Object object;
  object.machine = header.U16();
  uint16_t sectionCount = header.U16();
  object.timestamp = header.U32();
  uint32_t symbolTable = header.U32();
  uint32_t symbolCount = header.U32();
  uint16_t optionalSize = header.U16();
  object.characteristics = header.U16();
  if (!header.ok()) return Fail("truncated header");
  if (object.machine != 0x14C) return Fail("not an i386 object");

  // The string table follows the symbol table and gives its own length.
  std::string_view strings;
  if (symbolTable != 0 || symbolCount != 0) {
    // Computed in 64 bits, as the product of two file fields could wrap in 32. Passing this check
    // also bounds symbolCount by the size of the file, which the allocations for symbols further
    // down depend on.
    uint64_t stringsAt = uint64_t{symbolTable} + uint64_t{symbolCount} * SymbolSize;
    if (stringsAt > bytes.size()) return Fail("truncated symbol table");
    ByteReader size(bytes, stringsAt);
    uint32_t length = size.U32();
    // A file that ends right after its symbols has no length field. That is accepted, and strings
    // stays empty, so only a reference to a long name fails.
    if (size.ok()) {
      if (length < 4 || length > bytes.size() - stringsAt) return Fail("truncated string table");
      strings = bytes.substr(stringsAt, length);
    }
  }
  StringTable names(strings);

  ByteReader sectionHeaders(bytes, FileHeaderSize + optionalSize);
  // The count is not yet proven, so the reservation is limited to the headers that the bytes could
  // hold.
  object.sections.reserve(std::min<size_t>(sectionCount, bytes.size() / SectionHeaderSize));
  for (uint16_t i = 0; i < sectionCount; ++i) {
    Section section;
    std::string_view nameField = sectionHeaders.Bytes(8);
    sectionHeaders.U32();  // virtual size, zero in objects
    sectionHeaders.U32();  // virtual address, likewise
    uint32_t rawSize = sectionHeaders.U32();
    uint32_t rawAt = sectionHeaders.U32();
    uint32_t relocationsAt = sectionHeaders.U32();
    sectionHeaders.U32();  // line numbers, which we drop
    uint32_t relocationCount = sectionHeaders.U16();
    sectionHeaders.U16();
    uint32_t characteristics = sectionHeaders.U32();
    if (!sectionHeaders.ok()) return Fail("truncated section table");

    std::string_view shortName = TrimmedField(nameField);
    if (auto offset = LongNameOffset(shortName)) {
      auto longName = names.At(*offset);
      if (!longName) return Fail("bad section name");
      section.name = *longName;
    } else {
      section.name = std::string(shortName);
    }
    section.alignment = AlignmentOf(characteristics);
    section.characteristics = characteristics & ~flags::AlignMask & ~RelocationOverflow;

    // Uninitialised data has a length but no bytes in the file, so rawAt is not looked at.
    if (section.IsUninitialized()) {
      section.size = rawSize;
    } else if (rawSize != 0) {
      if (rawAt > bytes.size() || rawSize > bytes.size() - rawAt)
        return Fail("truncated data of section " + section.name);
      std::string_view raw = bytes.substr(rawAt, rawSize);
      section.data.assign(raw.begin(), raw.end());
    }

    ByteReader relocations(bytes, relocationsAt);
    if ((characteristics & RelocationOverflow) && relocationCount == 0xFFFF) {
      // The first record's address field holds the true count, which counts that record too.
      relocationCount = relocations.U32();
      relocations.U32();
      relocations.U16();
      if (!relocations.ok() || relocationCount == 0) return Fail("truncated relocations of section " + section.name);
      --relocationCount;  // the count includes the record that holds it
    }
    // Checked before the reservation, so that a false count cannot ask for more memory than the
    // file could justify. Sections without relocations may have any position here.
    if (relocationCount &&
        (relocationsAt > bytes.size() || (bytes.size() - relocationsAt) / RelocationSize < relocationCount))
      return Fail("truncated relocations of section " + section.name);
    section.relocations.reserve(relocationCount);
    for (uint32_t r = 0; r < relocationCount; ++r) {
      Relocation relocation;
      relocation.offset = relocations.U32();
      relocation.symbol = relocations.U32();
      relocation.kind = static_cast<RelocationKind>(relocations.U16());
      section.relocations.push_back(relocation);
    }
    // After an overflow record the list starts one record later than the size check assumed, so
    // the last record may still run past the end. The reader's failed mark catches that.
    if (!relocations.ok()) return Fail("truncated relocations of section " + section.name);
    object.sections.push_back(std::move(section));
  }

  // Relocations count aux records as symbols; ours do not, so remember where each file index went.
  std::vector<uint32_t> modelIndex(symbolCount, UINT32_MAX);
  object.symbols.reserve(symbolCount);  // at most that many, aux records being counted too; checked against the size
  ByteReader symbols(bytes, symbolTable);
  for (uint32_t i = 0; i < symbolCount; ++i) {
    Symbol symbol;
    std::string_view nameField = symbols.Bytes(8);
    symbol.value = symbols.U32();
    symbol.section = static_cast<int16_t>(symbols.U16());
    symbol.type = symbols.U16();
    symbol.storage = static_cast<StorageClass>(symbols.U8());
    uint8_t auxCount = symbols.U8();
    if (!symbols.ok()) return Fail("truncated symbol table");
    // Four zero bytes mark a long name, whose table offset is in the other four; otherwise the
    // field is the name itself.
    if (Read32(nameField.data()) == 0) {
      auto longName = names.At(Read32(nameField.data() + 4));
      if (!longName) return Fail("bad symbol name");
      symbol.name = *longName;
    } else {
      symbol.name = std::string(TrimmedField(nameField));
    }
    if (symbol.section > static_cast<int>(object.sections.size()) || symbol.section < DebugSection)
      return Fail("symbol " + symbol.name + " names no section");
    // As i is below symbolCount the subtraction cannot wrap, and the auxiliary records cannot run
    // beyond the table's stated end.
    if (auxCount > symbolCount - i - 1) return Fail("truncated symbol table");
    std::string_view aux = symbols.Bytes(size_t{auxCount} * SymbolSize);
    symbol.aux.assign(aux.begin(), aux.end());
    // The slots of auxiliary records keep UINT32_MAX. If symbol 0 has one such record, file index
    // 2 becomes model index 1, and a reference to file index 1 is refused later.
    modelIndex[i] = static_cast<uint32_t>(object.symbols.size());
    i += auxCount;
    object.symbols.push_back(std::move(symbol));
  }

  // Needs a pass of its own, since the symbol that stands in may come later in the table.
  for (Symbol& symbol : object.symbols) {
    if (symbol.storage != StorageClass::WeakExternal || symbol.aux.size() < SymbolSize) continue;
    uint32_t tag = Read32(symbol.aux.data());
    if (tag >= symbolCount || modelIndex[tag] == UINT32_MAX)
      return Fail("weak external " + symbol.name + " names no symbol");
    symbol.weakDefault = modelIndex[tag];
  }

  for (Section& section : object.sections) {
    for (Relocation& relocation : section.relocations) {
      if (relocation.symbol >= symbolCount || modelIndex[relocation.symbol] == UINT32_MAX)
        return Fail("relocation in " + section.name + " names no symbol");
      relocation.symbol = modelIndex[relocation.symbol];
      // The sum is taken in 64 bits so that an offset near the 32-bit limit cannot wrap. In a
      // section of 16 bytes offset 12 passes and 13 fails.
      if (uint64_t{relocation.offset} + 4 > section.Length() && relocation.kind != RelocationKind::Absolute &&
          relocation.kind != RelocationKind::SectionIndex)
        return Fail("relocation outside section " + section.name);
    }
  }

  for (const Symbol& symbol : object.symbols) {
    if (!IsSectionDefinition(symbol, object)) continue;
    Section& section = object.sections[symbol.section - 1];
    // The first definition record with a choice settles the section, and later ones do not replace
    // it.
    if (!(section.characteristics & flags::Comdat) || section.comdat != ComdatSelection::None) continue;
    const uint8_t* aux = symbol.aux.data();
    section.associate = Read16(aux + 12);
    section.comdat = static_cast<ComdatSelection>(aux[14]);
  }
  return {std::move(object), {}};
}

std::string WriteObject(const Object& object) {
  // Room for the table's own length, filled in at the end; the first name therefore gets offset 4.
  std::string strings(4, '\0');
  // By views of the object's own names, which stay put while it is written.
  std::unordered_map<std::string_view, uint32_t> stringAt;
  stringAt.reserve(object.symbols.size());
  // Gives equal names one entry, so a long name shared by a section and a symbol is stored once.
  auto intern = [&](std::string_view text) {
    auto found = stringAt.find(text);
    if (found != stringAt.end()) return found->second;
    auto offset = static_cast<uint32_t>(strings.size());
    strings += text;
    strings.push_back('\0');
    stringAt.emplace(text, offset);
    return offset;
  };

  // Lay out the file: headers, then for each section its data and its relocations, then the symbols.
  size_t at = FileHeaderSize + SectionHeaderSize * object.sections.size();
  struct Place {
    uint32_t data = 0, relocations = 0;
  };
  std::vector<Place> places;
  for (const Section& section : object.sections) {
    Place place;
    if (!section.IsUninitialized() && !section.data.empty()) {
      place.data = static_cast<uint32_t>(at);
      at += section.data.size();
    }
    if (!section.relocations.empty()) {
      place.relocations = static_cast<uint32_t>(at);
      // A count of 0xFFFF is itself the overflow mark, so 65535 relocations already need the extra
      // record: 65536 records are laid out, the first holds 65536, and the reader takes one off.
      at += RelocationSize * (section.relocations.size() + (section.relocations.size() >= 0xFFFF ? 1 : 0));
    }
    places.push_back(place);
  }
  std::vector<uint32_t> fileIndex;
  uint32_t fileSymbols = 0;
  for (const Symbol& symbol : object.symbols) {
    // The index a symbol will have in the file: after a first symbol with two auxiliary records,
    // the second symbol gets 3.
    fileIndex.push_back(fileSymbols);
    fileSymbols += 1 + static_cast<uint32_t>(symbol.aux.size() / SymbolSize);
  }

  std::string out;
  out.reserve(at + fileSymbols * SymbolSize);
  Put16(out, object.machine);
  Put16(out, static_cast<uint16_t>(object.sections.size()));
  Put32(out, object.timestamp);
  Put32(out, object.symbols.empty() ? 0 : static_cast<uint32_t>(at));
  Put32(out, fileSymbols);
  Put16(out, 0);
  Put16(out, object.characteristics);

  for (size_t i = 0; i < object.sections.size(); ++i) {
    const Section& section = object.sections[i];
    if (section.name.size() > 8)
      PutFixed(out, "/" + std::to_string(intern(section.name)), 8);
    else
      PutFixed(out, section.name, 8);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, section.Length());
    Put32(out, places[i].data);
    Put32(out, places[i].relocations);
    Put32(out, 0);
    // The same test decides the size in the layout above and the extra record below; all three
    // must agree or later positions are wrong.
    bool overflow = section.relocations.size() >= 0xFFFF;
    Put16(out, overflow ? 0xFFFF : static_cast<uint16_t>(section.relocations.size()));
    Put16(out, 0);
    Put32(out, section.characteristics | AlignmentBits(section.alignment) | (overflow ? RelocationOverflow : 0));
  }

  for (const Section& section : object.sections) {
    // Sections are emitted in the order of the layout pass, data before relocations, because the
    // headers already hold these positions.
    if (!section.IsUninitialized()) out.append(section.data.begin(), section.data.end());
    if (section.relocations.size() >= 0xFFFF) {
      Put32(out, static_cast<uint32_t>(section.relocations.size() + 1));
      Put32(out, 0);
      Put16(out, 0);
    }
    for (const Relocation& relocation : section.relocations) {
      Put32(out, relocation.offset);
      Put32(out, relocation.symbol < fileIndex.size() ? fileIndex[relocation.symbol] : 0);
      Put16(out, static_cast<uint16_t>(relocation.kind));
    }
  }

  for (const Symbol& symbol : object.symbols) {
    if (symbol.name.size() > 8) {
      Put32(out, 0);
      Put32(out, intern(symbol.name));
    } else {
      PutFixed(out, symbol.name, 8);
    }
    Put32(out, symbol.value);
    Put16(out, static_cast<uint16_t>(symbol.section));
    Put16(out, symbol.type);
    Put8(out, static_cast<uint8_t>(symbol.storage));
    Put8(out, static_cast<uint8_t>(symbol.aux.size() / SymbolSize));
    size_t auxAt = out.size();
    // Copies whole records only, matching the count just written and the one behind fileIndex; a
    // partial record would shift the symbols that follow.
    out.append(symbol.aux.begin(), symbol.aux.begin() + symbol.aux.size() / SymbolSize * SymbolSize);
    // The copied record may hold an index from the file it was read from, and added or removed
    // symbols change the numbering, so it is replaced with the current one.
    if (symbol.weakDefault && *symbol.weakDefault < fileIndex.size() && !symbol.aux.empty())
      Write32(&out[auxAt], fileIndex[*symbol.weakDefault]);
    // A tool that makes a section's definition record may leave it blank: fill in what the section tells.
    bool blank = std::all_of(symbol.aux.begin(), symbol.aux.end(), [](uint8_t b) { return b == 0; });
    // An empty aux also counts as blank, but IsSectionDefinition demands a full record, so the
    // writes below stay within the bytes just appended.
    if (blank && IsSectionDefinition(symbol, object)) {
      const Section& section = object.sections[symbol.section - 1];
      Write32(&out[auxAt], section.Length());
      // The field has 16 bits, so larger counts are held at 0xFFFF.
      Write16(&out[auxAt + 4], static_cast<uint16_t>(std::min<size_t>(section.relocations.size(), 0xFFFF)));
      if (section.characteristics & flags::Comdat) {
        Write16(&out[auxAt + 12], static_cast<uint16_t>(section.associate));
        out[auxAt + 14] = static_cast<char>(section.comdat);
      }
    }
  }
  // Done last because writing section headers and symbols still adds names. The length counts its
  // own four bytes, so a table without names says 4, the least that ReadObject accepts.
  Write32(strings.data(), static_cast<uint32_t>(strings.size()));
  out += strings;
  return out;
}

}  // namespace object
