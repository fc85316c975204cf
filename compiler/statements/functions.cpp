// Function definitions and their ends, RETURN, and SUB ... END SUB.
//
// A function's entry code depends on its frame and on whether it has strings or arrays to free, which only its end
// tells. So its body is held back from the definition line on, and END FUNCTION writes the entry code ahead of it.

#include <optional>

#include "compiler/emit/storage.h"
#include "compiler/expressions/calls.h"
#include "compiler/frontend/keyword_table.h"
#include "compiler/statements/statement.h"

namespace kova {
namespace {

// Compiles function and SUB definitions, whose code must be written in another order than it
// becomes known. CompileFunction checks the definition against its declaration, gives the
// parameters storage and starts holding the body, which the statements and RETURN then fill.
// CompileEndFunction adds the exit code to it, writes the entry code ahead of it and releases it.
// Entry and exit code share one stack layout and must agree on whether there are locals to free,
// so a change to one needs a look at the other. c.funcNumber, c.subNumber and c.frame carry the
// state between the calls.
constexpr int kLeastFrameBytes = 256;
// The fixed part of the frame: 8 bytes from enter, 12 for the saved esi, edi and ebx, and 16 for
// the unwind record, 36 in all. So the record's lowest word sits at ebp-36 and the saved ebx at
// ebp-20, offsets that the entry and exit code write as plain numbers.
constexpr int kFrameHeaderBytes = 36;

std::string Label(const Compilation& c, std::string_view family) {
  return Text(family, Hex(c.funcNumber), '.', c.progLabel);
}

// "end.sub3.1.prog": the end of the function's SUB number 1.
std::string SubLabel(const Compilation& c, std::string_view family) {
  return Text(family, Hex(c.funcNumber), '.', Hex(c.subNumber), '.', c.progLabel);
}

bool IsEntryFunction(const Compilation& c) { return c.funcNumber == FunctionTable::kEntryFunction; }

// The first definition line ends the routine that the prolog's statements went into.
void CloseProlog(Compilation& c) {
  // The one-time initialiser calls PrologCode unconditionally, so when no statement has opened the
  // routine an empty one is written. Only a routine that was already open has a frame for leave to
  // undo.
  if (!c.prologOpen) {
    BeginPrologRoutine(c, "i156", "i157");
    c.out.Code(Ins::Ret, "i158 ;;; end prolog code");
  } else {
    c.out.EmitAsm("\tleave\t;;; i160a");
    c.out.Code(Ins::Ret, "i161 ;;; end prolog code");
  }
}

// The system's entry calls this with the entry function's arguments, which are all 0.
void WriteStartRoutine(Compilation& c, const Function& function) {
  c.out.EmitLabel(StartRoutineLabel(c));
  const int words = function.argumentBytes / 4;
  if (words > 0) {
    c.out.Code(Ins::Xor, Reg::Eax, Reg::Eax, "i162a");
    for (int i = 0; i < words; ++i) c.out.Code(Ins::Push, Reg::Eax, "i162b");
  }
  c.out.Call(FunctionEntryLabel(c, c.funcNumber), "i162c");
  // A CFunction leaves its arguments to the caller; the other kinds have already dropped them with
  // their own ret.
  if (words > 0 && function.signature.kind == FunctionKind::CFunction) {
    c.out.Code(Ins::Add, Reg::Esp, function.argumentBytes);
  }
  c.out.Code(Ins::Ret, 0, "i162d");
}

// One name, or for an ANY parameter a group "(" name {"," name} ")" of names for the one slot.
void DefineParameter(Compilation& c, const Parameter& declared, Token& token) {
  if (token == Keyword::At) token = c.tokens.NextToken();
  const bool group = token == Keyword::OpenParen;
  if (group) {
    if (declared.type != Type::Any) c.Fail(Error::Syntax);
    token = c.tokens.NextToken();
  }
  Token firstName;
  while (true) {
    Type type = c.tokens.TypeKeywordType(token);
    if (type == Type::Etc) c.Fail(Error::Syntax);
    // A prototype written here holds in the body; without one, the declaration's holds.
    const Signature* prototype = declared.prototype;
    if (type == Type::FuncAddr && IsPrototypeAhead(c, token)) prototype = c.symbols.Keep(ParsePrototype(c, token));
    if (!token.IsAnyOf(TokenKind::Variable, TokenKind::Array)) c.Fail(Error::Syntax);
    const bool isArray = token.kind() == TokenKind::Array;
    if (isArray) {
      c.tokens.Expect(Keyword::OpenBracket);
      c.tokens.Expect(Keyword::CloseBracket);
    }
    const Type suffix = token.type();
    // The keyword and the name's suffix must agree when both are given. With neither, the
    // parameter is a KLONG.
    if (suffix != Type::None && type != Type::None && suffix != type) c.Fail(Error::TypeMismatch);
    if (type == Type::None) type = suffix != Type::None ? suffix : Type::KLong;

    if (declared.type == Type::Any) {
      if (declared.isArray && !isArray) c.Fail(Error::KindMismatch);
      // A plain ANY slot refuses GIANT and the floating types other than SINGLE. When the slot is
      // declared as an array, the element type is not checked.
      if (!declared.isArray && (type == Type::Giant || (IsFloating(type) && type != Type::Single))) {
        c.Fail(Error::TypeMismatch);
      }
    } else {
      if (declared.isArray != isArray) c.Fail(Error::KindMismatch);
      if (declared.type != type) c.Fail(Error::TypeMismatch);
    }

    Symbol& symbol = c.symbols[token];
    symbol.type = type;
    if (type == Type::FuncAddr) symbol.signature = prototype;
    symbol.token = symbol.token.WithScope(Scope::Argument);
    // A name that already has storage was defined before in this function: the list (a, a) fails
    // at the second a.
    if (symbol.IsAllocated()) c.Fail(Error::DuplicateDefinition);
    if (!firstName) {
      firstName = symbol.token;
      AllocateStorage(c, symbol.token);
    } else {
      // Later names of a group get no storage of their own. They copy the first one's place, so
      // the whole group reads and writes one argument slot.
      const Symbol& shared = c.symbols[firstName];
      symbol.inFrame = shared.inFrame;
      symbol.offset = shared.offset;
      symbol.m_addr = shared.m_addr;
    }
    token = c.tokens.NextToken();
    if (!group) return;
    if (token == Keyword::CloseParen) {
      token = c.tokens.NextToken();
      return;
    }
    if (token != Keyword::Comma) c.Fail(Error::Syntax);
    token = c.tokens.NextToken();
    if (token == Keyword::OpenParen) c.Fail(Error::Syntax);
  }
}

// "(" [parameter {"," parameter}] ")" [type]
Token DefineParameters(Compilation& c, Function& function) {
  c.tokens.Expect(Keyword::OpenParen);
  const std::vector<Parameter>& declared = function.signature.parameters;
  size_t matched = 0;
  Token token = c.tokens.NextToken();
  if (token != Keyword::CloseParen) {
    while (true) {
      if (matched == declared.size() || declared[matched].type == Type::Etc) c.Fail(Error::TooManyArguments);
      DefineParameter(c, declared[matched++], token);
      if (token == Keyword::CloseParen) break;
      if (token != Keyword::Comma) c.Fail(Error::Syntax);
      token = c.tokens.NextToken();
    }
  }
  // A trailing ETC is the open end of the list and takes no name here. With two parameters and an
  // ETC declared, needed is 3 - 1 = 2, and a third name has already been refused above.
  const size_t needed = !declared.empty() && declared.back().type == Type::Etc ? declared.size() - 1 : declared.size();
  if (matched < needed) c.Fail(Error::TooFewArguments);
  token = c.tokens.NextToken();
  function.defaultType = Type::KLong;
  if (IsTypeKeyword(token)) {
    function.defaultType = c.tokens.TypeKeywordType(token);
  }
  return token;
}

// Pushes `words` zero words, as the entry code's way of clearing the frame.
void PushZeros(Compilation& c, int words) {
  // Up to 2 words push the constant, up to 8 push a cleared eax, and longer runs loop. For 21
  // words perLoop is 8 and loops is 2, which covers 16, and the last line pushes the other 5. Eax
  // and ecx may be overwritten, so nothing can be kept in them across this code.
  if (words <= 2) {
    for (int i = 0; i < words; ++i) c.out.Code(Ins::Push, 0, i == 0 ? Tag(".") : Tag(".."));
    return;
  }
  if (words <= 8) {
    c.out.Code(Ins::Xor, Reg::Eax, Reg::Eax, Tag::Verbatim(";;; ."));
    for (int i = 0; i < words; ++i) c.out.Code(Ins::Push, Reg::Eax, "..");
    return;
  }
  const int perLoop = words <= 16 ? 4 : 8;
  const int loops = words / perLoop;
  c.out.Code(Ins::Mov, Reg::Ecx, loops, "..");
  c.out.Code(Ins::Xor, Reg::Eax, Reg::Eax, "...");
  const LocalLabel top = c.out.NewLabel();
  c.out.EmitLabel(top);
  for (int i = 0; i < perLoop / 4; ++i) c.out.EmitAsm("\tpush\teax, eax, eax, eax");
  c.out.Code(Ins::Dec, Reg::Ecx, "....");
  c.out.Jump(Ins::Jnz, top, ".....", Direction::Backward);
  for (int i = 0; i < words - loops * perLoop; ++i) c.out.Code(Ins::Push, Reg::Eax, "......");
}

// The strings and arrays that the function's clean-up routine frees.
std::vector<const Symbol*> LocalsToFree(Compilation& c) {
  std::vector<const Symbol*> locals;
  for (const Symbol* symbol : c.symbols.OfFunction(c.funcNumber)) {
    const Scope scope = symbol->token.scope();
    // Arguments have another scope and are left out; STATIC and SHARED variables are freed by the
    // shutdown routine instead.
    if (scope != Scope::Auto && scope != Scope::AutoX) continue;
    if (!symbol->IsAllocated() || !symbol->inFrame) continue;
    const bool isArray = symbol->token.kind() == TokenKind::Array;
    if (isArray || (symbol->token.kind() == TokenKind::Variable && symbol->type == Type::String)) {
      locals.push_back(symbol);
    }
  }
  return locals;
}

void WriteLocalInitialization(Compilation& c) {
  const int localBytes = c.frame.localBytes;
  // The whole frame is the local bytes rounded up to a multiple of 16, and at least 256, of which
  // the header is already on the stack. For 300 local bytes this gives 304 - 36 = 268.
  int remaining = std::max((localBytes + 15) / 16 * 16, kLeastFrameBytes) - kFrameHeaderBytes;
  if (localBytes == 0) {
    c.out.Code(Ins::Sub, Reg::Esp, 220);
    return;
  }
  // 300 local bytes give (276 >> 2) + 1 = 70 words. Sizes from 20 to 23 give 0, and sizes from 1
  // to 19 a negative count, which is refused as a compiler error.
  const int words = ((localBytes - 24) >> 2) + 1;
  if (words < 0) c.Fail(Error::Compiler, "count");
  if (words != 0) {
    c.out.EmitAsm(';');
    c.out.EmitAsm(";\t#### Begin Local Initialization Code ####");
    PushZeros(c, words);
    c.out.EmitAsm(";\t#### End Local Initialization Code ####");
    c.out.EmitAsm(';');
    constexpr std::string_view kRule =
        ";\t################################################################################";
    c.out.EmitAsm(kRule);
    c.out.EmitAsm(";\t### *** IMPORTANT *** - If hand-optimizing by eliminating the initialization ###");
    c.out.EmitAsm(";\t### code above, the first 'sub esp,____' line below must be uncommented      ###");
    c.out.EmitAsm(";\t### and the second must be either deleted or commented out.                  ###");
    c.out.EmitAsm(";\t### !!! Failure to do so will cause the resultant program to crash !!!       ###");
    c.out.EmitAsm(kRule);
    c.out.EmitAsm(';');
    c.out.EmitAsm(";\tsub esp,", remaining);
  }
  // The pushes may pass the frame's end: for 300 local bytes 268 - 280 = -12, and subtracting -12
  // moves esp back up to ebp-304. For 40 local bytes five words are pushed and 220 - 20 = 200
  // bytes remain.
  remaining -= 4 * words;
  if (remaining != 0) {
    c.out.Code(Ins::Sub, Reg::Esp, remaining, "i114a");
    c.out.EmitAsm(';');
  }
}

// Points each composite variable of the function at its part of a zeroed area below the frame.
void WriteCompositeInitialization(Compilation& c) {
  const CompositeBlock& block = c.frame.composites;
  if (block.parts.empty()) return;
  c.out.EmitAsm(";\t#### Begin Composite Initialization Code ####");
  // The extra word covers a size that is not a multiple of 4: 10 bytes give 3 words. Esp then
  // points at offset 0 of the block and must not move until the last lea has used it.
  PushZeros(c, (block.size >> 2) + 1);
  c.out.EmitAsm(";\t#### End Composite Initialization Code ####");
  c.out.EmitAsm(';');
  constexpr Reg kRegisters[] = {Reg::Eax, Reg::Ebx, Reg::Ecx, Reg::Edx, Reg::Edi};
  constexpr const char* kTags[] = {"i125", "i125a", "i125b", "i125c", "i125d"};
  for (size_t start = 0; start < block.parts.size(); start += 5) {
    const size_t end = std::min(start + 5, block.parts.size());
    for (size_t i = start; i < end; ++i) {
      c.out.Code(Ins::Lea, kRegisters[i - start], At(Reg::Esp, block.parts[i].offset), Tag(kTags[i - start]));
    }
    for (size_t i = start; i < end; ++i) {
      c.out.Store(PlaceOf(c.symbols[block.parts[i].variable], Type::KLong), kRegisters[i - start]);
    }
  }
}

// The entry function makes this call each time it is entered, and the flag lets the work run once:
// -1 returns at once, any other value goes on.
void WriteOnceInitializer(Compilation& c) {
  const std::string entered = Text("%%%entered.", c.progLabel);
  c.out.EmitLabel("%%%%initOnce.", c.progLabel);
  const LocalLabel done = c.out.NewLabel();
  c.out.EmitAsm("\tcmp d[", entered, "],-1\t\t;;; i117");
  c.out.EmitAsm("\tjne > ", done, "\t;;; i117a");
  c.out.EmitAsm("\tret\t\t\t;;; i117b");
  c.out.EmitLabel(done);
  c.out.Call(Text("PrologCode.", c.progLabel), "i118a");
  // Esi and edi carry the limits of the area to clear. The flag's section, with the suffix
  // internals, sorts between them, so the flag is cleared too and may be set only afterwards. The
  // shared composites also wait, so that the pointers stored for them are not wiped.
  c.out.EmitAsm("\tmov esi,addr %_begin_external_data_", c.progLabel);
  c.out.EmitAsm("\tmov edi,addr %_end_external_data_", c.progLabel);
  c.out.EmitAsm("\tcall %_ZeroMemory");
  c.out.Call(Text("InitSharedComposites.", c.progLabel), "i119");
  c.out.Code(Ins::Mov, Memory{.label = entered}, -1);
  c.out.Code(Ins::Ret, "i120");
  c.out.EmitAsm("data section '", c.progLabel, "$internals'");
  c.out.EmitAsm("align 4");
  c.out.EmitLabel(entered);
  c.out.EmitAsm("db 4 dup ?");
  c.out.EmitAsm(".code");
}

void WriteEntryCode(Compilation& c, const Function& function, bool hasCleanUp) {
  c.out.EmitAsm(";  *****");
  c.out.EmitAsm(";  *****  FUNCTION  ", function.name, " ()  *****");
  c.out.EmitAsm(";  *****");
  c.out.EmitLabel(FunctionEntryLabel(c, c.funcNumber));
  if (c.options.profile) c.out.EmitAsm("  call  _penter@0     ;;; i111g");
  c.out.EmitAsm("\tenter 8,0\t\t\t;;; i112");
  c.out.Code(Ins::Push, Reg::Esi, "save esi");
  c.out.Code(Ins::Push, Reg::Edi, "save edi");
  c.out.Code(Ins::Push, Reg::Ebx, "save ebx");
  // The record is pushed from its highest word down: clean-up routine, frame pointer, handler,
  // previous record. That leaves esp at ebp-36 on the layout Windows expects, previous record
  // first and handler next, so esp itself can go into fs:[0].
  if (hasCleanUp) {
    c.out.EmitAsm("  push addr ", Label(c, "free.func"));
    c.out.EmitAsm("  push ebp");
    c.out.EmitAsm(c.options.goLink ? "  push addr KrtUnwinder   ;;; golink proc decoration"
                                   : "  push addr _KrtUnwinder");
    c.out.EmitAsm("  fs push [0]");
    c.out.EmitAsm("  fs mov [0],esp  ;;; install unwind handler");
  } else {
    // Without a handler the same 16 bytes are still set aside, so the offsets of the locals do not
    // depend on it.
    c.out.EmitAsm("  sub esp,16      ;;; reserved for unwind handler");
  }
  if (IsEntryFunction(c)) c.out.Call(Text("%%%%initOnce.", c.progLabel));
  WriteLocalInitialization(c);
  WriteCompositeInitialization(c);
  // Ebx itself is no longer reliable here, since the composite code above uses it as a work
  // register.
  if (c.compositeReturn) {
    // The caller passed the result's buffer in ebx, which the pushes above saved at ebp-20.
    c.out.Code(Ins::Mov, Reg::Eax, At(Reg::Ebp, -20));
    c.out.Store(PlaceOf(c.symbols[c.compositeReturn], Type::KLong), Reg::Eax);
  }
}

void WriteExitCode(Compilation& c, const Function& function, const std::vector<const Symbol*>& toFree) {
  c.out.EmitAsm("align 8");
  c.out.EmitAsm("end.", function.name, '.', c.progLabel, ":  ;;; Function end label for Assembly Programmers.");
  c.out.EmitLabel(Label(c, "end.func"));
  if (c.options.profile) {
    c.out.EmitAsm("  push  eax            ;;; i107a");
    c.out.EmitAsm("  call  _pexit@0       ;;; i107b");
    c.out.EmitAsm("  pop   eax            ;;; i107c");
  }
  // The previous record at ebp-36 goes back into fs:[0] before the direct call, so the handler is
  // out of the chain while the locals are freed. Ebx can be used for this because the caller's
  // value is popped below.
  if (!toFree.empty()) {
    c.out.EmitAsm("  mov ebx,[ebp-36]");
    c.out.EmitAsm("  fs mov [0],ebx       ;;; remove unwind handler");
    c.out.EmitAsm("  call ", Label(c, "free.func"));
  }
  if (IsEntryFunction(c) && !c.options.library && !c.options.profile) {
    c.out.Call(Text("end_program.", c.progLabel), "i108");
  }
  // Puts esp back at the saved ebx whatever is still on the stack, such as the return address of a
  // SUB that was left by RETURN. The pops then mirror the pushes of the entry code.
  c.out.Code(Ins::Lea, Reg::Esp, At(Reg::Ebp, -20), Tag::Verbatim("\t\t;;; i110"));
  c.out.Code(Ins::Pop, Reg::Ebx, Tag::Verbatim("\t\t;;; restore ebx"));
  c.out.Code(Ins::Pop, Reg::Edi, Tag::Verbatim("\t\t;;; restore edi"));
  c.out.Code(Ins::Pop, Reg::Esi, Tag::Verbatim("\t\t;;; restore esi"));
  c.out.EmitAsm("\tleave\t\t\t\t\t;;;  i111 replaces 'mov esp,ebp' 'pop ebp'");
  const int bytes = function.argumentBytes;
  if (bytes == 0) {
    c.out.Code(Ins::Ret, Tag::Verbatim("\t\t\t\t;;; i111d"));
  } else if (function.signature.kind == FunctionKind::CFunction) {
    c.out.Code(Ins::Ret, "i111c");
  } else {
    c.out.Code(Ins::Ret, bytes, function.signature.kind == FunctionKind::Function ? "i111a" : "i111b");
  }
  if (!toFree.empty()) {
    c.out.EmitLabel(Label(c, "free.func"));
    for (const Symbol* symbol : toFree) FreeVariable(c, *symbol);
    c.out.EmitAsm("  ret");
  }
  c.out.EmitAsm(";-peep");
  c.out.EmitAsm(";  *****");
  c.out.EmitAsm(";  *****  END FUNCTION  ", function.name, " ()  *****");
  c.out.EmitAsm(";  *****");
}

// END FUNCTION [value]
Token CompileEndFunction(Compilation& c) {
  c.statementsBegun = false;
  c.declarationsMade = false;
  if (!c.inFunction || c.funcNumber == 0) c.FailNesting();
  if (c.nesting.IsAnythingOpen()) {
    c.nesting.inSub = false;
    c.nesting.blocks.clear();
    c.FailNesting();
  }
  // The value's code falls through into the end.func label that WriteExitCode writes next, so no
  // jump is needed as it is in RETURN.
  const Token next = ReturnValueCode(c);
  const Function& function = c.CurrentFunction();
  // Taken only now, because the body's statements may have added locals. Entry and exit code must
  // get the same answer, or the exit would unlink a handler that was never installed.
  const std::vector<const Symbol*> toFree = LocalsToFree(c);
  WriteExitCode(c, function, toFree);

  // The exit code has gone into the held body. The entry code is now written ahead of it from the
  // final c.frame, and only then is the body released behind it.
  c.out.WriteAheadOfBody();
  WriteEntryCode(c, function, !toFree.empty());
  c.out.ReleaseBody();
  if (IsEntryFunction(c)) WriteOnceInitializer(c);

  c.inFunction = false;
  c.funcNumber = 0;
  c.compositeReturn = Token();
  return next;
}

// END SUB
Token CompileEndSub(Compilation& c) {
  if (!c.nesting.inSub || !c.nesting.blocks.empty()) c.FailNesting();
  // Running off the SUB's last statement reaches end.sub and returns, while out.sub is where the
  // jump written by CompileSub lands. The number is raised only after both labels are built.
  c.out.EmitLabel(SubLabel(c, "end.sub"));
  c.out.Code(Ins::Ret, "i127");
  c.out.EmitLabel(SubLabel(c, "out.sub"));
  c.nesting.inSub = false;
  ++c.subNumber;
  return c.tokens.NextToken();
}

}  // namespace

// (FUNCTION | SFUNCTION | CFUNCTION) [type] name "(" [parameter {"," parameter}] ")" [type]
Token CompileFunction(Compilation& c, Token first) {
  const FunctionKind kind = first == Keyword::SFunction   ? FunctionKind::SFunction
                            : first == Keyword::CFunction ? FunctionKind::CFunction
                                                          : FunctionKind::Function;
  // A definition while the previous function is open would leave that one without its entry code.
  if (c.inFunction && !c.nesting.errorReported) c.Fail(Error::WithinFunction);
  c.out.EmitAsm(".code");
  if (!c.inFunctionSection) CloseProlog(c);
  c.nesting = Nesting();
  c.subNumber = 0;
  c.inFunctionSection = true;

  Token name = c.tokens.NextToken();
  Type type = c.tokens.TypeKeywordType(name);
  if (type == Type::None) type = name.type();
  // A narrow result is a KLONG here, on either side: the definition line need not repeat it.
  const auto asDefined = [](Type result) { return result == Type::None || IsNarrow(result) ? Type::KLong : result; };
  if (name.kind() != TokenKind::Function) c.Fail(Error::Syntax);
  Function& function = c.functions[name];
  if (!function.declared) c.Fail(Error::Undeclared);
  if (function.defined) c.Fail(Error::DuplicateDefinition);
  // A definition that does not match its declaration is reported once the function is open, so that its
  // END FUNCTION closes it instead of being a second error.
  std::optional<Error> mismatch;
  // A later check overwrites an earlier one, so the last that applies is reported: a wrong kind
  // together with a wrong result type gives TypeMismatch.
  if (function.linkage == Linkage::External) mismatch = Error::InternalExternal;
  if (function.signature.kind != kind) mismatch = Error::CrossedFunctions;
  if (asDefined(function.signature.result) != asDefined(type)) mismatch = Error::TypeMismatch;
  const int mismatchAt = c.tokens.position();

  c.funcNumber = name.index();
  function.defined = true;
  c.inFunction = true;
  c.functionKind = kind;
  c.frame = Frame();
  c.hiddenComposites = 0;
  c.compositeReturn = Token();
  if (IsEntryFunction(c)) WriteStartRoutine(c, function);

  // A composite result is returned through a hidden local that holds the address of the caller's
  // buffer; the entry code fills it in.
  if (IsComposite(function.signature.result)) {
    const Token pattern(TokenKind::Variable, Type::None, Scope::AutoX);
    const Token hidden = c.symbols.AddSymbol(kCompositeReturnValue, pattern, c.funcNumber);
    Symbol& symbol = c.symbols[hidden];
    if (symbol.IsAllocated()) c.Fail(Error::Compiler, "comRetVal");
    symbol.type = function.signature.result;
    AllocateStorage(c, hidden);
    c.compositeReturn = symbol.token;
  }

  const Token next = DefineParameters(c, function);
  // This label goes out at once, while everything from funcBody on is held until END FUNCTION. The
  // entry code therefore lands between the two labels and runs on into the body.
  c.out.EmitAlignedLabel(function.funcLabel);
  c.out.HoldBody();
  c.out.EmitLabel(Label(c, "funcBody"));
  if (mismatch) c.FailAt(mismatchAt, *mismatch);
  return next;
}

// END [FUNCTION | SUB | IF | SELECT | PROGRAM | EXPORT | CODE]
Token CompileEnd(Compilation& c, Token) {
  const Token word = c.tokens.NextToken();
  c.statementsBegun = false;
  if (word == Keyword::Export) {
    c.inExportBlock = false;
    return kEndOfLine;
  }
  if (word == Keyword::Code) {
    if (!c.inCodeBlock) c.PrintLine("> Ignored an extraneous END CODE");
    c.inCodeBlock = false;
    if (c.codeLines == 0) c.PrintLine("> No code between [CODE, END CODE]");
    c.codeLines = 0;
    return c.tokens.NextToken();
  }
  c.statementsBegun = true;
  if (word == Keyword::Function) return CompileEndFunction(c);
  if (word == Keyword::If) return CompileEndIf(c, word);
  if (word == Keyword::Select) return CompileEndSelect(c, word);
  if (word == Keyword::Sub) return CompileEndSub(c);
  // A bare END with nothing after it counts as END PROGRAM.
  if (word == Keyword::Program || word.EndsStatement()) return CompileEndProgram(c);
  c.Fail(Error::Syntax);
}

// RETURN [value]
Token CompileReturn(Compilation& c, Token) {
  c.statementsBegun = true;
  if (!c.inFunction) c.Fail(Error::OutsideFunctions);
  const Token next = ReturnValueCode(c);
  // Leaving through the shared exit is what unlinks the handler, frees the locals and restores the
  // registers.
  c.out.Jump(Ins::Jmp, Label(c, "end.func"), "i258");
  return next;
}

// SUB label
Token CompileSub(Compilation& c, Token) {
  c.statementsBegun = true;
  if (c.nesting.IsAnythingOpen()) {
    c.nesting.inSub = false;
    c.nesting.blocks.clear();
    c.FailNesting();
  }
  const Token label = c.tokens.NextToken();
  if (label.kind() != TokenKind::Label) c.Fail(Error::Syntax);
  if (label.type() != Type::SubAddr) c.Fail(Error::TypeMismatch);
  // Statements ahead of the SUB must not run into it, so they jump to the out.sub label that END
  // SUB writes. The align follows the jump, so its padding is not executed.
  c.out.Jump(Ins::Jmp, SubLabel(c, "out.sub"), "i262");
  c.out.EmitAsm("align 16");
  EmitUserLabel(c, label);
  c.nesting.inSub = true;
  return c.tokens.NextToken();
}

}  // namespace kova
