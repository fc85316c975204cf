/*
 * Enters names in four tables and gives each a token whose index is its position there. Each Add
 * looks for the name first, except for types, and takes the next index before it appends, so an
 * overflow leaves the entries as they were. Entries lie in deques, which do not move them on
 * growth; the slots and the maps rely on this, for they hold pointers and views into the entries.
 * The constructors fill in the fixed entries, in an order that the constants in the class depend
 * on.
 */
#include "compiler/frontend/tables.h"

#include <algorithm>
#include <utility>

#include "compiler/frontend/error.h"
#include "compiler/frontend/text.h"

namespace kova {
namespace {

// The index that a table's next entry gets, which must fit in a token.
int NextIndex(size_t size) {
  // Index 65535 is still good. A greater one would run into the type bits of the token's word.
  if (size > Token::kMaxIndex) throw CompileError{Error::Overflow};
  return static_cast<int>(size);
}

bool IsProgramWide(TokenKind kind) {
  return Token(kind).IsAnyOf(TokenKind::Component, TokenKind::ArrayComponent, TokenKind::Literal,
                             TokenKind::CharLiteral, TokenKind::SharedConstant);
}

constexpr struct {
  int index;
  std::string_view name;
} kRegisterEntries[] = {{1, "esp"},  {2, "al"},   {3, "dl"},   {4, "bl"},   {5, "cl"},   {6, "ax"},
                        {7, "dx"},   {8, "bx"},   {9, "cx"},   {10, "eax"}, {11, "edx"}, {12, "ebx"},
                        {13, "ecx"}, {26, "esi"}, {27, "edi"}, {28, "edx"}, {29, "ecx"}};

// The order matters: AddSymbol numbers these from 36 on, and each must arrive at the index its
// token already has.
constexpr struct {
  std::string_view name;
  Token token;
  ValueClass valueClass;
  std::string_view value;
} kSystemConstants[] = {{R"("")", SymbolTable::kEmptyString, ValueClass::Small, "0"},
                        {"$$TRUE", SymbolTable::kTrue, ValueClass::SmallNegative, "-1"},
                        {"$$FALSE", SymbolTable::kFalse, ValueClass::Small, "0"}};

// Kinds are below 32, so function and kind add a different amount for each pair: function 2 and
// kind 1 add 65. Names can still collide, which is why SlotOf compares everything.
uint64_t HashOf(std::string_view name, int function, TokenKind kind) {
  return std::hash<std::string_view>()(name) + static_cast<uint64_t>(function) * 32 + static_cast<uint64_t>(kind);
}

// The first slot to try. Multiplying spreads the hash's bits over the high word, whichever the table's size.
size_t HomeSlot(uint64_t hash, size_t mask) { return static_cast<size_t>((hash * 0x9E3779B97F4A7C15U) >> 32) & mask; }

// Without the cap, a length of 64 or more would shift by at least the word's width, which is
// undefined.
uint64_t LengthBit(size_t length) { return uint64_t{1} << std::min<size_t>(length, 63); }

}  // namespace

// Starts with the 36 entries below the empty string. The registers among them are set directly and
// never enter the slots, so no lookup finds them.
SymbolTable::SymbolTable() : symbols_(kEmptyString.index()), slots_(1024) {
  for (const auto& [index, name] : kRegisterEntries) symbols_[index].r_addr = name;
  for (const auto& [name, token, valueClass, value] : kSystemConstants) {
    Symbol& constant = (*this)[AddSymbol(name, token, 0)];
    constant.valueClass = valueClass;
    constant.r_addr = value;
    constant.m_addr = "$$SYSCON";
  }
  AddSymbol(".R", kRealPart, 0);
  AddSymbol(".I", kImaginaryPart, 0);
}

// Tries one slot after another, wrapping at the end. The mask works only for a power of two, and
// the loop ends because Grow keeps at least half of the slots free.
SymbolTable::Slot& SymbolTable::SlotOf(uint64_t hash, std::string_view name, int function, TokenKind kind) {
  const size_t mask = slots_.size() - 1;
  for (size_t at = HomeSlot(hash, mask);; at = (at + 1) & mask) {
    Slot& slot = slots_[at];
    if (!slot.symbol) return slot;
    if (slot.hash == hash && slot.function == function && slot.kind == kind && slot.symbol->name == name) return slot;
  }
}

// Places each slot again by its stored hash. No names are compared, as the entries are already
// distinct. References to slots end here, but the symbols stay where they are.
void SymbolTable::Grow() {
  const std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.size() * 2));
  const size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (!slot.symbol) continue;
    size_t at = HomeSlot(slot.hash, mask);
    while (slots_[at].symbol) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

Token SymbolTable::AddSymbol(std::string_view name, Token pattern, int function) {
  if (IsProgramWide(pattern.kind())) function = 0;
  const uint64_t hash = HashOf(name, function, pattern.kind());
  Slot& slot = SlotOf(hash, name, function, pattern.kind());
  // A known symbol keeps its own type and scope; those of the pattern are ignored.
  if (slot.symbol) return slot.symbol->token;
  const Token token = pattern.WithIndex(NextIndex(symbols_.size()));
  Symbol& symbol = symbols_.emplace_back();
  symbol.name = name;
  symbol.token = token;
  symbol.type = token.type();
  slot = {hash, &symbol, function, token.kind()};
  // Comes after the slot is filled, since Grow replaces the vector that the reference points into.
  // With 1024 slots, the 513th symbol makes it grow.
  if (++used_ * 2 > slots_.size()) Grow();
  if (function >= std::ssize(byFunction_)) byFunction_.resize(function + 1);
  byFunction_[function].push_back(&symbol);
  return token;
}

const std::vector<const Symbol*>& SymbolTable::OfFunction(int function) {
  // A function without symbols gets an empty list, not an error.
  if (function >= std::ssize(byFunction_)) byFunction_.resize(function + 1);
  return byFunction_[function];
}

Token FunctionTable::Add(std::string_view name, Type suffixType) {
  // The first call settles the type; a later suffix changes nothing.
  if (const auto known = byName_.find(name); known != byName_.end()) return known->second;
  const Token token(TokenKind::Function, suffixType, Scope::Auto, NextIndex(functions_.size()));
  Function& function = functions_.emplace_back();
  function.name = name;
  function.token = token;
  // The key must view the entry's name, not the argument, whose text may be gone later. So the
  // name must not change once it is entered.
  byName_.emplace(function.name, token);
  return token;
}

const Member* TypeEntry::FindMember(Token component) const {
  // Compares the whole word, so the kind, type and scope must match as well as the index. The
  // pointer holds until the list of members changes.
  const auto member = std::ranges::find(members, component, &Member::token);
  return member != members.end() ? &*member : nullptr;
}

// Built-in types take the numbers below FirstUser, so the first type added gets FirstUser itself.
TypeTable::TypeTable() : types_(Number(Type::FirstUser)) {
  for (const BuiltInType& builtIn : kBuiltInTypes) {
    // Only the types that a value can have are aligned, and only those count as defined.
    const Type baseType = builtIn.alignment != 0 ? builtIn.type : Type::None;
    (*this)[builtIn.type] = {std::string(builtIn.name), builtIn.size, builtIn.alignment, baseType};
  }
  for (const auto& [complex, part] : {std::pair(Type::SComplex, Type::Single), {Type::DComplex, Type::Double}}) {
    TypeEntry& entry = (*this)[complex];
    // The two parts lie side by side: a size of 8 would put the real part at 0 and the imaginary
    // one at 4.
    const int partSize = entry.size / 2;
    entry.members = {{SymbolTable::kRealPart, part, 0, partSize},
                     {SymbolTable::kImaginaryPart, part, partSize, partSize}};
    Index(entry.name, TokenOf(complex));
  }
}

void TypeTable::Index(std::string_view name, Token token) {
  // Does nothing for a name already there, so the first type of a name stays the one found.
  byName_.emplace(name, token);
  lengths_ |= LengthBit(name.size());
}

Token TypeTable::Add(std::string_view name) {
  const Token token = TokenOf(static_cast<Type>(NextIndex(types_.size())));
  TypeEntry& entry = types_.emplace_back();
  entry.name = name;
  Index(entry.name, token);
  return token;
}

Token TypeTable::Find(std::string_view name) const {
  // A clear bit proves that no such name exists and saves the hashing; a set bit proves nothing.
  if ((lengths_ & LengthBit(name.size())) == 0) return {};
  const auto known = byName_.find(name);
  return known != byName_.end() ? known->second : Token();
}

Token LabelTable::AddLabel(std::string_view name, Type type, int function) {
  // The finished label is the key, so one name can be a GOTO and a GOSUB target, and can recur in
  // other functions. Target "again" of GOTO in function 26 becomes "%g%again%1A".
  std::string labelName = Text(type == Type::GoAddr ? "%g%" : "%s%", name, '%', Hex(function));
  if (const auto known = byName_.find(labelName); known != byName_.end()) return known->second;
  const Token token(TokenKind::Label, type, Scope::Auto, NextIndex(labels_.size()));
  labels_.push_back({std::string(name), std::move(labelName), token});
  byName_.emplace(labels_.back().labelName, token);
  return token;
}

}  // namespace kova
