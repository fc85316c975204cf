// The session's tables: each module's names and definitions as it joins, and the lookups by name over them.

#include "buildtools/linker/session.h"

#include <algorithm>

#include "base/ascii.h"

namespace linker {

namespace {

bool IsNeverLinked(const object::Section& section) {
  // The debug, stab and idata names match by prefix, so ".debug$S" is covered, while a plain
  // ".idata" is not.
  return (section.characteristics & (object::flags::LinkRemove | object::flags::LinkInfo)) ||
         section.name.starts_with(".debug") || section.name.starts_with(".stab") || section.name == ".drectve" ||
         section.name.starts_with(".idata$") || section.name == ".reloc";
}

// The exports that a directive section asks for: words "-export:name" or "-export:name,data", quotes optional.
void ReadDirectives(const object::Section& section, std::vector<std::string>& exports) {
  std::string_view text(reinterpret_cast<const char*>(section.data.data()), section.data.size());
  size_t at = 0;
  while (at < text.size()) {
    // The length 5 is given because the set contains a zero byte, at which a view made from the
    // bare literal would end.
    size_t end = text.find_first_of(std::string_view(" \t\r\n\0", 5), at);  // the section is padded with zeros
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(at, end - at);
    at = end + 1;
    // The size test must come first: two separators in a row give an empty word, on which
    // substr(1) would throw.
    if (word.size() < 8 || !base::StartsWithIgnoringCase(word.substr(1), "export:")) continue;
    if (word[0] != '-' && word[0] != '/') continue;
    std::string name(word.substr(8));
    std::erase(name, '"');
    // Quotes are gone by now, so -export:"Foo",data leaves Foo.
    name = name.substr(0, name.find(','));
    if (!name.empty()) exports.push_back(std::move(name));
  }
}

// The name that stands for each section when it is COMDAT: the first symbol in it other than the section's own,
// or else the section's name. One pass over the symbols serves every section of a compiler's many.
std::vector<const std::string*> ComdatKeys(const object::Object& coff) {
  // The keys point into the object's own strings, so they hold only while it is neither changed
  // nor moved.
  std::vector<const std::string*> keys(coff.sections.size(), nullptr);
  for (const object::Symbol& symbol : coff.symbols) {
    if (symbol.section <= 0) continue;
    const auto s = static_cast<size_t>(symbol.section - 1);
    if (!keys[s] && symbol.name != coff.sections[s].name) keys[s] = &symbol.name;
  }
  for (size_t s = 0; s < keys.size(); ++s)
    if (!keys[s]) keys[s] = &coff.sections[s].name;
  return keys;
}

}  // namespace

// Strips one leading underscore and a final "@" with digits: "_Foo@8" gives "Foo", "_main" gives
// "main". Empty means there was nothing to strip, as for "Foo" or "Foo@". The result views the
// argument's characters and lives no longer than they do.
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
  // Needs the index sorted by name id. The comparison ignores the member, so the 0 is only a
  // filler, and an unknown name gives an empty span.
  auto [begin, end] = std::equal_range(index.begin(), index.end(), std::pair<NameId, size_t>{name, 0},
                                       [](const auto& a, const auto& b) { return a.first < b.first; });
  return {begin, end};
}

uint32_t Session::AddModule(Module module) {
  auto index = static_cast<uint32_t>(modules.size());
  const object::Object& coff = module.coff;
  module.discarded.assign(coff.sections.size(), false);
  const std::vector<const std::string*> comdatKeys = ComdatKeys(coff);
  for (size_t s = 0; s < coff.sections.size(); ++s) {
    const object::Section& section = coff.sections[s];
    if (IsNeverLinked(section)) module.discarded[s] = true;
    if (section.name == ".drectve") ReadDirectives(section, directiveExports);
    if (!(section.characteristics & object::flags::Comdat) || section.comdat == object::ComdatSelection::Associative)
      continue;
    // The first section to claim a key keeps it, across all modules so far; a later one with the
    // same key fails to insert and is discarded.
    if (!comdats.emplace(*comdatKeys[s], index).second) module.discarded[s] = true;
  }
  // A second pass, because an associative section may stand before the one it follows, whose fate
  // must be settled first.
  for (size_t s = 0; s < coff.sections.size(); ++s) {
    const object::Section& section = coff.sections[s];
    if (section.comdat == object::ComdatSelection::Associative && section.associate > 0 &&
        section.associate <= coff.sections.size() && module.discarded[section.associate - 1])
      module.discarded[s] = true;
  }
  std::vector<std::string_view> symbolNames;
  symbolNames.reserve(coff.symbols.size());
  for (const object::Symbol& symbol : coff.symbols) symbolNames.emplace_back(symbol.name);
  // One id per symbol in symbol order, so the index of a symbol also finds its name. The views are
  // needed only during this call, as the table copies new names.
  module.names = names.InternAll(symbolNames);
  // The ids just given are all below names.size(), so adding the definitions below never
  // reallocates the entries.
  definitions.Reserve(names.size());
  for (size_t i = 0; i < coff.symbols.size(); ++i) {
    const object::Symbol& symbol = coff.symbols[i];
    if (!symbol.IsExternal()) continue;
    const Definition here{index, static_cast<uint32_t>(i)};
    bool inSection = symbol.section > 0 && !module.discarded[symbol.section - 1];
    if (inSection || symbol.section == object::AbsoluteSection) {
      // A weak external defines nothing for the other modules, even where it has a section.
      if (symbol.storage == object::StorageClass::External) definitions.Add(module.names[i], here);
    } else if (symbol.section != object::DebugSection) {
      // Externals in a discarded section land here too, so a dropped COMDAT copy refers by name to
      // the copy that was kept. A common counts as a reference as well, which lets an archive
      // member supply the real definition.
      references.push_back(module.names[i]);
      if (symbol.IsCommon()) commons.push_back(here);
    }
  }
  // Comes last because coff refers into the module, which is emptied by the move.
  modules.push_back(std::move(module));
  return index;
}

std::optional<NameId> Session::DefinedName(NameId name) const {
  // The exact spelling wins. Otherwise the id returned may differ from the one asked for: "_Foo@8"
  // can yield the id of "Foo".
  if (definitions.Count(name) > 0) return name;
  return DefinedUndecorated(names.Text(name));
}

std::optional<NameId> Session::DefinedName(std::string_view name) const {
  if (std::optional<NameId> id = DefinedAsSpelled(name)) return id;
  return DefinedUndecorated(name);
}

std::optional<NameId> Session::DefinedAsSpelled(std::string_view name) const {
  std::optional<NameId> id = names.Find(name);
  // Being in the table is not enough, since names that are merely referred to are interned as
  // well.
  if (!id || definitions.Count(*id) == 0) return std::nullopt;
  return id;
}

std::optional<NameId> Session::DefinedUndecorated(std::string_view name) const {
  std::string_view plain = Undecorated(name);
  // An empty result means the spelling would not change, so a second lookup could find nothing
  // new.
  if (plain.empty()) return std::nullopt;
  return DefinedAsSpelled(plain);
}

}  // namespace linker
