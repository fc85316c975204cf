// Which definition each name refers to, and which archive members and imports the link needs for that.
//
// Names bind in this order: a module's own definition; the single definition elsewhere, or the one in the
// referrer's own archive when several modules define the name; an archive member, pulled on demand until nothing
// changes; and last an import, so that an object's definition always beats one. Each lookup tries the name as it
// stands and then undecorated, since code calls "_Foo@8" where a DLL exports "Foo" (or "Foo@8").

#include <algorithm>
#include <array>
#include <set>

#include "base/ascii.h"
#include "buildtools/linker/session.h"

namespace linker {

namespace {

bool IsShared(const Session& session, Definition d) {
  const object::Symbol& symbol = session.SymbolOf(d);
  return symbol.section > 0 && session.modules[d.module].coff.sections[symbol.section - 1].name == SharedExternals;
}

// The spellings a name is looked up by: as it stands, undecorated, and for "_Foo@8" also "Foo@8", as DLLs built by
// GNU tools export a stdcall function. A spelling is empty when it would not differ.
std::array<std::string_view, 3> Candidates(std::string_view name) {
  const std::string_view plain = Undecorated(name);
  const bool stdcall = name.starts_with('_') && plain.size() + 1 < name.size();
  return {name, plain, stdcall ? name.substr(1) : std::string_view()};
}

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
  for (Definition common : session.commons)
    if (!session.DefinedName(session.modules[common.module].names[common.symbol])) {
      const object::Symbol& symbol = session.SymbolOf(common);
      sizes[symbol.name] = std::max(sizes[symbol.name], symbol.value);
    }
  if (sizes.empty()) return;
  object::Object coff;
  object::Section bss{.name = ".bss", .characteristics = object::flags::ZeroedData, .alignment = 16};
  for (const auto& [name, size] : sizes) {
    uint32_t alignment = size >= 16 ? 16 : size >= 8 ? 8 : size >= 4 ? 4 : 1;
    bss.size = (bss.size + alignment - 1) / alignment * alignment;
    coff.symbols.push_back({name, bss.size, 1});
    bss.size += size;
  }
  coff.sections.push_back(std::move(bss));
  session.AddModule({"common blocks", -1, std::move(coff), {}});
}

}  // namespace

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
  size_t taken = 0;
  for (;;) {
    for (; taken < session.references.size(); ++taken)
      if (NameId name = session.references[taken]; firstSight(name)) open.push_back(name);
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
