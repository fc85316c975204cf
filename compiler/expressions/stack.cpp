// A spilled value keeps the number of its temporary, since values can change places on the stack; a new spill takes
// the lowest number that no spilled value holds. Integer, address, string and composite values take 8-byte temporaries,
// which also hold a GIANT pair; floating values are stored with all 80 bits into 12-byte ones, so that a spill loses no
// precision.

#include "compiler/expressions/stack.h"

#include <algorithm>

#include "compiler/emit/storage.h"

namespace kova {
namespace {

// The x87 stack has eight registers. An operator needs one more above its two operands, and a value that is being
// converted one more again.
constexpr int kMostFloatsOnX87 = 5;

// Every floating type is stored as LongDouble, so the load gives back all 80 bits. A GIANT needs
// both halves; everything else in an accumulator, strings and addresses included, is one 32-bit
// register.
Type StoredType(Type type) {
  if (IsFloating(type)) return Type::LongDouble;
  return type == Type::Giant ? Type::Giant : Type::KLong;
}

}  // namespace

// A spilled GIANT does not count, because its register is then Reg::None.
bool ExpressionStack::HoldsGiant(Reg accumulator) const {
  const Entry* holder = HolderOf(accumulator);
  return holder && holder->value.type == Type::Giant;
}

const ExpressionStack::Entry* ExpressionStack::HolderOf(Reg accumulator) const {
  for (const Entry& entry : entries_) {
    // Floating entries are passed over because their register is only a name: AllocAccumulator
    // labels them Reg::Eax, and counting them would make eax look busy.
    if (!entry.IsFloat() && entry.value.reg == accumulator) return &entry;
  }
  return nullptr;
}

// Integer and floating temporaries are numbered separately, as their names differ. If spilled
// integers hold 0 and 2, the next integer spill gets 1.
int ExpressionStack::FreeTemporary(bool isFloat) const {
  for (int number = 0;; ++number) {
    const bool taken = std::ranges::any_of(entries_, [&](const Entry& entry) {
      // Reloading does not reset the number of an entry, so the test for IsSpilled is what keeps a
      // stale number from blocking a temporary.
      return entry.IsSpilled() && entry.IsFloat() == isFloat && entry.temporary == number;
    });
    if (!taken) return number;
  }
}

// The number in `entry.temporary` must be set before the call, since it becomes part of the name.
// The function number keeps the temporaries of different functions apart.
Memory ExpressionStack::Temporary(const Entry& entry) {
  const bool isFloat = entry.IsFloat();
  const std::string name = Text(isFloat ? ".xstkf" : ".xstk", Hex(g_.funcNumber), '.', Hex(entry.temporary, 4));
  const Token temporary = HiddenVariable(g_, name, isFloat ? Type::LongDouble : Type::Double);
  return PlaceOf(g_.symbols[temporary], StoredType(entry.value.type));
}

void ExpressionStack::PushTemp(int index) {
  Entry& entry = entries_[index];
  if (entry.IsSpilled()) return;
  if (entry.IsFloat()) g_.Fail(Error::Compiler, "xstk.float");
  // The order matters: the number is chosen first because Temporary reads it, and the register is
  // cleared last because the store still needs it.
  entry.temporary = FreeTemporary(false);
  g_.out.Store(Temporary(entry), entry.value.reg, "i450");
  entry.value.reg = Reg::None;
}

// The caller has made sure that the accumulator is free, or that the x87 stack has room.
void ExpressionStack::PopTemp(int index, Reg accumulator) {
  Entry& entry = entries_[index];
  if (entry.IsFloat()) {
    g_.out.Load(Reg::None, Temporary(entry), "i451f");
    entry.onX87 = true;
    ++floatsOnX87_;
    return;
  }
  g_.out.Load(accumulator, Temporary(entry), "i451");
  entry.value.reg = accumulator;
}

// Spills only when both accumulators are held. If ebx holds entry 0 and eax entry 1, and `keep` is
// null, entry 0 goes to its temporary and ebx is returned; with `keep` at entry 0, entry 1 goes
// and eax is returned.
Reg ExpressionStack::FreeAccumulator(const Entry* keep) {
  for (Reg accumulator : {Reg::Eax, Reg::Ebx}) {
    if (!HolderOf(accumulator)) return accumulator;
  }
  // Both are busy: the older of the holders that may go is spilled.
  for (int index = 0; index < depth(); ++index) {
    Entry& entry = entries_[index];
    // `keep` is compared by address, so it must point into `entries_` itself and not to a copy.
    if (&entry == keep || entry.IsFloat() || entry.IsSpilled()) continue;
    // The register is remembered first, since PushTemp sets it to Reg::None.
    const Reg freed = entry.value.reg;
    PushTemp(index);
    return freed;
  }
  g_.Fail(Error::Compiler, "Eval()");
}

void ExpressionStack::Reload(int index, const Entry* keep) {
  Entry& entry = entries_[index];
  if (!entry.IsSpilled()) return;
  if (entry.IsFloat()) {
    MakeRoomOnX87();
    return PopTemp(index, Reg::None);
  }
  PopTemp(index, FreeAccumulator(keep));
}

// The entry is on the model's stack before its value exists, so the caller has to write the load
// next. Any spill is written first, while the old value is still in the register.
Reg ExpressionStack::AllocAccumulator(Type type, Owner owner) {
  type = Widened(type);
  if (IsFloating(type)) {
    MakeRoomOnX87();
    entries_.push_back({{Reg::Eax, type, owner}, true});
    ++floatsOnX87_;
    return Reg::Eax;
  }
  const Reg accumulator = FreeAccumulator(nullptr);
  entries_.push_back({{accumulator, type, owner}, false});
  return accumulator;
}

void ExpressionStack::Push(Value value) {
  value.type = Widened(value.type);
  if (IsFloating(value.type)) {
    // The value is on the x87 stack already, so it is only counted here; room for it had to be
    // made before it was loaded.
    entries_.push_back({value, true});
    ++floatsOnX87_;
    return;
  }
  if (HolderOf(value.reg)) g_.Fail(Error::Compiler, "xstk.push");
  entries_.push_back({value, false});
}

void ExpressionStack::CheckNotEmpty(int values) const {
  if (depth() < values) g_.Fail(Error::Syntax);
}

Value& ExpressionStack::Top() {
  CheckNotEmpty(1);
  Reload(depth() - 1, nullptr);
  return entries_.back().value;
}

Value ExpressionStack::ReleaseAccumulator() {
  // Top may write a reload, which raises the float count, so the count is lowered only afterwards.
  // The value is copied because the entry is about to go.
  const Value value = Top();
  if (entries_.back().IsFloat()) --floatsOnX87_;
  entries_.pop_back();
  return value;
}

void ExpressionStack::SpillTop() {
  CheckNotEmpty(2);
  const int top = depth() - 1;
  Entry& entry = entries_[top];
  if (!entry.IsFloat()) return PushTemp(top);
  if (!entry.onX87) return;
  // The top value is the newest floating one, so it is the top of the x87 stack.
  entry.temporary = FreeTemporary(true);
  g_.out.Store(Temporary(entry), Reg::None, "i450f");
  entry.onX87 = false;
  --floatsOnX87_;
}

Value& ExpressionStack::Second() {
  CheckNotEmpty(2);
  // Naming the top entry as the one to keep stops this reload from taking an accumulator that it
  // holds.
  Reload(depth() - 2, &entries_.back());
  return entries_[depth() - 2].value;
}

ExpressionStack::Pair ExpressionStack::Topax2() {
  CheckNotEmpty(2);
  const int top = depth() - 1;
  Entry& second = entries_[top - 1];
  Entry& first = entries_[top];
  // Reloading the older value first keeps two floating values in their order.
  const bool bothFloats = second.IsFloat() && first.IsFloat();
  // If only the older value was spilled, its reload lands above the newer one, so the x87 order is
  // reversed. If both were spilled, loading the older first restores the usual order.
  const bool reversed = bothFloats && second.IsSpilled() && !first.IsSpilled();
  // Each reload protects the other operand. Otherwise the second reload could spill what the first
  // has just brought back, and the pair would name a register without its value.
  Reload(top - 1, &first);
  Reload(top, &second);
  Pair pair{second.value, first.value, reversed};
  for (int i = 0; i < 2; ++i) {
    if (entries_.back().IsFloat()) --floatsOnX87_;
    entries_.pop_back();
  }
  return pair;
}

// Registers and temporary numbers travel with their entries, so a pair that is not wholly on the
// x87 stack needs no code to change places.
void ExpressionStack::SwapTop() {
  CheckNotEmpty(2);
  Entry& first = entries_[depth() - 1];
  Entry& second = entries_[depth() - 2];
  // Two values on the x87 stack change places there too. Any other pair only changes names.
  if (first.IsFloat() && second.IsFloat() && first.onX87 && second.onX87) g_.out.Code(Ins::Fxch, "i452");
  std::swap(first, second);
}

// Only the model changes here, apart from a spill that may be needed to free an accumulator. A
// change within the integer types, or within the floating ones, keeps the value where it is.
Reg ExpressionStack::RetypeTop(Type type) {
  CheckNotEmpty(1);
  Entry& entry = entries_.back();
  type = Widened(type);
  if (IsFloating(type) && !entry.IsFloat()) {
    entry.value = {Reg::Eax, type, entry.value.owner};
    entry.onX87 = true;
    ++floatsOnX87_;
  } else if (!IsFloating(type) && entry.IsFloat()) {
    --floatsOnX87_;
    entry.value.type = type;
    entry.onX87 = false;
    // The entry counts as an integer by now, and its old register is only a name. Left in place,
    // that name would make the entry look like the holder of eax and could force a needless spill.
    entry.value.reg = Reg::None;
    entry.value.reg = FreeAccumulator(&entry);
  } else {
    entry.value.type = type;
  }
  return entry.value.reg;
}

void ExpressionStack::PopToMachineStack() {
  const Value value = Top();
  if (IsFloating(value.type)) {
    const int bytes = SlotSize(value.type);
    // The x87 unit has no push to the machine stack, so the room is made first and the value
    // stored into it.
    g_.out.Code(Ins::Sub, Reg::Esp, bytes, "i614");
    g_.out.Store(At(Reg::Esp, 0, value.type), Reg::None, "i615");
    --floatsOnX87_;
  } else {
    g_.out.Push(value.reg, value.type == Type::Giant ? Type::Giant : Type::KLong, "i616");
  }
  entries_.pop_back();
}

void ExpressionStack::SpillAccumulators() {
  for (int index = 0; index < depth(); ++index) {
    if (!entries_[index].IsFloat()) PushTemp(index);
  }
}

void ExpressionStack::SpillFloats() {
  // Runs from the newest to the oldest, because a store takes its value from the top of the x87
  // stack. Going the other way would put values into each other's temporaries.
  for (int index = depth() - 1; index >= 0; --index) {
    Entry& entry = entries_[index];
    if (!entry.IsFloat() || !entry.onX87) continue;
    entry.temporary = FreeTemporary(true);
    g_.out.Store(Temporary(entry), Reg::None, "i450f");
    entry.onX87 = false;
  }
  floatsOnX87_ = 0;
}

void ExpressionStack::FlushAccumulators() {
  SpillAccumulators();
  SpillFloats();
}

void ExpressionStack::FlushAllBut(int kept) {
  kept = std::min(kept, depth());
  const bool keptOnX87 = std::any_of(entries_.end() - kept, entries_.end(),
                                     [](const Entry& entry) { return entry.IsFloat() && entry.onX87; });
  if (keptOnX87) return FlushAccumulators();
  // With a depth of 3 and `kept` at 2, only entry 0 is spilled. SpillFloats can follow because no
  // kept value lies on the x87 stack at this point.
  for (int index = 0; index < depth() - kept; ++index) {
    if (!entries_[index].IsFloat()) PushTemp(index);
  }
  SpillFloats();
}

// Stores all the floats rather than just one, since only the top can be reached. With five held, a
// request for a sixth empties the stack, and the count starts again from 0.
void ExpressionStack::MakeRoomOnX87() {
  if (floatsOnX87_ >= kMostFloatsOnX87) SpillFloats();
}

void ExpressionStack::Clear() {
  entries_.clear();
  floatsOnX87_ = 0;
}

// Positions count from 1 at the bottom, and 0 means that the accumulator is free. A single string
// in eax gives depth 1, spilled 0, position 1 and its type number, then 0 0 for ebx, 1 string and
// the final 0.
std::string ExpressionStack::Describe() const {
  int spilled = 0, strings = 0;
  int positions[2] = {}, types[2] = {};
  for (int index = 0; index < depth(); ++index) {
    const Entry& entry = entries_[index];
    if (entry.IsSpilled()) ++spilled;
    if (entry.value.type == Type::String) ++strings;
    if (entry.IsFloat()) continue;
    for (int a = 0; a < 2; ++a) {
      if (entry.value.reg == (a == 0 ? Reg::Eax : Reg::Ebx)) {
        positions[a] = index + 1;
        types[a] = Number(entry.value.type);
      }
    }
  }
  return Text(' ', depth(), ' ', spilled, ' ', positions[0], ' ', types[0], ' ', positions[1], ' ', types[1], ' ',
              strings, " 0");
}

}  // namespace kova
