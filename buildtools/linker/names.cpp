/*
 * Gives each name a dense id through open addressing with linear probing, and keeps the
 * definitions found for each id. An insertion makes sure there is a free slot, then probes, and
 * only a new name has its characters copied and an entry appended, whose index becomes the id.
 * Slots hold nothing but hashes and ids, so they can be rebuilt from the entries alone. The
 * definition table is indexed by the same ids and grows separately.
 */
#include "buildtools/linker/names.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace linker {

namespace {

constexpr size_t BlockSize = 64 * 1024;
constexpr size_t SmallestTable = 64;

// Makes room for a total of `wanted` without giving up the doubling: reserving exactly what each of many modules
// adds would copy the whole vector once per module.
template <typename T>
void ReserveGrowing(std::vector<T>& items, size_t wanted) {
  if (items.capacity() < wanted) items.reserve(std::max(wanted, 2 * items.capacity()));
}

uint32_t HashOf(std::string_view name) {
  const size_t hash = std::hash<std::string_view>{}(name);
  // Slots are picked by the low bits, so the upper half is folded into them. Widening first keeps
  // the shift by 32 defined where size_t has only 32 bits.
  return static_cast<uint32_t>(hash ^ (uint64_t{hash} >> 32));
}

}  // namespace

NameId NameTable::Intern(std::string_view name) { return Insert(name, HashOf(name)); }

std::vector<NameId> NameTable::InternAll(std::span<const std::string_view> names) {
  static constexpr size_t Ahead = 16;
  // Must come before the loop: with room for all the names no insertion below rehashes, so the
  // prefetched addresses stay right.
  Reserve(names.size());
  std::vector<uint32_t> hashes(names.size());
  std::transform(names.begin(), names.end(), hashes.begin(), HashOf);
  std::vector<NameId> ids;
  ids.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    if (i + Ahead < names.size()) __builtin_prefetch(&slots_[hashes[i + Ahead] & (slots_.size() - 1)]);
    ids.push_back(Insert(names[i], hashes[i]));
  }
  return ids;
}

NameId NameTable::Insert(std::string_view name, uint32_t hash) {
  // Growing comes before the probe, since a rehash would make the slot index stale and the probe
  // needs an empty slot to stop at. With 64 slots and 32 entries, 64 < 66 doubles the table to
  // 128, even if the name turns out to be known.
  if (slots_.size() < 2 * (entries_.size() + 1)) Rehash(std::max(SmallestTable, 2 * slots_.size()));
  const size_t at = SlotFor(name, hash);
  if (slots_[at].id != Empty) return slots_[at].id;
  const auto id = static_cast<NameId>(entries_.size());
  entries_.push_back({Store(name), hash});
  slots_[at] = {hash, id};
  return id;
}

std::optional<NameId> NameTable::Find(std::string_view name) const {
  if (slots_.empty()) return std::nullopt;
  const Slot& slot = slots_[SlotFor(name, HashOf(name))];
  if (slot.id == Empty) return std::nullopt;
  return slot.id;
}

void NameTable::Reserve(size_t more) {
  // The mask in SlotFor needs a power of two: 100 names in an empty table ask for 200 slots and
  // get 256.
  const size_t wanted = std::bit_ceil(2 * (entries_.size() + more));
  if (wanted > slots_.size()) Rehash(std::max(SmallestTable, wanted));
  ReserveGrowing(entries_, entries_.size() + more);
}

// The slot that holds the name, or the empty slot where it belongs.
size_t NameTable::SlotFor(std::string_view name, uint32_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.id == Empty || (slot.hash == hash && entries_[slot.id].text == name)) return at;
  }
}

void NameTable::Rehash(size_t slotCount) {
  slots_.assign(slotCount, Slot{});
  const size_t mask = slotCount - 1;
  for (NameId id = 0; id < entries_.size(); ++id) {
    // Entries are distinct, so the first empty slot will do and no text is compared.
    size_t at = entries_[id].hash & mask;
    while (slots_[at].id != Empty) at = (at + 1) & mask;
    slots_[at] = {entries_[id].hash, id};
  }
}

std::string_view NameTable::Store(std::string_view name) {
  if (name.empty()) return {};
  // The limit of 16384 characters also bounds the waste: a block is given up only when its rest is
  // shorter than such a name.
  if (name.size() > BlockSize / 4) {
    // A long name gets a block of its own, and the newest block stays open for the short ones.
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(name.size()));
    std::copy(name.begin(), name.end(), blocks_.back().get());
    return {blocks_.back().get(), name.size()};
  }
  if (left_ < name.size()) {
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(BlockSize));
    free_ = blocks_.back().get();
    left_ = BlockSize;
  }
  std::copy(name.begin(), name.end(), free_);
  std::string_view stored(free_, name.size());
  free_ += name.size();
  left_ -= name.size();
  return stored;
}

void DefinitionTable::Reserve(size_t names) { ReserveGrowing(entries_, names); }

void DefinitionTable::Add(NameId name, Definition definition) {
  // Ids may arrive with gaps; the entries filled in between have a count of zero, which reads as
  // undefined.
  if (name >= entries_.size()) entries_.resize(name + 1);
  Entry& entry = entries_[name];
  if (entry.count++ == 0)
    entry.first = definition;
  else
    further_.emplace(name, definition);  // after those of the same name, which keeps link order
}

std::vector<Definition> DefinitionTable::All(NameId name) const {
  if (Count(name) == 0) return {};
  std::vector<Definition> all{entries_[name].first};
  auto [begin, end] = further_.equal_range(name);
  for (auto it = begin; it != end; ++it) all.push_back(it->second);
  return all;
}

}  // namespace linker
