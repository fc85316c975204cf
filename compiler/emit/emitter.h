// Writes instructions, labels and string data in the assembler's dialect.

#pragma once

#include "compiler/emit/listing.h"
#include "compiler/emit/operand.h"

namespace kova {

// "A." and a number. It can be a piece of a text.
struct LocalLabel {
  int number;
};
inline void AppendPiece(std::string& text, LocalLabel label) { Append(text, "A.", label.number); }

// The mark before a jump's target: "> ", ">> " or "< ".
enum class Direction { Forward, FarForward, Backward };

class Emitter : public Listing {
 public:
  // Exactly one instruction. A memory operand gets the size letter of its type.
  // A text operand must be a std::string_view or a std::string: a bare string literal is the tag.
  void Code(Ins ins, Tag tag = {});
  void Code(Ins ins, const Operand& operand, Tag tag = {});
  void Code(Ins ins, const Operand& destination, const Operand& source, Tag tag = {});

  // These move a whole value of the memory's type. A narrow integer is extended or cut, a GIANT takes a register
  // pair in an order that spares the address, and a floating value is pushed on or popped off the x87 stack,
  // whatever the register. A string or a composite is its pointer.
  void Load(Reg destination, const Memory& source, Tag tag = {});
  void Store(const Memory& destination, Reg source, Tag tag = {});
  // Not for floating or narrow values. A GIANT, in a pair or in memory, goes upper half first.
  void Push(const Operand& value, Type type, Tag tag = {});

  void Call(std::string_view routine, Tag tag = {}) { Code(Ins::Call, routine, tag); }
  // A conditional jump to the label of a statement gets the direction mark of that label's family.
  void Jump(Ins jump, std::string_view label, Tag tag = {});
  void Jump(Ins jump, LocalLabel label, Tag tag = {}, Direction direction = Direction::Forward);

  LocalLabel NewLabel() { return {++labelCounter_}; }
  template <typename... Pieces>
  void EmitLabel(const Pieces&... pieces) {
    EmitAsm(pieces..., ':');
  }
  void EmitAlignedLabel(std::string_view label);

  // A run-time string object in constant data. The text's backslash escapes are decoded.
  void EmitStringData(std::string_view label, std::string_view text);

 private:
  void BeginInstruction(Ins ins);
  void AppendOperand(Ins ins, const Operand& operand);
  void EndInstruction(Tag tag);
  void LoadGiant(Reg pair, const Memory& source, Tag tag);

  int labelCounter_ = 0;
};

}  // namespace kova
