// Which definition each name refers to, and which archive members and imports the link needs for that.
//
// Names bind in this order: a module's own definition; the single definition elsewhere, or the one in the
// referrer's own archive when several modules define the name; an archive member, pulled on demand until nothing
// changes; and last an import, so that an object's definition always beats one. Each lookup tries the name as it
// stands and then undecorated, since code calls "_Foo@8" where a DLL exports "Foo".

#include <algorithm>
#include <array>
#include <set>

#include "base/ascii.h"
#include "buildtools/linker/session.h"

namespace linker {

namespace {

// Every module that declares an EXTERNAL variable defines it here, and all of them mean the same variable.
constexpr std::string_view SharedExternals = "globals$externals";

bool IsShared(const Session& session, Definition d) {
  const object::Symbol& symbol = session.SymbolOf(d);
  return symbol.section > 0 && session.modules[d.module].coff.sections[symbol.section - 1].name == SharedExternals;
}

bool IsNeverLinked(const object::Section& section) {
  return (section.characteristics & (object::flags::LinkRemove | object::flags::LinkInfo)) ||
         section.name.starts_with(".debug") || section.name.starts_with(".stab") || section.name == ".drectve" ||
         section.name.starts_with(".idata$") || section.name == ".reloc";
}

// The exports that a directive section asks for: words "-export:name" or "-export:name,data", quotes optional.
void ReadDirectives(const object::Section& section, std::vector<std::string>& exports) {
  std::string_view text(reinterpret_cast<const char*>(section.data.data()), section.data.size());
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of(std::string_view(" \t\r\n\0", 5), at);  // the section is padded with zeros
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(at, end - at);
    at = end + 1;
    if (word.size() < 8 || !base::StartsWithIgnoringCase(word.substr(1), "export:")) continue;
    if (word[0] != '-' && word[0] != '/') continue;
    std::string name(word.substr(8));
    std::erase(name, '"');
    name = name.substr(0, name.find(','));
    if (!name.empty()) exports.push_back(std::move(name));
  }
}

// The symbol that names a COMDAT section: the first of that section other than the section's own.
std::string ComdatKey(const object::Object& coff, size_t section) {
  for (const object::Symbol& symbol : coff.symbols)
    if (symbol.section == static_cast<int16_t>(section + 1) && symbol.name != coff.sections[section].name)
      return symbol.name;
  return coff.sections[section].name;
}

// The spellings a name is looked up by: as it stands, then undecorated. The second is empty when it would not differ.
std::array<std::string_view, 2> Candidates(std::string_view name) { return {name, Undecorated(name)}; }

// The first member of the archive that defines the name, by member order. Import pieces are left to imports.
std::optional<size_t> ObjectMemberFor(const Session& session, const Library& library, std::string_view name) {
  std::optional<NameId> id = session.names.Find(name);
  if (!id) return std::nullopt;
  for (const auto& [symbol, member] : library.MembersFor(*id)) {
    if (library.pulled[member] || library.objectImports.contains(member)) continue;
    if (object::ReadShortImport(library.archive.Data(library.archive.members[member]))) continue;
    return member;
  }
  return std::nullopt;
}

bool PullFor(Session& session, std::string_view name) {
  for (size_t l = 0; l < session.libraries.size(); ++l) {
    Library& library = session.libraries[l];
    for (std::string_view candidate : Candidates(name)) {
      if (candidate.empty()) continue;
      std::optional<size_t> member = ObjectMemberFor(session, library, candidate);
      if (!member) continue;
      library.pulled[*member] = true;
      const object::ArchiveMember& entry = library.archive.members[*member];
      object::ReadResult read = object::ReadObject(library.archive.Data(entry));
      if (!read.object) {
        session.errors.push_back(library.path + ", member " + entry.name + ": " + read.error);
        return false;
      }
      session.AddModule({library.path + ", member " + entry.name, static_cast<int>(l), std::move(*read.object), {}});
      return true;
    }
  }
  return false;
}

std::optional<object::ImportEntry> ImportFor(const Session& session, std::string_view name) {
  for (const Library& library : session.libraries) {
    for (std::string_view candidate : Candidates(name)) {
      if (candidate.empty()) continue;
      for (const std::string& key : {std::string(candidate), base::Concat("__imp_", candidate)}) {
        std::optional<NameId> id = session.names.Find(key);
        if (!id || library.MembersFor(*id).empty()) continue;
        size_t first = library.MembersFor(*id).front().second;
        if (auto found = library.objectImports.find(first); found != library.objectImports.end()) {
          if (found->second) return found->second;
          continue;
        }
        if (auto entry = object::ReadShortImport(library.archive.Data(library.archive.members[first]))) return entry;
      }
    }
  }
  for (const DllInput& dll : session.dlls) {
    for (std::string_view candidate : Candidates(name)) {
      if (candidate.empty()) continue;
      auto found = dll.byName.find(std::string(candidate));
      if (found == dll.byName.end()) continue;
      object::ImportEntry entry;
      entry.symbol = candidate;
      entry.dll = dll.dll;
      entry.name = found->second.name;
      return entry;
    }
  }
  return std::nullopt;
}

// A common block that nothing defines becomes zeroed data of the largest size declared.
void AllocateCommons(Session& session) {
  std::map<std::string, uint32_t> sizes;
  for (const Module& module : session.modules)
    for (size_t i = 0; i < module.coff.symbols.size(); ++i)
      if (const object::Symbol& symbol = module.coff.symbols[i];
          symbol.IsCommon() && !session.DefinedName(module.names[i]))
        sizes[symbol.name] = std::max(sizes[symbol.name], symbol.value);
  if (sizes.empty()) return;
  object::Object coff;
  object::Section bss;
  bss.name = ".bss";
  bss.characteristics = object::flags::UninitializedData | object::flags::Read | object::flags::Write;
  bss.alignment = 16;
  for (const auto& [name, size] : sizes) {
    uint32_t alignment = size >= 16 ? 16 : size >= 8 ? 8 : size >= 4 ? 4 : 1;
    bss.size = (bss.size + alignment - 1) / alignment * alignment;
    coff.symbols.push_back({name, bss.size, 1});
    bss.size += size;
  }
  coff.sections.push_back(std::move(bss));
  session.AddModule({"common blocks", -1, std::move(coff), {}});
}

struct ImportUse {
  object::ImportEntry entry;
  std::string reference;
  bool slot;  // the reference is to the address slot, "__imp_" + symbol
};

void WriteU32(std::vector<uint8_t>& data, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) data[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The import table as one module: descriptors, lookup table, address table, hints and names, DLL names, all in
// one section; and a section of thunks, "jmp [slot]", through which code calls an import directly.
void BuildImports(Session& session, const std::vector<ImportUse>& uses) {
  if (uses.empty()) return;
  struct Dll {
    std::string name;
    std::vector<const object::ImportEntry*> entries;
  };
  std::vector<Dll> dlls;
  std::vector<std::pair<size_t, size_t>> slotOfUse;  // (dll, entry) for each use
  for (const ImportUse& use : uses) {
    auto dll = std::find_if(dlls.begin(), dlls.end(),
                            [&](const Dll& d) { return base::EqualsIgnoringCase(d.name, use.entry.dll); });
    if (dll == dlls.end()) dll = dlls.insert(dlls.end(), {use.entry.dll, {}});
    auto same = [&](const object::ImportEntry* e) {
      return e->name == use.entry.name && (!e->name.empty() || e->hintOrOrdinal == use.entry.hintOrOrdinal);
    };
    auto entry = std::find_if(dll->entries.begin(), dll->entries.end(), same);
    if (entry == dll->entries.end()) entry = dll->entries.insert(dll->entries.end(), &use.entry);
    slotOfUse.emplace_back(dll - dlls.begin(), entry - dll->entries.begin());
  }

  uint32_t descriptors = static_cast<uint32_t>((dlls.size() + 1) * 20);
  uint32_t lookupAt = descriptors;
  uint32_t slotCount = 0;
  for (const Dll& dll : dlls) slotCount += static_cast<uint32_t>(dll.entries.size() + 1);
  uint32_t addressesAt = lookupAt + slotCount * 4;
  uint32_t namesAt = addressesAt + slotCount * 4;

  object::Object coff;
  object::Section table;
  table.name = ".idata";
  table.characteristics = object::flags::InitializedData | object::flags::Read | object::flags::Write;
  table.alignment = 4;
  object::Section thunks;
  thunks.name = ".text";
  thunks.characteristics = object::flags::Code | object::flags::Execute | object::flags::Read;
  thunks.alignment = 16;
  coff.symbols.push_back({".idata", 0, 1, 0, object::StorageClass::Static});
  coff.symbols.push_back({".text", 0, 2, 0, object::StorageClass::Static});

  std::string strings;
  std::vector<std::vector<uint32_t>> slotAt(dlls.size());
  std::vector<uint32_t> hintAt;
  uint32_t slot = 0;
  std::vector<uint8_t>& data = table.data;
  data.assign(namesAt, 0);
  auto relocate = [&](uint32_t at, uint32_t target) {
    WriteU32(data, at, target);
    table.relocations.push_back({at, 0, object::RelocationKind::ImageRelative32});
  };
  for (size_t d = 0; d < dlls.size(); ++d) {
    uint32_t first = slot;
    for (const object::ImportEntry* entry : dlls[d].entries) {
      slotAt[d].push_back(addressesAt + slot * 4);
      if (entry->name.empty()) {
        WriteU32(data, lookupAt + slot * 4, 0x80000000u | entry->hintOrOrdinal);
        WriteU32(data, addressesAt + slot * 4, 0x80000000u | entry->hintOrOrdinal);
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
      WriteU32(thunks.data, thunk->second + 2, at);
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

}  // namespace

std::string_view Undecorated(std::string_view name) {
  std::string_view plain = name;
  if (plain.starts_with('_')) plain.remove_prefix(1);
  size_t at = plain.rfind('@');
  if (at != std::string_view::npos && at + 1 < plain.size() &&
      std::all_of(plain.begin() + at + 1, plain.end(), base::IsDigit))
    plain = plain.substr(0, at);
  if (plain.size() == name.size()) return {};
  return plain;
}

std::span<const std::pair<NameId, size_t>> Library::MembersFor(NameId name) const {
  auto [begin, end] = std::equal_range(index.begin(), index.end(), std::pair<NameId, size_t>{name, 0},
                                       [](const auto& a, const auto& b) { return a.first < b.first; });
  return {begin, end};
}

uint32_t Session::AddModule(Module module) {
  auto index = static_cast<uint32_t>(modules.size());
  const object::Object& coff = module.coff;
  module.discarded.assign(coff.sections.size(), false);
  for (size_t s = 0; s < coff.sections.size(); ++s) {
    const object::Section& section = coff.sections[s];
    if (IsNeverLinked(section)) module.discarded[s] = true;
    if (section.name == ".drectve") ReadDirectives(section, directiveExports);
    if (!(section.characteristics & object::flags::Comdat) || section.comdat == object::ComdatSelection::Associative)
      continue;
    if (!comdats.emplace(ComdatKey(coff, s), index).second) module.discarded[s] = true;
  }
  for (size_t s = 0; s < coff.sections.size(); ++s) {
    const object::Section& section = coff.sections[s];
    if (section.comdat == object::ComdatSelection::Associative && section.associate > 0 &&
        section.associate <= coff.sections.size() && module.discarded[section.associate - 1])
      module.discarded[s] = true;
  }
  std::vector<std::string_view> symbolNames;
  symbolNames.reserve(coff.symbols.size());
  for (const object::Symbol& symbol : coff.symbols) symbolNames.emplace_back(symbol.name);
  module.names = names.InternAll(symbolNames);
  definitions.Reserve(names.size());
  for (size_t i = 0; i < coff.symbols.size(); ++i) {
    const object::Symbol& symbol = coff.symbols[i];
    if (symbol.storage != object::StorageClass::External) continue;
    bool inSection = symbol.section > 0 && !module.discarded[symbol.section - 1];
    if (inSection || symbol.section == object::AbsoluteSection)
      definitions.Add(module.names[i], {index, static_cast<uint32_t>(i)});
  }
  modules.push_back(std::move(module));
  return index;
}

std::optional<NameId> Session::DefinedName(NameId name) const {
  if (definitions.Count(name) > 0) return name;
  std::string_view plain = Undecorated(names.Text(name));
  if (plain.empty()) return std::nullopt;
  std::optional<NameId> found = names.Find(plain);
  if (!found || definitions.Count(*found) == 0) return std::nullopt;
  return found;
}

std::optional<NameId> Session::DefinedName(std::string_view name) const {
  if (std::optional<NameId> id = names.Find(name)) return DefinedName(*id);
  std::string_view plain = Undecorated(name);
  if (plain.empty()) return std::nullopt;
  std::optional<NameId> found = names.Find(plain);
  if (!found || definitions.Count(*found) == 0) return std::nullopt;
  return found;
}

Binding FindDefinition(Session& session, uint32_t fromModule, std::string_view name) {
  std::optional<NameId> id = session.DefinedName(name);
  if (!id) return std::nullopt;
  const Definition first = session.definitions.First(*id);
  if (session.definitions.Count(*id) == 1 || IsShared(session, first)) return first;

  const std::vector<Definition> all = session.definitions.All(*id);
  int library = fromModule < session.modules.size() ? session.modules[fromModule].library : -1;
  std::vector<Definition> own;
  if (library >= 0)
    for (Definition d : all)
      if (session.modules[d.module].library == library) own.push_back(d);
  if (own.size() == 1) return own.front();

  static constexpr size_t MaximumReported = 2;
  std::string where;
  for (size_t i = 0; i < all.size() && i < MaximumReported; ++i)
    where += (i ? " and " : "") + session.modules[all[i].module].origin;
  std::string referrer = fromModule < session.modules.size() ? session.modules[fromModule].origin : "the link";
  std::string message =
      base::Concat("symbol ", name, " is defined in both ", where, ", and ", referrer, " refers to it");
  if (std::find(session.errors.begin(), session.errors.end(), message) == session.errors.end())
    session.errors.push_back(std::move(message));
  return first;
}

namespace {

Binding BindOnce(Session& session, uint32_t module, uint32_t symbolIndex) {
  const Module& owner = session.modules[module];
  if (symbolIndex >= owner.coff.symbols.size()) return std::nullopt;
  const object::Symbol& symbol = owner.coff.symbols[symbolIndex];
  if (symbol.section == object::AbsoluteSection) return Definition{module, symbolIndex};
  if (symbol.section > 0 && !owner.discarded[symbol.section - 1]) {
    Definition self{module, symbolIndex};
    // A weak external is no definition of its name, which then may have none to share.
    if (NameId name = owner.names[symbolIndex]; symbol.IsExternal() && IsShared(session, self))
      return session.definitions.Count(name) > 0 ? session.definitions.First(name) : self;
    return self;
  }
  if (!symbol.IsExternal()) return std::nullopt;
  return FindDefinition(session, module, symbol.name);
}

}  // namespace

Binding Bind(Session& session, uint32_t module, uint32_t symbolIndex) {
  // A weak external's stand-in may be weak in turn; a damaged object could make that a loop.
  static constexpr int MaximumStandIns = 8;
  for (int standIns = 0; standIns < MaximumStandIns; ++standIns) {
    const std::vector<object::Symbol>& symbols = session.modules[module].coff.symbols;
    if (symbolIndex >= symbols.size()) return std::nullopt;
    const object::Symbol& symbol = symbols[symbolIndex];
    Binding found = BindOnce(session, module, symbolIndex);
    if (found || !symbol.IsExternal() || symbol.section != object::Undefined || !symbol.weakDefault) return found;
    symbolIndex = *symbol.weakDefault;
  }
  return std::nullopt;
}

void ResolveSymbols(Session& session, const std::vector<std::string>& roots) {
  std::vector<NameId> open;
  std::vector<bool> seen;  // by name id
  auto firstSight = [&](NameId name) {
    if (name >= seen.size()) seen.resize(session.names.size(), false);
    if (seen[name]) return false;
    seen[name] = true;
    return true;
  };
  std::set<NameId> rootNames;
  for (const std::string& root : roots) {
    NameId name = session.names.Intern(root);
    rootNames.insert(name);
    if (firstSight(name)) open.push_back(name);
  }
  size_t scanned = 0;
  for (;;) {
    for (; scanned < session.modules.size(); ++scanned) {
      const Module& module = session.modules[scanned];
      for (size_t i = 0; i < module.coff.symbols.size(); ++i) {
        const object::Symbol& symbol = module.coff.symbols[i];
        if (!symbol.IsExternal()) continue;
        bool defined =
            symbol.section == object::AbsoluteSection || (symbol.section > 0 && !module.discarded[symbol.section - 1]);
        if (!defined && symbol.section != object::DebugSection && firstSight(module.names[i]))
          open.push_back(module.names[i]);
      }
    }
    std::vector<NameId> still;
    bool pulled = false;
    for (NameId name : open) {
      if (session.DefinedName(name)) continue;
      if (PullFor(session, session.names.Text(name))) {
        pulled = true;
        continue;
      }
      still.push_back(name);
    }
    open = std::move(still);
    if (!pulled) break;
  }

  AllocateCommons(session);
  std::vector<ImportUse> uses;
  for (NameId id : open) {
    if (session.DefinedName(id) || rootNames.contains(id)) continue;
    std::string name(session.names.Text(id));
    bool slot = name.starts_with("__imp_");
    std::string target = slot ? name.substr(6) : name;
    std::optional<object::ImportEntry> entry = ImportFor(session, target);
    if (!entry) continue;  // reported as undefined where it is used, unless a weak default stands in
    if (!slot && entry->kind != object::ImportKind::Code) {
      session.errors.push_back(
          base::Concat(name, " is data in ", entry->dll, " and can be reached only through __imp_", name));
      continue;
    }
    uses.push_back({std::move(*entry), name, slot});
  }
  BuildImports(session, uses);
}

}  // namespace linker
