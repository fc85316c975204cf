// The outcome of a comparison while it still lies in the processor's flags.

#pragma once

#include "compiler/emit/operand.h"

namespace kova {

// Each even one and the next are each other's negation.
enum class Condition : uint8_t {
  None,
  Equal = 2,
  NotEqual,
  Greater,
  LessOrEqual,
  Less,
  GreaterOrEqual,
  Above,
  BelowOrEqual,
  Below,
  AboveOrEqual,
};

constexpr Ins JumpIfHolds(Condition condition) {
  constexpr Ins kJumps[] = {Ins::Je,  Ins::Jne, Ins::Jg,  Ins::Jle, Ins::Jl,
                            Ins::Jge, Ins::Ja,  Ins::Jbe, Ins::Jb,  Ins::Jae};
  return kJumps[static_cast<int>(condition) - static_cast<int>(Condition::Equal)];
}

constexpr Ins JumpIfFails(Condition condition) {
  return JumpIfHolds(static_cast<Condition>(static_cast<int>(condition) ^ 1));
}

}  // namespace kova
