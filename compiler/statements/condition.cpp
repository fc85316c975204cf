#include "compiler/statements/condition.h"

namespace kova {
namespace {

struct JumpTags {
  const char *giant[3], *doubleTest[5], *longDouble[5], *single[5];
  const char *temporary[7], *variable[5], *compared, *plain[2];
};

// The sites of the two jumps, row by row.
constexpr JumpTags kIfFalseTags = {{"i196", "i197", "i198"},
                                   {"i199", "i199a", "i199b", "i199c", "i199d"},
                                   {"i200", "i200a", "i200b", "i200c", "i201"},
                                   {"i202", "i203", "i204", "i205", "i206"},
                                   {"i207", "i208", "i209", "i210", "i211", "i212", "i213"},
                                   {"i214", "i215", "i216", "i217", "i218"},
                                   "i219",
                                   {"i220", "i221"}};
constexpr JumpTags kIfTrueTags = {{"i170", "i171", "i172"},
                                  {"i172a", "i173", "i174", "i175", "i176"},
                                  {"i176a", "i176b", "i176c", "i176d", "i176e"},
                                  {nullptr, "i173", "i178", "i179", "i180"},
                                  {"i181", "i182", "i183", "i184", "i185", "i186", "i187"},
                                  {"i188", "i189", "i190", "i191", "i192"},
                                  "i193",
                                  {"i194", "i195"}};

Tag TagOf(const char* site) { return site ? Tag(site) : Tag(); }

void EmitJump(Compilation& c, const CompiledCondition& condition, std::string_view label, bool ifTrue) {
  const JumpTags& tags = ifTrue ? kIfTrueTags : kIfFalseTags;
  const Ins onZero = ifTrue ? Ins::Jnz : Ins::Jz;
  const Type type = condition.type;
  if (condition.condition != Condition::None) {
    const Ins jump = ifTrue ? JumpIfHolds(condition.condition) : JumpIfFails(condition.condition);
    return c.out.Jump(jump, label, tags.compared);
  }
  if (type == Type::Giant) {
    c.out.Code(Ins::Mov, Reg::Esi, Reg::Eax, tags.giant[0]);
    c.out.Code(Ins::Or, Reg::Esi, Reg::Edx, tags.giant[1]);
    return c.out.Jump(onZero, label, tags.giant[2]);
  }
  if (IsFloating(type)) {
    const char* const* row = type == Type::Single   ? tags.single
                             : type == Type::Double ? tags.doubleTest
                                                    : tags.longDouble;
    c.out.Code(Ins::Fldz, TagOf(row[0]));
    c.out.Code(Ins::Fcompp, row[1]);
    c.out.Code(Ins::Fstsw, Reg::Ax, row[2]);
    c.out.Code(Ins::Sahf, row[3]);
    return c.out.Jump(onZero, label, row[4]);
  }
  if (type == Type::String) {
    // A null pointer is the empty string; otherwise the length lies in the object's header.
    const bool temporary = condition.owner == Owner::Temporary;
    const char* const* row = temporary ? tags.temporary : tags.variable;
    int site = 0;
    const LocalLabel past = c.out.NewLabel();
    c.out.Code(Ins::Test, Reg::Eax, Reg::Eax, row[site++]);
    if (ifTrue) {
      c.out.Jump(Ins::Jz, past, row[site++]);
    } else {
      c.out.Jump(Ins::Jz, label, row[site++]);
    }
    if (temporary) c.out.Code(Ins::Mov, Reg::Esi, Reg::Eax, row[site++]);
    c.out.Code(Ins::Mov, Reg::Eax, At(Reg::Eax, -8), row[site++]);
    if (temporary) c.out.Call("%____free", row[site++]);
    c.out.Code(Ins::Test, Reg::Eax, Reg::Eax, row[site++]);
    c.out.Jump(onZero, label, row[site++]);
    if (ifTrue) c.out.EmitLabel(past);
    return;
  }
  c.out.Code(Ins::Test, Reg::Eax, Reg::Eax, tags.plain[0]);
  c.out.Jump(onZero, label, tags.plain[1]);
}

}  // namespace

CompiledCondition CompileCondition(Compilation& c) {
  Expression expression = ExpressCondition(c);
  if (expression.IsEmpty()) c.Fail(Error::Syntax);
  CompiledCondition compiled{.type = expression.type, .condition = expression.condition, .next = expression.next};
  if (expression.condition == Condition::None) Load(c, expression);
  const Value value = c.stack.ReleaseAccumulator();
  if (value.reg == Reg::None) c.Fail(Error::Syntax);
  if (value.reg != Reg::Eax && expression.condition == Condition::None && !IsFloating(value.type)) {
    c.Fail(Error::Compiler, "acc != eax");
  }
  compiled.owner = value.owner;
  return compiled;
}

void EmitJumpIfFalse(Compilation& c, const CompiledCondition& condition, std::string_view label) {
  EmitJump(c, condition, label, false);
}

void EmitJumpIfTrue(Compilation& c, const CompiledCondition& condition, std::string_view label) {
  EmitJump(c, condition, label, true);
}

std::string ConstructLabel(const Compilation& c, std::string_view family, int number) {
  return Text(family, Hex(number, 4), '.', c.progLabel);
}

Block& OpenBlock(Compilation& c, BlockKind kind) {
  Block& block = c.nesting.blocks.emplace_back();
  block.kind = kind;
  block.number = ++c.constructCounter;
  return block;
}

Block& InnermostBlock(Compilation& c, BlockKind kind) {
  if (c.nesting.blocks.empty() || c.nesting.blocks.back().kind != kind) c.FailNesting();
  return c.nesting.blocks.back();
}

void CloseBlock(Compilation& c) { c.nesting.blocks.pop_back(); }

}  // namespace kova
