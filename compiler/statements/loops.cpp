// DO ... LOOP, FOR ... NEXT, EXIT and the jumps DO DO, DO FOR, DO LOOP and DO NEXT. The limit and step of a FOR
// are kept in hidden variables of the function, so that they are evaluated once.

#include <algorithm>

#include "compiler/emit/storage.h"
#include "compiler/expressions/convert.h"
#include "compiler/expressions/literals.h"
#include "compiler/frontend/keyword_table.h"
#include "compiler/statements/condition.h"
#include "compiler/statements/statement.h"

namespace kova {
namespace {

std::string FarForward(std::string_view label) { return Text(">> ", label); }

// A level count after DO or EXIT: DO LOOP 2 jumps to the loop around the innermost one.
int LevelCount(Compilation& c) {
  const Token next = c.tokens.PeekToken();
  if (next.kind() != TokenKind::Literal) return 1;
  c.tokens.NextToken();
  AllocateStorage(c, next);
  return static_cast<int>(LiteralInteger(c.symbols[next].r_addr, c.TokenType(next)));
}

const Block& FindEnclosing(Compilation& c, BlockKind kind, int count) {
  if (count > 0) {
    for (auto block = c.nesting.blocks.rbegin(); block != c.nesting.blocks.rend(); ++block) {
      if (block->kind == kind && --count == 0) return *block;
    }
  }
  c.FailNesting();
}

// Loads the loop variable and the limit for the loop's test: into eax and ebx, or onto the x87 stack.
void LoadForOperands(Compilation& c, const Block& loop) {
  const Type type = loop.countType;
  c.out.Load(Reg::Eax, PlaceOf(c.symbols[loop.variable], type));
  c.out.Load(Reg::Ebx, PlaceOf(c.symbols[loop.limit], type));
}

void EmitForTest(Compilation& c, const Block& loop) {
  const Type type = loop.countType;
  const std::string end = ConstructLabel(c, "end.for.", loop.number);
  LoadForOperands(c, loop);
  std::optional<LocalLabel> positive;
  if (loop.step) {
    positive = c.out.NewLabel();
    const Memory step = PlaceOf(c.symbols[loop.step], type);
    if (type == Type::LongDouble) {
      c.out.Code(Ins::Test, step.Plus(8).As(Type::UShort), 0x8000, "i148a");
      c.out.Jump(Ins::Jz, *positive, "i148b");
    } else {
      const bool wide = type == Type::Double || type == Type::Giant;
      const Reg sign = wide ? Reg::Edi : Reg::Esi;
      c.out.Code(Ins::Mov, sign, step.As(Type::KLong).Plus(wide ? 4 : 0));
      c.out.Code(Ins::Or, sign, sign, type == Type::Giant ? "i148h" : IsFloating(type) ? "i148a" : Tag());
      c.out.Jump(Ins::Jns, *positive, type == Type::Giant ? "i148i" : IsFloating(type) ? "i148b" : Tag());
    }
    if (IsFloating(type)) {
      c.out.Code(Ins::Fxch, "i148c");
    } else {
      c.out.Code(Ins::Xchg, Reg::Eax, Reg::Ebx, type == Type::Giant ? "i148j" : Tag());
      if (type == Type::Giant) c.out.Code(Ins::Xchg, Reg::Edx, Reg::Ecx, "i148k");
    }
    c.out.EmitLabel(*positive);
  }
  if (IsFloating(type)) {
    c.out.Code(Ins::Fcompp, "i148d");
    c.out.Code(Ins::Fstsw, Reg::Ax, "i148e");
    c.out.Code(Ins::Sahf, "i148f");
    c.out.Jump(Ins::Jb, FarForward(end), "i148g");
  } else if (type == Type::Giant) {
    c.out.Code(Ins::Cmp, Reg::Edx, Reg::Ecx, "i149");
    c.out.Jump(Ins::Jg, Text("> ", end), "i150");
    const LocalLabel low = c.out.NewLabel();
    c.out.Jump(Ins::Jnz, low);
    c.out.Code(Ins::Cmp, Reg::Eax, Reg::Ebx, "i151");
    c.out.Jump(Ins::Ja, FarForward(end), "i152");
    c.out.EmitLabel(low);
  } else {
    c.out.Code(Ins::Cmp, Reg::Eax, Reg::Ebx, "i153");
    c.out.Jump(type == Type::ULong ? Ins::Ja : Ins::Jg, FarForward(end), "i154");
  }
}

// Evaluates the limit or the step into a hidden variable of the loop.
Token StoreLoopValue(Compilation& c, Block& loop, std::string_view family, Type convertTo, Token& hidden) {
  const Expression value = Eval(c);
  if (value.IsEmpty()) c.Fail(Error::Syntax);
  ConvertTop(c, convertTo);
  const std::string name = Text(family, Hex(c.funcNumber), '.', Hex(loop.number, 4));
  const Token pattern(TokenKind::Variable, loop.countType, Scope::Auto);
  hidden = c.symbols.AddSymbol(name, pattern, c.funcNumber);
  Symbol& symbol = c.symbols[hidden];
  if (symbol.IsAllocated()) c.Fail(Error::Compiler, family == ".forlimit" ? "krt10" : "krt11");
  symbol.type = loop.countType;
  AllocateStorage(c, hidden);
  hidden = symbol.token;
  const Value top = c.stack.ReleaseAccumulator();
  c.out.Store(PlaceOf(symbol, loop.countType), top.reg);
  return value.next;
}

// NEXT CASE [count]: on to the test of the following CASE line, or out of the last arm.
Token CompileNextCase(Compilation& c) {
  const Block& select = FindEnclosing(c, BlockKind::Select, LevelCount(c));
  if (select.caseCount == 0) c.FailNesting();
  if (select.inLastArm) {
    c.out.Jump(Ins::Jmp, ConstructLabel(c, "end.select.", select.number), "i72");
  } else {
    c.out.Jump(Ins::Jmp, Text("case.", Hex(select.number, 4), '.', Hex(select.caseCount, 4), '.', c.progLabel), "i72");
  }
  return c.tokens.NextToken();
}

// A count that runs off the end of its type has passed every limit the type can hold, so the loop ends there
// instead of wrapping round to the other end of the range and going on for ever.
void LeaveWhenWrapped(Compilation& c, const Block& loop, Ins jump) {
  c.out.Jump(jump, FarForward(ConstructLabel(c, "end.for.", loop.number)));
}

void EmitNext(Compilation& c, const Block& loop) {
  const Type type = loop.countType;
  const Memory variable = PlaceOf(c.symbols[loop.variable], type);
  const std::string top = ConstructLabel(c, "for.", loop.number);
  const bool inFrame = c.symbols[loop.variable].inFrame;
  if (IsFloating(type)) {
    c.out.Load(Reg::Eax, variable);
    if (loop.step) {
      c.out.Load(Reg::Eax, PlaceOf(c.symbols[loop.step], type));
      c.out.Code(Ins::Fadd, "i232");
    } else {
      c.out.Code(Ins::Fld1, "i223");
      c.out.Code(Ins::Fadd, "i224");
    }
    c.out.Store(variable, Reg::Eax);
    return c.out.Jump(Ins::Jmp, top, loop.step ? "i233" : "i225");
  }
  if (type == Type::Giant) {
    c.out.Load(Reg::Eax, variable);
    if (loop.step) {
      c.out.Load(Reg::Ebx, PlaceOf(c.symbols[loop.step], type));
      c.out.Code(Ins::Add, Reg::Eax, Reg::Ebx, "i234");
      c.out.Code(Ins::Adc, Reg::Edx, Reg::Ecx, "i235");
    } else {
      c.out.Code(Ins::Add, Reg::Eax, 1, "i226");
      c.out.Code(Ins::Adc, Reg::Edx, 0, "i227");
    }
    c.out.Store(variable, Reg::Eax);
    LeaveWhenWrapped(c, loop, Ins::Jo);
    return c.out.Jump(Ins::Jmp, top, loop.step ? "i236" : "i228");
  }
  if (loop.step) {
    c.out.Load(Reg::Eax, variable);
    c.out.Load(Reg::Ebx, PlaceOf(c.symbols[loop.step], type));
    c.out.Code(Ins::Add, Reg::Eax, Reg::Ebx, "i238a");
    if (type == Type::ULong) {
      // The step's top bit makes it count down, so the count has wrapped when the carry differs from that bit.
      c.out.Code(Ins::Sbb, Reg::Edx, Reg::Edx);
      c.out.Store(variable, Reg::Eax);
      c.out.Code(Ins::Sar, Reg::Ebx, 31);
      c.out.Code(Ins::Cmp, Reg::Edx, Reg::Ebx);
      LeaveWhenWrapped(c, loop, Ins::Jnz);
    } else {
      c.out.Store(variable, Reg::Eax);
      LeaveWhenWrapped(c, loop, Ins::Jo);
    }
    return c.out.Jump(Ins::Jmp, top, "i238b");
  }
  c.out.Code(Ins::Inc, variable, inFrame ? "i229" : "i230");
  LeaveWhenWrapped(c, loop, type == Type::ULong ? Ins::Jz : Ins::Jo);
  c.out.Jump(Ins::Jmp, top, "i231");
}

// A jump to a label of an enclosing block, chosen by the word after DO or EXIT.
struct BlockJump {
  Keyword word;
  BlockKind kind;
  std::string_view family;
  const char* tag;
};

template <size_t N>
const BlockJump* FindJump(const BlockJump (&jumps)[N], Token word) {
  const auto* found = std::ranges::find_if(jumps, [&](const BlockJump& jump) { return word == jump.word; });
  return found != std::end(jumps) ? found : nullptr;
}

// [count]: the count-th enclosing block of the jump's kind, from 1.
Token JumpOutOf(Compilation& c, const BlockJump& jump) {
  const Block& target = FindEnclosing(c, jump.kind, LevelCount(c));
  c.out.Jump(Ins::Jmp, ConstructLabel(c, jump.family, target.number), jump.tag);
  return c.tokens.NextToken();
}

}  // namespace

// DO [WHILE condition | UNTIL condition]  |  DO (DO | FOR | LOOP | NEXT) [count]
Token CompileDo(Compilation& c, Token) {
  c.statementsBegun = true;
  const Token word = c.tokens.NextToken();
  static constexpr BlockJump kJumps[] = {{Keyword::Do, BlockKind::Do, "do.", "i103"},
                                         {Keyword::For, BlockKind::For, "for.", "i104"},
                                         {Keyword::Loop, BlockKind::Do, "do.loop.", "i105"},
                                         {Keyword::Next, BlockKind::For, "do.next.", "i106"}};
  if (const BlockJump* jump = FindJump(kJumps, word)) return JumpOutOf(c, *jump);
  const int number = OpenBlock(c, BlockKind::Do).number;
  c.out.EmitAsm("align 8");
  c.out.EmitLabel(ConstructLabel(c, "do.", number));
  if (!word.IsAnyOf(Keyword::While, Keyword::Until)) return word;
  const CompiledCondition condition = CompileCondition(c);
  const std::string end = ConstructLabel(c, "end.do.", number);
  if (word == Keyword::While) {
    EmitJumpIfFalse(c, condition, end);
  } else {
    EmitJumpIfTrue(c, condition, end);
  }
  return condition.next;
}

// LOOP [WHILE condition | UNTIL condition]
Token CompileLoop(Compilation& c, Token) {
  c.statementsBegun = true;
  const int number = InnermostBlock(c, BlockKind::Do).number;
  Token next = c.tokens.NextToken();
  c.out.EmitLabel(ConstructLabel(c, "do.loop.", number));
  const std::string top = ConstructLabel(c, "do.", number);
  if (next.IsAnyOf(Keyword::While, Keyword::Until)) {
    const bool whileTrue = next == Keyword::While;
    const CompiledCondition condition = CompileCondition(c);
    if (whileTrue) {
      EmitJumpIfTrue(c, condition, top);
    } else {
      EmitJumpIfFalse(c, condition, top);
    }
    next = condition.next;
  } else {
    c.out.Jump(Ins::Jmp, top, "i222");
  }
  c.out.EmitLabel(ConstructLabel(c, "end.do.", number));
  CloseBlock(c);
  return next;
}

// FOR variable "=" start TO limit [STEP step]
Token CompileFor(Compilation& c, Token) {
  c.statementsBegun = true;
  Block& opened = OpenBlock(c, BlockKind::For);
  const size_t level = c.nesting.blocks.size() - 1;
  const Token variable = c.tokens.NextToken();
  if (variable.kind() != TokenKind::Variable) c.Fail(Error::Syntax);
  if (!c.symbols[variable].IsAllocated()) AllocateStorage(c, variable);
  const Symbol& symbol = c.symbols[variable];
  const Type type = Widened(symbol.type != Type::None ? symbol.type : c.TokenType(variable));
  if (type > Type::LongDouble) c.Fail(Error::TypeMismatch);
  opened.variable = symbol.token;
  opened.countType = type;
  if (c.tokens.PeekToken() != Keyword::Equal) c.Fail(Error::Syntax);
  // The start is an assignment, compiled as one.
  const StatementState saved = c.statement;
  const Token to = CompileStatement(c, symbol.token);
  c.statement = saved;
  if (to != Keyword::To) c.Fail(Error::Syntax);

  Block& loop = c.nesting.blocks[level];
  Token next = StoreLoopValue(c, loop, ".forlimit", type, loop.limit);
  if (next == Keyword::Step) {
    next = StoreLoopValue(c, loop, ".forstep", type == Type::ULong ? Type::SLong : type, loop.step);
  }
  c.out.EmitAsm("align 8");
  c.out.EmitLabel(ConstructLabel(c, "for.", loop.number));
  EmitForTest(c, loop);
  return next;
}

// NEXT [variable]  |  NEXT CASE
Token CompileNext(Compilation& c, Token) {
  c.statementsBegun = true;
  if (c.tokens.Accept(Keyword::Case)) return CompileNextCase(c);
  const Block loop = InnermostBlock(c, BlockKind::For);
  Token next = c.tokens.NextToken();
  if (next.kind() == TokenKind::Variable) {
    if (next.index() != loop.variable.index()) c.FailNesting();
    next = c.tokens.NextToken();
  }
  c.out.EmitLabel(ConstructLabel(c, "do.next.", loop.number));
  EmitNext(c, loop);
  c.out.EmitLabel(ConstructLabel(c, "end.for.", loop.number));
  CloseBlock(c);
  return next;
}

// EXIT (DO | FOR | IF | SELECT) [count]  |  EXIT (SUB | FUNCTION)
Token CompileExit(Compilation& c, Token) {
  c.statementsBegun = true;
  const Token word = c.tokens.NextToken();
  if (word == Keyword::Function) return CompileReturn(c, word);
  if (word == Keyword::Sub) {
    if (!c.nesting.inSub) c.FailNesting();
    if (LevelCount(c) != 1) c.Fail(Error::Syntax);
    c.out.Jump(Ins::Jmp, Text("end.sub", Hex(c.funcNumber), '.', Hex(c.subNumber), '.', c.progLabel), "i148");
    return c.tokens.NextToken();
  }
  static constexpr BlockJump kExits[] = {{Keyword::Do, BlockKind::Do, "end.do.", "i144"},
                                         {Keyword::For, BlockKind::For, "end.for.", "i145"},
                                         {Keyword::If, BlockKind::If, "end.if.", "i146"},
                                         {Keyword::Select, BlockKind::Select, "end.select.", "i147"}};
  if (const BlockJump* exit = FindJump(kExits, word)) return JumpOutOf(c, *exit);
  c.Fail(Error::Syntax);
}

}  // namespace kova
