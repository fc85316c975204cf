// The import table as one module of the link, with a thunk for each function that code calls directly.

#include <iterator>
#include <map>
#include <tuple>

#include "base/ascii.h"
#include "buildtools/linker/session.h"
#include "buildtools/object/bytes.h"

namespace linker {

// The import table as one module: descriptors, lookup table, address table, hints and names, DLL names, all in
// one section; and a section of thunks, "jmp [slot]", through which code calls an import directly.
void BuildImports(Session& session, const std::vector<ImportUse>& uses) {
  if (uses.empty()) return;
  struct Dll {
    std::string name;
    std::vector<const object::ImportEntry*> entries;
  };
  // DLLs in the order first used, their names compared without regard to case; in each, one entry per function,
  // known by its name or, for one without, its ordinal.
  std::vector<Dll> dlls;
  std::map<std::string, size_t> dllNumbers;
  std::map<std::tuple<size_t, std::string, uint16_t>, size_t> entryNumbers;
  std::vector<std::pair<size_t, size_t>> slotOfUse;  // (dll, entry) for each use
  for (const ImportUse& use : uses) {
    auto [dll, newDll] = dllNumbers.emplace(base::ToLower(use.entry.dll), dlls.size());
    if (newDll) dlls.push_back({use.entry.dll, {}});
    std::vector<const object::ImportEntry*>& entries = dlls[dll->second].entries;
    const uint16_t ordinal = use.entry.name.empty() ? use.entry.hintOrOrdinal : 0;
    auto [entry, newEntry] = entryNumbers.emplace(std::tuple(dll->second, use.entry.name, ordinal), entries.size());
    if (newEntry) entries.push_back(&use.entry);
    slotOfUse.emplace_back(dll->second, entry->second);
  }

  uint32_t descriptors = static_cast<uint32_t>((dlls.size() + 1) * 20);
  uint32_t lookupAt = descriptors;
  uint32_t slotCount = 0;
  for (const Dll& dll : dlls) slotCount += static_cast<uint32_t>(dll.entries.size() + 1);
  uint32_t addressesAt = lookupAt + slotCount * 4;
  uint32_t namesAt = addressesAt + slotCount * 4;

  object::Object coff;
  object::Section table{.name = ".idata", .characteristics = object::flags::WritableData, .alignment = 4};
  object::Section thunks{.name = ".text", .characteristics = object::flags::CodeSection, .alignment = 16};
  coff.symbols.push_back({".idata", 0, 1, 0, object::StorageClass::Static});
  coff.symbols.push_back({".text", 0, 2, 0, object::StorageClass::Static});

  std::string strings;
  std::vector<std::vector<uint32_t>> slotAt(dlls.size());
  std::vector<uint32_t> hintAt;
  uint32_t slot = 0;
  std::vector<uint8_t>& data = table.data;
  data.assign(namesAt, 0);
  auto relocate = [&](uint32_t at, uint32_t target) {
    object::Write32(&data[at], target);
    table.relocations.push_back({at, 0, object::RelocationKind::ImageRelative32});
  };
  for (size_t d = 0; d < dlls.size(); ++d) {
    uint32_t first = slot;
    for (const object::ImportEntry* entry : dlls[d].entries) {
      slotAt[d].push_back(addressesAt + slot * 4);
      if (entry->name.empty()) {
        object::Write32(&data[lookupAt + slot * 4], 0x80000000u | entry->hintOrOrdinal);
        object::Write32(&data[addressesAt + slot * 4], 0x80000000u | entry->hintOrOrdinal);
      } else {
        uint32_t at = namesAt + static_cast<uint32_t>(strings.size());
        strings.push_back(static_cast<char>(entry->hintOrOrdinal));
        strings.push_back(static_cast<char>(entry->hintOrOrdinal >> 8));
        strings += entry->name;
        strings.push_back('\0');
        if (strings.size() & 1) strings.push_back('\0');
        relocate(lookupAt + slot * 4, at);
        relocate(addressesAt + slot * 4, at);
      }
      ++slot;
    }
    ++slot;  // the zero that ends this DLL's list
    uint32_t descriptor = static_cast<uint32_t>(d * 20);
    relocate(descriptor, lookupAt + first * 4);
    relocate(descriptor + 12, namesAt + static_cast<uint32_t>(strings.size()));
    relocate(descriptor + 16, addressesAt + first * 4);
    strings += dlls[d].name;
    strings.push_back('\0');
    if (strings.size() & 1) strings.push_back('\0');
  }
  data.insert(data.end(), strings.begin(), strings.end());

  std::map<uint32_t, uint32_t> thunkOfSlot;
  for (size_t u = 0; u < uses.size(); ++u) {
    uint32_t at = slotAt[slotOfUse[u].first][slotOfUse[u].second];
    if (uses[u].slot) {
      coff.symbols.push_back({uses[u].reference, at, 1});
      continue;
    }
    auto [thunk, isNew] = thunkOfSlot.emplace(at, static_cast<uint32_t>(thunks.data.size()));
    if (isNew) {
      static constexpr uint8_t jumpThroughSlot[] = {0xFF, 0x25, 0, 0, 0, 0, 0xCC, 0xCC};
      thunks.data.insert(thunks.data.end(), std::begin(jumpThroughSlot), std::end(jumpThroughSlot));
      object::Write32(&thunks.data[thunk->second + 2], at);
      thunks.relocations.push_back({thunk->second + 2, 0, object::RelocationKind::Absolute32});
    }
    coff.symbols.push_back({uses[u].reference, thunk->second, 2, 0x20});
  }
  coff.sections.push_back(std::move(table));
  coff.sections.push_back(std::move(thunks));
  // The thunks' relocations name the table's section symbol, which holds the slot's offset as its addend.
  uint32_t module = session.AddModule({"import table", -1, std::move(coff), {}});
  session.importTable = DirectoryPiece{module, 0, descriptors};
  session.importAddresses = DirectoryPiece{module, addressesAt, slotCount * 4};
}

}  // namespace linker
