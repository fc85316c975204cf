// The export table of a DLL, as a module of its own, and the import library that goes with it.
//
// A module definition names the source's functions, while the code defines "_Name@8": each name is matched to
// "name", "_name" or "_name@N", also in its canonical suffix spelling, and exported undecorated; a suffixed name
// is exported in both spellings. Names are exact otherwise: "%_StartLibrary_P" is found by GetProcAddress.

#include <algorithm>
#include <map>

#include "base/path.h"
#include "buildtools/linker/module_definition.h"
#include "buildtools/linker/session.h"
#include "buildtools/object/bytes.h"

namespace linker {

namespace {

struct TableEntry {
  std::string name;
  std::string symbol;     // the definition's name, or empty for a forwarder
  std::string forwarder;  // "DLL.name"
  std::optional<uint16_t> ordinal;
  bool noName = false;
  bool data = false;
};

// The defined symbol for a name: exact, with a leading "_", or with "_" and "@N", whose set is made once.
class Matcher {
 public:
  explicit Matcher(const Session& session) : session_(session) {
    for (NameId id = 0; id < session.names.size(); ++id) {
      if (session.definitions.Count(id) == 0) continue;
      std::string_view name = session.names.Text(id);
      std::string_view plain = Undecorated(name);
      if (plain.empty() || name[0] != '_' || name.find('@') == std::string_view::npos) continue;
      auto [it, isNew] = decorated_.emplace(plain, name);
      if (!isNew && name < it->second) it->second = name;  // the same answer whichever came first
    }
  }

  std::optional<std::string> Find(const std::string& name) const {
    for (const std::string& spelling : {name, CanonicalSuffixName(name)}) {
      for (const std::string& candidate : {spelling, "_" + spelling})
        if (session_.DefinedAsSpelled(candidate)) return candidate;
      if (auto it = decorated_.find(spelling); it != decorated_.end()) return it->second;
    }
    return std::nullopt;
  }

 private:
  const Session& session_;
  std::map<std::string, std::string, std::less<>> decorated_;
};

// The symbol by which other modules call an export: the definition's own name when it spells the export's,
// decorated or not, and otherwise the export's name.
std::string ImportSymbol(const std::string& name, const std::string& symbol) {
  for (auto type : {object::ImportNameType::Name, object::ImportNameType::NoPrefix, object::ImportNameType::Undecorate})
    if (!symbol.empty() && object::ImportName(symbol, type) == name) return symbol;
  return name;
}

}  // namespace

void BuildExports(Session& session, const std::vector<std::string>& names, const std::vector<DefinedExport>& defined) {
  std::vector<DefinedExport> requests = defined;
  for (const std::string& name : names) {
    // NAME=INTERNAL exports a symbol under another name, as a module-definition line does.
    const size_t equals = name.find('=');
    if (equals == std::string::npos) {
      requests.push_back({name});
    } else {
      requests.push_back({name.substr(0, equals), name.substr(equals + 1)});
    }
  }
  if (requests.empty()) return;

  Matcher matcher(session);
  std::map<std::string, TableEntry> byName;
  for (const DefinedExport& request : requests) {
    if (request.name.empty()) continue;
    TableEntry entry{request.name, {}, {}, request.ordinal, request.noName, request.data};
    const std::string& target = request.internal.empty() ? request.name : request.internal;
    if (auto symbol = matcher.Find(target)) {
      entry.symbol = *symbol;
    } else if (!request.internal.empty() && request.internal.find('.') != std::string::npos) {
      entry.forwarder = request.internal;
    } else {
      session.errors.push_back(session.options.output + ": the exported name " + request.name + " is not defined");
      continue;
    }
    std::string canonical = CanonicalSuffixName(request.name);
    byName.emplace(request.name, entry);
    if (canonical != request.name) {
      entry.name = canonical;
      byName.emplace(canonical, entry);
    }
  }
  if (byName.empty()) return;

  // Ordinals given stay; the others take the free numbers from 1 up, in name order.
  std::vector<TableEntry> entries;
  entries.reserve(byName.size());
  for (auto& [name, entry] : byName) entries.push_back(std::move(entry));
  std::vector<bool> taken(0x10000, false);
  for (const TableEntry& entry : entries)
    if (entry.ordinal) taken[*entry.ordinal] = true;
  uint32_t next = 1;
  for (TableEntry& entry : entries) {
    if (entry.ordinal) continue;
    while (next < 0xFFFF && taken[next]) ++next;
    entry.ordinal = static_cast<uint16_t>(next);
    taken[next] = true;
  }
  uint32_t first = 0xFFFF, last = 0;
  for (const TableEntry& entry : entries) {
    first = std::min<uint32_t>(first, *entry.ordinal);
    last = std::max<uint32_t>(last, *entry.ordinal);
  }
  std::vector<const TableEntry*> named;
  for (const TableEntry& entry : entries)
    if (!entry.noName) named.push_back(&entry);

  std::string dllName(base::FileNameOf(session.options.output));
  uint32_t functionCount = last - first + 1;
  uint32_t functionsAt = 40;
  uint32_t namesAt = functionsAt + functionCount * 4;
  uint32_t ordinalsAt = namesAt + static_cast<uint32_t>(named.size()) * 4;
  uint32_t stringsAt = ordinalsAt + static_cast<uint32_t>(named.size()) * 2;

  object::Object coff;
  object::Section table{.name = ".edata", .characteristics = object::flags::ConstantData, .alignment = 4};
  std::vector<uint8_t>& data = table.data;
  data.assign(stringsAt, 0);
  coff.symbols.push_back({".edata", 0, 1, 0, object::StorageClass::Static});
  auto addString = [&](const std::string& text) {
    auto at = static_cast<uint32_t>(data.size());
    data.insert(data.end(), text.begin(), text.end());
    data.push_back(0);
    return at;
  };
  auto relocate = [&](uint32_t at, uint32_t value, uint32_t symbol = 0) {
    object::Write32(&data[at], value);
    table.relocations.push_back({at, symbol, object::RelocationKind::ImageRelative32});
  };

  relocate(12, addString(dllName));
  object::Write32(&data[16], first);
  object::Write32(&data[20], functionCount);
  object::Write32(&data[24], static_cast<uint32_t>(named.size()));
  relocate(28, functionsAt);
  relocate(32, namesAt);
  relocate(36, ordinalsAt);

  std::map<std::string, uint32_t> symbolIndex;
  for (const TableEntry& entry : entries) {
    uint32_t at = functionsAt + (*entry.ordinal - first) * 4;
    if (!entry.forwarder.empty()) {
      relocate(at, addString(entry.forwarder));
      continue;
    }
    auto [it, isNew] = symbolIndex.emplace(entry.symbol, static_cast<uint32_t>(coff.symbols.size()));
    if (isNew) coff.symbols.push_back({entry.symbol, 0, object::Undefined});
    relocate(at, 0, it->second);
  }
  for (size_t i = 0; i < named.size(); ++i) {
    relocate(namesAt + static_cast<uint32_t>(i) * 4, addString(named[i]->name));
    uint16_t slot = static_cast<uint16_t>(*named[i]->ordinal - first);
    data[ordinalsAt + i * 2] = static_cast<uint8_t>(slot);
    data[ordinalsAt + i * 2 + 1] = static_cast<uint8_t>(slot >> 8);
  }
  uint32_t size = static_cast<uint32_t>(data.size());
  coff.sections.push_back(std::move(table));
  uint32_t module = session.AddModule({"export table", -1, std::move(coff), {}});
  session.exportTable = DirectoryPiece{module, 0, size};

  // The hint is the entry's place among the names, where the loader looks first.
  for (size_t hint = 0; hint < named.size(); ++hint) {
    const TableEntry& entry = *named[hint];
    if (!entry.forwarder.empty()) continue;
    object::ImportEntry import{ImportSymbol(entry.name, entry.symbol), dllName, entry.name, static_cast<uint16_t>(hint),
                               entry.data ? object::ImportKind::Data : object::ImportKind::Code};
    session.importLibrary.push_back(std::move(import));
  }
}

}  // namespace linker
