// The names of one link, each stored once, and where each is defined.
//
// A large program brings hundreds of thousands of names, most of them defined once and referred to from the same
// object. Keeping one copy of each name's characters in a few large blocks, and one compact slot per name in an
// open-addressed table, keeps the table small enough to stay in the caches and costs two allocations per block
// instead of two per name.

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace linker {

// A name's place in the order the link first met it, so that the same inputs give the same ids.
using NameId = uint32_t;

class NameTable {
 public:
  // The id of the name, adding it when it is new.
  NameId Intern(std::string_view name);
  // The same for many names at once, which a large object brings: in a large table nearly every slot is a cache
  // miss, so each slot is asked for a few names before its turn and the misses overlap.
  std::vector<NameId> InternAll(std::span<const std::string_view> names);
  std::optional<NameId> Find(std::string_view name) const;
  // The characters stay where they are for as long as the table lives, whatever is added later.
  std::string_view Text(NameId id) const { return entries_[id].text; }
  size_t size() const { return entries_.size(); }
  // Makes room for this many more names, so that a large object does not grow the table step by step.
  void Reserve(size_t more);

 private:
  struct Entry {
    std::string_view text;
    uint32_t hash;
  };
  // A slot holds the hash beside the id, so that a probe reads the entry only when the hashes agree.
  struct Slot {
    uint32_t hash = 0;
    NameId id = Empty;
  };
  static constexpr NameId Empty = UINT32_MAX;

  NameId Insert(std::string_view name, uint32_t hash);
  std::string_view Store(std::string_view name);
  size_t SlotFor(std::string_view name, uint32_t hash) const;
  void Rehash(size_t slotCount);

  std::vector<Entry> entries_;
  std::vector<Slot> slots_;  // a power of two in size, never more than half full
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* free_ = nullptr;  // the unused end of the newest block
  size_t left_ = 0;
};

struct Definition {
  uint32_t module = 0;
  uint32_t symbol = 0;
};

// The definitions of each name in link order. The first lies beside the count; a name defined in several modules
// is rare enough that the others may wait in a tree.
class DefinitionTable {
 public:
  void Add(NameId name, Definition definition);
  // Makes room for names up to this count.
  void Reserve(size_t names);
  uint32_t Count(NameId name) const { return name < entries_.size() ? entries_[name].count : 0; }
  // Only for a name with at least one definition.
  Definition First(NameId name) const { return entries_[name].first; }
  std::vector<Definition> All(NameId name) const;

 private:
  struct Entry {
    Definition first;
    uint32_t count = 0;
  };
  std::vector<Entry> entries_;  // by name id; names past its end have no definition
  std::multimap<NameId, Definition> further_;
};

}  // namespace linker
