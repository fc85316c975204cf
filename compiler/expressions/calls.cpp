// Arguments are worked out from the first to the last, each converted to its parameter's type, and pushed from the
// last to the first once all of them are known. A string passed by value is the callee's to replace, so the caller
// passes a copy and frees whatever the slot holds after the call; an argument passed with "@" is read back from its
// slot. Whenever a slot is read after a call that popped its own arguments, the slots are taken back first.

#include "compiler/expressions/calls.h"

#include <algorithm>

#include "compiler/emit/storage.h"
#include "compiler/expressions/arrays.h"
#include "compiler/expressions/convert.h"
#include "compiler/expressions/expression.h"
#include "compiler/expressions/move.h"

namespace kova {
namespace {

struct Argument {
  Type type;          // as it is pushed: a narrow parameter takes a 32-bit slot
  Token operand;      // pushed from here when it is set, else the value is on the expression stack
  Token byReference;  // the variable written back after the call
  Type variableType;  // its own type
  bool isArray = false;
  bool freed = false;  // a string slot that the caller frees
};

Type ParameterType(const Signature& signature, size_t index, Type argument, bool variadic, ExpressionContext& c) {
  if (index >= signature.parameters.size() || (variadic && index + 1 >= signature.parameters.size())) {
    if (!variadic) c.Fail(Error::TooManyArguments);
    return argument;
  }
  const Type parameter = signature.parameters[index].type;
  if (parameter == Type::Any) {
    // A wider value would not fit the one slot that the callee counts.
    if (SlotSize(argument) != 4) c.Fail(Error::TypeMismatch);
    return argument;
  }
  return parameter;
}

// What the caller takes a result as. The function has checked that a narrow result fits, but it stays a KLONG to the
// caller, as the definition line of the function says.
Type CallerResult(const Signature& signature) {
  const Type result = signature.result;
  return result == Type::Void || IsNarrow(result) ? Type::KLong : result;
}

// The type of the slot that a value of `type` is pushed in.
Type SlotType(Type type) { return IsComposite(type) ? type : Widened(type); }

bool IsVariadic(const Signature& signature) {
  return signature.kind == FunctionKind::CFunction && !signature.parameters.empty() &&
         signature.parameters.back().type == Type::Etc;
}

size_t DeclaredCount(const Signature& signature) {
  return signature.parameters.size() - (IsVariadic(signature) ? 1 : 0);
}

void CheckAssignable(ExpressionContext& c, Type parameter, Type argument) {
  if (IsComposite(parameter) || IsComposite(argument)) {
    if (parameter != argument) c.Fail(Error::TypeMismatch, "PushFuncArg() : typemismatch");
    return;
  }
  if (AssignConv(parameter, argument) == Assignment::Refused)
    c.Fail(Error::TypeMismatch, "PushFuncArg() : typemismatch2");
}

// The callee may change a composite parameter, so one passed by value is a copy, made in a hidden variable of the
// caller. The copy routine keeps only eax, so the values below are spilled first and the address is reloaded after.
void CopyCompositeArgument(ExpressionContext& c, Type type) {
  c.stack.FlushAllBut(1);
  const Value source = c.stack.ReleaseAccumulator();
  const Token copy = HiddenVariable(c, Text(".compositeArg.", Hex(c.hiddenComposites++)), type);
  c.symbols[copy].type = type;
  if (source.reg != Reg::Esi) c.out.Code(Ins::Mov, Reg::Esi, source.reg);
  Move(c, Reg::Edi, copy, Type::KLong);
  c.out.Code(Ins::Mov, Reg::Ecx, c.SizeOf(type), "i606a");
  c.out.Call("%_assignComposite", "i607");
  const Reg reg = c.stack.AllocAccumulator(type);
  Move(c, reg, copy, Type::KLong);
}

// Whether the "@" that comes next calls through a function address rather than passing a variable by reference:
// "@" name "(" ..., or a FUNCADDR element or member. A reference passed with "@" is a name alone.
bool IsIndirectCallAhead(ExpressionContext& c) {
  const Token name = c.tokens.PeekToken(2);
  if (!name.IsAnyOf(TokenKind::Variable, TokenKind::Array)) return false;
  const Token after = c.tokens.PeekToken(3);
  if (after.IsAnyOf(Keyword::Comma, Keyword::Semicolon, Keyword::CloseParen, TokenKind::Colon)) return false;
  if (after == Keyword::OpenBracket && c.tokens.PeekToken(4) == Keyword::CloseBracket) return false;
  const Type type = DeclaredType(c, name);
  return type == Type::FuncAddr || IsComposite(type);
}

// "@" variable | "@" array "[" "]"
// `readsAsDeclared`: the callee is compiled code of this program, which reads an array's elements as its parameter's
// type; a library's function reads them by the array's own header, so any array of numbers may go where it asks for
// one.
Argument ByReference(ExpressionContext& c, const Signature& signature, size_t index, bool variadic,
                     bool readsAsDeclared) {
  const Token name = c.tokens.NextToken();
  if (index == 0 && signature.kind == FunctionKind::CFunction) c.Fail(Error::BadPassByReference);
  if (name.kind() == TokenKind::Array) {
    if (!AcceptEmptyBrackets(c)) c.Fail(Error::BadPassByReference);
    if (index < DeclaredCount(signature)) {
      const Parameter& parameter = signature.parameters[index];
      if (!parameter.isArray) c.Fail(Error::KindMismatch);
      // The elements of a string array are strings that the callee follows and may free: numbers in their place,
      // or strings where it expects numbers, would be read as the other. Compiled code also reads numbers as its
      // parameter's type, so that an element of another size would be read wrongly and past the end of the block;
      // only the 32-bit integer and address types stand in for each other there, as they are read alike.
      const Type element = DeclaredType(c, name);
      if (parameter.type != Type::Any) {
        if ((parameter.type == Type::String) != (element == Type::String)) c.Fail(Error::TypeMismatch);
        if (readsAsDeclared && element != parameter.type && !(IsWord(element) && IsWord(parameter.type))) {
          c.Fail(Error::TypeMismatch);
        }
      }
    }
    EnsureStorage(c, name);
    // The callee may give the array another block, so its pointer comes back as a by-reference value does.
    return {.type = Type::KLong, .operand = name, .byReference = name, .variableType = Type::KLong, .isArray = true};
  }
  if (name.IsLiteralOrConstant()) {
    // A string in constant data is never read back. The callee may replace it, or change its bytes, which lie in
    // read-only data, so it gets a copy of its own, and the slot is freed after the call as a by-value string's is.
    if (c.TokenType(name) != Type::String) c.Fail(Error::BadPassByReference);
    EnsureStorage(c, name);
    const Type parameter = ParameterType(signature, index, Type::String, variadic, c);
    CheckAssignable(c, parameter, Type::String);
    if (name == SymbolTable::kEmptyString) return {.type = Type::String, .operand = name, .freed = true};
    const Reg reg = c.stack.AllocAccumulator(Type::String, Owner::Variable);
    Move(c, reg, name, Type::String);
    OwnTopString(c, "i634a");
    return {.type = Type::String, .freed = true};
  }
  if (name.kind() != TokenKind::Variable) c.Fail(Error::BadPassByReference);
  if (index < DeclaredCount(signature) && signature.parameters[index].isArray) c.Fail(Error::KindMismatch);
  EnsureStorage(c, name);
  const Type own = DeclaredType(c, name);
  const Type type = SlotType(own);
  const Type parameter = ParameterType(signature, index, type, variadic, c);
  CheckAssignable(c, parameter, type);
  Argument argument{.type = SlotType(parameter), .operand = name, .byReference = name, .variableType = own};
  if (IsComposite(type)) argument.byReference = {};
  if (!IsComposite(type) && NeedsConversion(parameter, type)) {
    // The value is converted on the way in, and back on the way out.
    const Reg reg = c.stack.AllocAccumulator(type);
    Move(c, reg, name, type);
    ConvertTop(c, parameter);
    argument.operand = {};
  }
  return argument;
}

Argument ByValue(ExpressionContext& c, const Signature& signature, size_t index, bool variadic) {
  Expression e = Expresso(c);
  if (e.IsEmpty()) c.Fail(Error::Syntax);
  if (index < DeclaredCount(signature) && signature.parameters[index].isArray) c.Fail(Error::KindMismatch);
  // Reported at the token that ended the argument, which has been read by now.
  const Type parameter = ParameterType(signature, index, e.type, variadic, c);
  CheckAssignable(c, parameter, e.type);
  c.tokens.StepBack();
  Argument argument{.type = SlotType(parameter)};
  if (parameter == Type::String) {
    argument.freed = true;
    if (e.operand == SymbolTable::kEmptyString) {
      argument.operand = e.operand;
      return argument;
    }
    Load(c, e);
    OwnTopString(c, "i634");
    return argument;
  }
  if (e.operand && !IsComposite(e.type) && !NeedsConversion(parameter, e.type)) {
    argument.operand = e.operand;
    return argument;
  }
  Load(c, e);
  if (IsComposite(parameter)) {
    CopyCompositeArgument(c, parameter);
  } else {
    ConvertTop(c, parameter);
  }
  return argument;
}

void PushArgument(ExpressionContext& c, const Argument& argument) {
  if (!argument.operand) return c.stack.PopToMachineStack();
  const Type type = IsComposite(argument.type) || argument.isArray ? Type::KLong : argument.type;
  Move(c, kMachineStack, argument.operand, type);
}

std::string CallTarget(ExpressionContext& c, Token function) {
  const Function& entry = c.functions[function];
  if (entry.linkage != Linkage::External) return FunctionEntryLabel(c, function.index());
  return std::string(LinkName(c, entry.funcLabel));
}

// The callee left the new value in the slot, in the parameter's type. It goes back through ebx, or ebx:ecx, which
// hold nothing after a call, while eax and edx may hold its result.
void WriteBack(ExpressionContext& c, const Argument& argument, int offset) {
  const Memory slot = At(Reg::Esp, offset, argument.type);
  const Type own = argument.variableType;
  if (IsFloating(argument.type)) {
    c.out.Code(Ins::Fld, slot, "i873");
  } else {
    c.out.Load(Reg::Ebx, slot, "i877");
  }
  Conv(c, Reg::Ebx, own, argument.type);
  if (IsFloating(own)) return FloatStore(c, argument.byReference, own);
  Move(c, argument.byReference, Reg::Ebx, Widened(own));
}

// "(" [argument {"," argument}] ")", then the call that `emitCall` writes and the work on the slots after it.
// Pushes the result.
template <typename EmitCall>
void CompileCall(ExpressionContext& c, const Signature& signature, bool readsAsDeclared, EmitCall emitCall) {
  const bool variadic = IsVariadic(signature);
  const Type result = CallerResult(signature);
  const int depthBefore = c.stack.depth();

  std::vector<Argument> arguments;
  if (!c.tokens.Accept(Keyword::CloseParen)) {
    for (;;) {
      const size_t index = arguments.size();
      const bool byReference = c.tokens.PeekToken() == Keyword::At && !IsIndirectCallAhead(c);
      if (byReference) c.tokens.NextToken();
      arguments.push_back(byReference ? ByReference(c, signature, index, variadic, readsAsDeclared)
                                      : ByValue(c, signature, index, variadic));
      const Token next = c.tokens.NextToken();
      if (next == Keyword::CloseParen) break;
      if (!next.IsAnyOf(Keyword::Comma, Keyword::Semicolon, TokenKind::Colon)) c.Fail(Error::Syntax);
    }
  }
  if (arguments.size() < DeclaredCount(signature)) c.Fail(Error::TooFewArguments);

  // Everything that was live before the call is in a temporary, so nothing is lost when the arguments are pushed.
  c.stack.FlushAccumulators();
  int bytes = 0;
  for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument) {
    PushArgument(c, *argument);
    bytes += argument->isArray || IsComposite(argument->type) ? 4 : SlotSize(argument->type);
  }
  if (c.stack.depth() != depthBefore) c.Fail(Error::Compiler, "callArgs");

  if (IsComposite(result)) {
    const Token area = HiddenVariable(c, Text(".compositeReturnAddr.", Hex(c.hiddenComposites++)), result);
    c.symbols[area].type = result;
    Move(c, Reg::Ebx, area, Type::KLong);
  }
  emitCall();

  const bool readsSlots = std::ranges::any_of(arguments, [](const Argument& a) { return a.freed || a.byReference; });
  const bool callerPops = signature.kind == FunctionKind::CFunction;
  if (readsSlots && !callerPops) c.out.Code(Ins::Sub, Reg::Esp, bytes, "xnt1i");
  int offset = 0;
  for (const Argument& argument : arguments) {
    if (argument.freed) {
      c.out.Load(Reg::Esi, At(Reg::Esp, offset, Type::KLong), "i871");
      c.out.Call("%____free", "i872");
    } else if (argument.byReference) {
      WriteBack(c, argument, offset);
    }
    offset += argument.isArray || IsComposite(argument.type) ? 4 : SlotSize(argument.type);
  }
  if (bytes > 0 && (readsSlots || callerPops)) c.out.Code(Ins::Add, Reg::Esp, bytes, "i633");

  if (IsFloating(result)) {
    c.stack.Push({Reg::Eax, result});
  } else {
    c.stack.Push({Reg::Eax, result, Owner::Temporary});
  }
}

}  // namespace

void ExpressCall(ExpressionContext& c, Token function) {
  if (!c.functions[function].declared) c.DeclareFromLibrary(function);
  const Function& callee = c.functions[function];
  if (!callee.declared) c.Fail(Error::Undeclared);
  c.tokens.Expect(Keyword::OpenParen);
  c.stack.FlushAccumulators();
  const std::string target = CallTarget(c, function);
  CompileCall(c, callee.signature, callee.linkage != Linkage::External, [&] { c.out.Call(target, "i619b"); });
}

// A null address skips the arguments and the call, and gives 0.
void ExpressIndirectCall(ExpressionContext& c) {
  const Token name = c.tokens.PeekToken();
  if (!name.IsAnyOf(TokenKind::Variable, TokenKind::Array)) c.Fail(Error::Syntax);
  EnsureStorage(c, name);
  // A FUNCADDR variable or array has its own prototype; a FUNCADDR member of a composite has the member's.
  const bool ownPrototype = DeclaredType(c, name) == Type::FuncAddr;
  c.lastMember = nullptr;
  Expression address = Expresso(c);
  if (address.type != Type::FuncAddr) c.Fail(Error::TypeMismatch);
  if (address.next != Keyword::OpenParen) c.Fail(Error::Syntax);
  const Signature* signature = ownPrototype   ? c.symbols[name].signature
                               : c.lastMember ? c.lastMember->signature
                                              : nullptr;
  if (!signature) c.Fail(Error::Compiler, "@@@");
  Load(c, address);

  c.stack.FlushAccumulators();
  const Reg reg = c.stack.TopAccumulator();
  const LocalLabel null = c.out.NewLabel();
  if (reg != Reg::Eax) c.out.Code(Ins::Mov, Reg::Eax, reg, "i601");
  c.out.Code(Ins::Xor, Reg::Edx, Reg::Edx, "i602");
  c.out.Code(Ins::Test, Reg::Eax, Reg::Eax, "i603");
  c.out.Jump(Ins::Jz, null, "i604", Direction::FarForward);
  c.stack.FlushAccumulators();

  const Type result = CallerResult(*signature);
  CompileCall(c, *signature, false, [&] {
    // The address is the value below the arguments, which have all been pushed.
    const Value target = c.stack.ReleaseAccumulator();
    c.out.Code(Ins::Call, target.reg, "i620");
  });
  if (IsFloating(result)) {
    const LocalLabel done = c.out.NewLabel();
    c.out.Jump(Ins::Jmp, done, "i621a");
    c.out.EmitLabel(null);
    c.out.Code(Ins::Fldz, "i621b");
    c.out.EmitLabel(done);
  } else {
    c.out.EmitLabel(null);
  }
}

Token ReturnValueCode(ExpressionContext& c) {
  const Function& function = c.CurrentFunction();
  const Type result = function.signature.result;
  Expression e = Expresso(c);

  if (IsComposite(result)) {
    const Token area = HiddenVariable(c, kCompositeReturnValue, Type::KLong);
    if (e.IsEmpty()) {
      Move(c, Reg::Edi, area, Type::KLong);
      c.out.Code(Ins::Xor, Reg::Esi, Reg::Esi, "i865b");
    } else {
      // The value must hold at least as many bytes as the result, or be a plain address.
      const bool isComposite = IsComposite(e.type) && c.SizeOf(e.type) >= c.SizeOf(result);
      if (!isComposite && !IsInt32(e.type)) c.Fail(Error::TypeMismatch);
      Load(c, e);
      const Value value = c.stack.ReleaseAccumulator();
      if (value.reg != Reg::Esi) c.out.Code(Ins::Mov, Reg::Esi, value.reg, "i863a");
      Move(c, Reg::Edi, area, Type::KLong);
    }
    c.out.Code(Ins::Mov, Reg::Ecx, c.SizeOf(result), "i863");
    c.out.Code(Ins::Mov, Reg::Eax, Reg::Edi, "i864");
    c.out.Call("%_assignComposite", "i864b");
    c.stack.Clear();
    return e.next;
  }

  if (e.IsEmpty()) {
    if (result == Type::Giant) {
      c.out.Code(Ins::Xor, Reg::Edx, Reg::Edx, "i860");
      c.out.Code(Ins::Xor, Reg::Eax, Reg::Eax, "i860a");
    } else if (IsFloating(result)) {
      c.out.Code(Ins::Fldz, "i861");
    } else {
      c.out.Code(Ins::Xor, Reg::Eax, Reg::Eax, "i862");
    }
    c.stack.Clear();
    return e.next;
  }

  if (result == Type::Void) c.Fail(Error::Void);
  if (AssignConv(result, e.type) == Assignment::Refused) c.Fail(Error::TypeMismatch);
  Load(c, e);
  ConvertTop(c, result);
  if (result == Type::String) OwnTopString(c, "i870");
  const Value value = c.stack.ReleaseAccumulator();
  if (!IsFloating(result) && value.reg != Reg::Eax) {
    c.out.Code(Ins::Mov, Reg::Eax, value.reg, "i869");
    if (result == Type::Giant) c.out.Code(Ins::Mov, Reg::Edx, HighHalf(value.reg), "i869a");
  }
  c.stack.Clear();
  return e.next;
}

void ExpressFunctionAddress(ExpressionContext& c, Token function) {
  c.tokens.Expect(Keyword::OpenParen);
  c.tokens.Expect(Keyword::CloseParen);
  const Reg reg = c.stack.AllocAccumulator(Type::FuncAddr, Owner::Temporary);
  c.out.Code(Ins::Mov, reg, Text("addr ", CallTarget(c, function)), "i621");
}

}  // namespace kova
