// The compiler's model of the values that the generated code holds while it works out an expression.
//
// Two accumulators carry values: a0 is eax, or eax:edx for a GIANT, and a1 is ebx, or ebx:ecx. They hold the top two
// values at most; older ones wait in temporaries of the frame. A string is its pointer and a composite the address of
// its data. A floating value lies on the x87 stack and has an accumulator in name only.
//
// Spilling and reloading change neither esi, edi nor the flags.

#pragma once

#include <string>
#include <vector>

#include "compiler/emit/generator.h"

namespace kova {

constexpr Reg OtherAccumulator(Reg accumulator) { return accumulator == Reg::Eax ? Reg::Ebx : Reg::Eax; }

// Whose a string is. The value is the letter by which the name of a run-time routine says the same.
enum class Owner : char {
  Variable = 'v',   // it must be copied before it is kept
  Temporary = 's',  // whoever takes it must keep it or free it
};

struct Value {
  Reg reg = Reg::None;
  Type type = Type::None;  // never a narrow one
  Owner owner = Owner::Variable;

  char ownerLetter() const { return static_cast<char>(owner); }
};

class ExpressionStack {
 public:
  explicit ExpressionStack(Generator& g) : g_(g) {}

  int depth() const { return static_cast<int>(entries_.size()); }
  bool empty() const { return entries_.empty(); }
  bool Holds(Reg accumulator) const { return HolderOf(accumulator) != nullptr; }
  bool HoldsGiant(Reg accumulator) const;

  // Pushes a value that the caller is about to load, and gives its accumulator. That is eax if eax is free.
  Reg AllocAccumulator(Type type, Owner owner = Owner::Variable);
  // Pushes a value that lies in an accumulator which no other value holds.
  void Push(Value value);

  // The top value, reloaded if it was spilled. Whoever converts or copies it in place updates it through this.
  // These two and Topax2 are Error::Syntax if the stack has too few values.
  Value& Top();
  Reg TopAccumulator() { return Top().reg; }
  // Pops the top value. It stays in its register until other code is written.
  Value ReleaseAccumulator();
  // Pops two values, which are then in the two accumulators, or on the x87 stack: the top one on top, unless the
  // pair says otherwise.
  struct Pair {
    Value second;
    Value top;
    bool secondOnX87Top = false;  // two floating values lie the other way round on the x87 stack
  };
  Pair Topax2();
  // Moves the top value out of the way, so that the one below it can be worked on through Second.
  void SpillTop();
  // The value below the top, reloaded if it was spilled. The top must have been spilled with SpillTop.
  Value& Second();
  // Exchanges the top two values, so that the one below can be worked on as the top.
  void SwapTop();
  // The top value has been converted between an integer and a floating type: it now lies in an accumulator, or on
  // the x87 stack. Gives its accumulator.
  Reg RetypeTop(Type type);
  // Pops the top value and pushes it on the machine stack, as an argument.
  void PopToMachineStack();

  // Frees the accumulators. Floating values stay on the x87 stack.
  void SpillAccumulators();
  // Frees the accumulators and empties the x87 stack, as a call needs: every value is then in its temporary.
  void FlushAccumulators();
  // The same for all but the top `kept` values, which a run-time routine is about to take in registers. When one of
  // those lies on the x87 stack, the values below it cannot be stored, and everything is flushed.
  void FlushAllBut(int kept);
  // Leaves room on the x87 stack for one more operand and for the work of any operator.
  void MakeRoomOnX87();

  // Forgets every value, without code: at the end of a statement, or after an error.
  void Clear();
  // The depth, the number of spilled values, position and type for a0 and for a1, the number of strings, and 0.
  // Each has a blank before it.
  std::string Describe() const;

 private:
  struct Entry {
    Value value;  // its register is Reg::None while it is spilled; a floating value's is only a name
    bool onX87 = false;
    int temporary = -1;  // the number of the temporary that holds it while it is spilled

    bool IsFloat() const { return IsFloating(value.type); }
    bool IsSpilled() const { return IsFloat() ? !onX87 : value.reg == Reg::None; }
  };

  const Entry* HolderOf(Reg accumulator) const;
  Memory Temporary(const Entry& entry);
  int FreeTemporary(bool isFloat) const;
  void PushTemp(int index);
  void PopTemp(int index, Reg accumulator);
  // Reloads the value at `index` from its temporary, into an accumulator that `keep` does not hold.
  void Reload(int index, const Entry* keep);
  Reg FreeAccumulator(const Entry* keep);
  void SpillFloats();
  void CheckNotEmpty(int values) const;

  Generator& g_;
  std::vector<Entry> entries_;
  int floatsOnX87_ = 0;  // always the newest of the floating values
};

}  // namespace kova
