// PRINT, READ, WRITE and DATA.
//
// PRINT joins its items into one temporary string, which the run-time prints and frees. The file number waits on the
// machine stack below a 64-byte argument area that the conversions of the items share.

#include "compiler/emit/storage.h"
#include "compiler/expressions/composites.h"
#include "compiler/expressions/expression.h"
#include "compiler/expressions/move.h"
#include "compiler/statements/statement.h"

namespace kova {
namespace {

constexpr int kArgumentArea = 64;

// The text printed so far is in the accumulator below the item, or there is none yet.
struct PrintState {
  bool hasText = false;
  bool endsWithItem = false;  // the line is ended
};

void ReserveArguments(Compilation& c, Tag tag = {}) { c.out.Code(Ins::Sub, Reg::Esp, kArgumentArea, tag); }
void ReleaseArguments(Compilation& c, Tag tag = {}) { c.out.Code(Ins::Add, Reg::Esp, kArgumentArea, tag); }

// Brings the text to eax, where the run-time's routines take it.
void TextToEax(Compilation& c) {
  const Value text = c.stack.ReleaseAccumulator();
  if (text.reg != Reg::Eax) c.out.Code(Ins::Mov, Reg::Eax, text.reg);
}

void PushNewText(Compilation& c) { c.stack.Push({Reg::Eax, Type::String, Owner::Temporary}); }

// Replaces the number on top of the stack with its text. The conversion may change every register but ebx, esi and
// edi, so a text that is held below it is saved.
void ConvertTopToText(Compilation& c) {
  const Value item = c.stack.ReleaseAccumulator();
  // A floating item lies on the x87 stack and holds no accumulator, so its text goes to the one the line leaves free.
  const Reg target = IsFloating(item.type) ? (c.stack.Holds(Reg::Eax) ? Reg::Ebx : Reg::Eax) : item.reg;
  const Reg other = OtherAccumulator(target);
  const bool saveText = c.stack.Holds(other);
  if (saveText) c.out.Code(Ins::Push, other);
  ReserveArguments(c);
  if (IsFloating(item.type)) {
    c.out.Store(At(Reg::Esp, 0, item.type), item.reg);
  } else if (item.type == Type::Giant) {
    c.out.Code(Ins::Mov, At(Reg::Esp, 4), HighHalf(item.reg), "i847");
    c.out.Code(Ins::Mov, At(Reg::Esp), item.reg, "i848");
  } else {
    c.out.Code(Ins::Mov, At(Reg::Esp), item.reg, "i848");
  }
  c.out.Call(Text("%_str.d.", TypeLowName(item.type)), "i849a");
  ReleaseArguments(c, "i849b");
  if (target != Reg::Eax) c.out.Code(Ins::Mov, target, Reg::Eax, "i849c");
  if (saveText) c.out.Code(Ins::Pop, other, "i849d");
  c.stack.Push({target, Type::String, Owner::Temporary});
}

// The two routines for an item: the one for an item in eax and a text in ebx, and the one for the other way round.
void JoinItem(Compilation& c, std::string_view itemInEax, std::string_view itemInEbx, Tag tag) {
  const ExpressionStack::Pair pair = c.stack.Topax2();
  if (pair.top.reg == Reg::Eax && pair.second.reg == Reg::Ebx) {
    c.out.Call(itemInEax, tag);
  } else if (pair.top.reg == Reg::Ebx && pair.second.reg == Reg::Eax) {
    c.out.Call(itemInEbx, tag);
  } else {
    c.Fail(Error::Compiler, "prn1");
  }
  PushNewText(c);
}

void CompilePrintItem(Compilation& c, PrintState& state) {
  c.tokens.StepBack();
  const bool isTab = c.tokens.PeekToken() == Keyword::Tab;
  const Expression item = Eval(c);
  if (IsComposite(item.type)) c.Fail(Error::TypeMismatch);
  if (isTab) {
    if (!state.hasText) {
      const Value column = c.stack.ReleaseAccumulator();
      if (column.reg != Reg::Eax && column.reg != Reg::Ebx) c.Fail(Error::Compiler, "prn0x");
      c.out.Call(column.reg == Reg::Eax ? "%_print.tab.first.a0" : "%_print.tab.first.a1", "i851");
      // Each leaves the new text where the column was.
      c.stack.Push({column.reg, Type::String, Owner::Temporary});
    } else {
      JoinItem(c, "%_print.tab.a0.eq.a1.tab.a0", "%_print.tab.a0.eq.a0.tab.a1", "i852");
    }
  } else {
    if (item.type != Type::String) ConvertTopToText(c);
    if (state.hasText) JoinItem(c, "%_concat.ubyte.a0.eq.a1.plus.a0.ss", "%_concat.ubyte.a0.eq.a0.plus.a1.ss", "i852");
  }
  state.hasText = true;
  state.endsWithItem = true;
  c.tokens.StepBack();
}

void CompileComma(Compilation& c, PrintState& state) {
  if (!state.hasText) {
    c.out.Call("%_PrintFirstComma", "i853");
  } else {
    TextToEax(c);
    c.out.Call("%_PrintAppendComma", "i854");
  }
  PushNewText(c);
  state.hasText = true;
}

// A run of k semicolons puts k - 1 blanks between its neighbours.
void CompileSemicolons(Compilation& c, PrintState& state) {
  int blanks = -1;
  while (c.tokens.PeekToken() == Keyword::Semicolon) {
    c.tokens.NextToken();
    ++blanks;
  }
  if (blanks <= 0) return;
  if (!state.hasText) {
    c.out.Code(Ins::Mov, Reg::Ebx, blanks, "i855");
    c.out.Call("%_PrintFirstSpaces", "i856");
  } else {
    TextToEax(c);
    c.out.Code(Ins::Mov, Reg::Ebx, blanks, "i857");
    c.out.Call("%_PrintAppendSpaces", "i858");
  }
  PushNewText(c);
  state.hasText = true;
}

bool StartsExpression(Token token) {
  switch (token.kind()) {
    case TokenKind::Variable:
    case TokenKind::Array:
    case TokenKind::Literal:
    case TokenKind::LocalConstant:
    case TokenKind::Function:
    case TokenKind::CharLiteral:
    case TokenKind::SharedConstant:
    case TokenKind::Intrinsic:
    case TokenKind::TypeKeyword:
    case TokenKind::OpeningBracket:
    case TokenKind::BinaryOperator:
    case TokenKind::UnaryOperator:
      return true;
    case TokenKind::Special:
      return token == Keyword::At;
    default:
      return false;
  }
}

Token CompilePrintItems(Compilation& c, Token token) {
  ReserveArguments(c, "i845");
  PrintState state;
  for (;; token = c.tokens.NextToken()) {
    if (StartsExpression(token)) {
      CompilePrintItem(c, state);
    } else if (token == Keyword::Comma) {
      CompileComma(c, state);
      state.endsWithItem = false;
    } else if (token == Keyword::Semicolon) {
      c.tokens.StepBack();
      CompileSemicolons(c, state);
      state.endsWithItem = false;
    } else if (token.IsAnyOf(TokenKind::Statement, TokenKind::EndOfLine, TokenKind::Colon)) {
      break;
    } else {
      c.Fail(Error::Syntax, "printkind");
    }
  }
  ReleaseArguments(c);
  if (state.hasText) {
    TextToEax(c);
    c.out.Call(state.endsWithItem ? "%_PrintWithNewlineThenFree" : "%_PrintThenFree", "i859");
  }
  c.out.Code(Ins::Add, Reg::Esp, 4);
  return token;
}

// "[" file number "]", which must be an integer of 32 bits. Gives its register.
Reg CompileFileNumber(Compilation& c) {
  const Expression number = Eval(c);
  if (!IsInt32(number.type)) c.Fail(Error::TypeMismatch);
  if (number.next != Keyword::CloseBracket) c.Fail(Error::Syntax);
  const Value value = c.stack.ReleaseAccumulator();
  if (value.reg == Reg::None) c.Fail(Error::Syntax);
  return value.reg;
}

Token FileFormPrint(Compilation& c) {
  const Reg file = CompileFileNumber(c);
  const Token token = c.tokens.NextToken();
  if (token.EndsStatement()) {
    if (file != Reg::Eax) c.out.Code(Ins::Mov, Reg::Eax, file);
    c.out.Call("%_PrintFileNewline", "i842");
    return token;
  }
  if (!token.IsAnyOf(Keyword::Comma, Keyword::Semicolon) || c.tokens.PeekToken().EndsStatement()) {
    c.Fail(Error::Syntax);
  }
  c.out.Code(Ins::Push, file, "i846");
  // The separator after the file number only separates it from the items.
  return CompilePrintItems(c, c.tokens.NextToken());
}

// READ and WRITE keep the file number in a variable, since each item's code needs every register.
Token StoreFileNumber(Compilation& c) {
  c.tokens.Expect(Keyword::OpenBracket);
  const Token fileNumber = HiddenVariable(c, ".filenumber", Type::KLong);
  const Reg file = CompileFileNumber(c);
  if (c.tokens.NextToken() != Keyword::Comma) c.Fail(Error::Syntax);
  c.out.Store(PlaceOf(c.symbols[fileNumber], Type::KLong), file);
  return fileNumber;
}

struct FileItem {
  Token token;
  const Symbol* symbol;
  Type type;
  bool isArray;
};

// variable | array "[" "]"
FileItem ReadFileItem(Compilation& c) {
  const Token token = c.tokens.NextToken();
  if (!token.IsAnyOf(TokenKind::Variable, TokenKind::Array)) c.Fail(Error::KindMismatch);
  const bool isArray = token.kind() == TokenKind::Array;
  if (isArray) {
    if (c.tokens.NextToken() != Keyword::OpenBracket) c.Fail(Error::Compiler);
    if (c.tokens.NextToken() != Keyword::CloseBracket) c.Fail(Error::Syntax);
  }
  if (!c.symbols[token].IsAllocated()) AllocateStorage(c, token);
  const Symbol& symbol = c.symbols[token];
  const Type type = symbol.type != Type::None ? symbol.type : c.TokenType(token);
  return {symbol.token, &symbol, type, isArray};
}

// The bytes that a scalar's slot holds, which READ and WRITE move as they are.
int SlotBytesOf(Type type) { return type == Type::LongDouble ? 12 : SlotSize(type); }

void PutFileNumber(Compilation& c, Token fileNumber, Tag tag) {
  c.out.Load(Reg::Eax, PlaceOf(c.symbols[fileNumber], Type::KLong));
  c.out.Code(Ins::Mov, At(Reg::Esp), Reg::Eax, tag);
}

// A composite, or a component of one, is moved as the bytes it holds. Its reference follows the name.
void MoveCompositeItem(Compilation& c, Token fileNumber, const FileItem& item, bool write) {
  ReserveArguments(c, write ? "i284" : "i251");
  PutFileNumber(c, fileNumber, write ? "i285" : "i252");
  const Reference reference = Composite(c, item.token);
  const Value address = c.stack.ReleaseAccumulator();
  if (address.reg == Reg::None) c.Fail(Error::Compiler, write ? "WRITEcomposite" : "READcomposite");
  // A fixed string and a member written with "[]" have their own length; anything else is its type's size.
  const int size = reference.size != 0 ? reference.size : c.SizeOf(reference.type);
  c.out.Code(Ins::Lea, Reg::Eax, At(address.reg, reference.offset), write ? "i286" : "i253");
  c.out.Code(Ins::Mov, At(Reg::Esp, 4), Reg::Eax, write ? "i287" : "i254");
  c.out.Code(Ins::Mov, At(Reg::Esp, 8), size, write ? "i288" : "i255");
  c.out.Call(write ? "%_Write" : "%_Read", write ? "i289" : "i256");
  ReleaseArguments(c, write ? "i290" : "i257");
  c.stack.Clear();
}

// A string or an array is handed to the run-time by its pointer, and the run-time moves its data.
void MoveHandleItem(Compilation& c, Token fileNumber, const FileItem& item, bool write) {
  ReserveArguments(c, write ? "i271" : "i239");
  PutFileNumber(c, fileNumber, write ? "i272" : "i240");
  c.out.Load(Reg::Eax, PlaceOf(*item.symbol, Type::KLong));
  c.out.Code(Ins::Mov, At(Reg::Esp, 4), Reg::Eax, write ? "i273" : "i241");
  const std::string_view routine =
      item.isArray ? (write ? "%_WriteArray" : "%_ReadArray") : (write ? "%_WriteString" : "%_ReadString");
  c.out.Call(routine, write ? "i274" : "i242");
  ReleaseArguments(c, write ? "i275" : "i243");
}

void WriteItem(Compilation& c, Token fileNumber, const FileItem& item) {
  if (IsComposite(item.type) && !item.isArray) return MoveCompositeItem(c, fileNumber, item, true);
  const Memory place = PlaceOf(*item.symbol, Type::KLong);
  if (item.isArray || item.type == Type::String) return MoveHandleItem(c, fileNumber, item, true);
  ReserveArguments(c, "i276");
  PutFileNumber(c, fileNumber, "i277");
  c.out.Code(Ins::Lea, Reg::Eax, place, item.symbol->inFrame ? Tag("i278") : Tag("i279"));
  c.out.Code(Ins::Mov, At(Reg::Esp, 4), Reg::Eax, "i280");
  c.out.Code(Ins::Mov, At(Reg::Esp, 8), c.SizeOf(item.type), "i281");
  c.out.Call("%_Write", "i282");
  ReleaseArguments(c, "i283");
}

// A number is read into a copy of the variable beyond the run-time's arguments, so that bytes that are not read,
// at the end of the file, keep the variable's former value.
void ReadItem(Compilation& c, Token fileNumber, const FileItem& item) {
  if (IsComposite(item.type) && !item.isArray) return MoveCompositeItem(c, fileNumber, item, false);
  const Memory place = PlaceOf(*item.symbol, Type::KLong);
  if (item.isArray || item.type == Type::String) return MoveHandleItem(c, fileNumber, item, false);
  constexpr int kCopy = 16;
  const int slot = SlotBytesOf(Widened(item.type));
  ReserveArguments(c, "i244");
  for (int at = 0; at < slot; at += 4) {
    c.out.Code(Ins::Mov, Reg::Eax, place.Plus(at));
    c.out.Code(Ins::Mov, At(Reg::Esp, kCopy + at), Reg::Eax);
  }
  PutFileNumber(c, fileNumber, "i245a");
  c.out.Code(Ins::Lea, Reg::Eax, At(Reg::Esp, kCopy), "i246");
  c.out.Code(Ins::Mov, At(Reg::Esp, 4), Reg::Eax);
  c.out.Code(Ins::Mov, At(Reg::Esp, 8), IsNarrow(item.type) ? c.SizeOf(item.type) : slot, "i247");
  c.out.Call("%_Read", "i248");
  if (IsNarrow(item.type)) {
    c.out.Load(Reg::Eax, At(Reg::Esp, kCopy, item.type), "i249a");
    c.out.Code(Ins::Mov, place, Reg::Eax, "i249b");
  } else {
    for (int at = 0; at < slot; at += 4) {
      c.out.Code(Ins::Mov, Reg::Eax, At(Reg::Esp, kCopy + at), "i249a");
      c.out.Code(Ins::Mov, place.Plus(at), Reg::Eax, item.symbol->inFrame ? Tag("i249b") : Tag("i249c"));
    }
  }
  ReleaseArguments(c, "i250");
}

// Leaves the next DATA item, a string literal, in eax. Past the last item the last one is read again.
void FetchDataItem(Compilation& c, bool isString) {
  const std::string past = Text(c.out.NewLabel(), '.', c.progLabel);
  c.out.EmitAsm("  mov  eax,[%_data_index]");
  c.out.EmitAsm("  cmp eax, d[%_max_read_data_index]");
  c.out.EmitAsm("  jl >> ", past);
  c.out.EmitAsm("  dec  d[%_data_index]");
  c.out.EmitLabel(past);
  c.out.EmitAsm(isString ? "  mov  ecx,[%_data_index]   ;;; i257aa" : "  mov  ecx,[%_data_index]   ;;;   i257aaa");
  c.out.EmitAsm("  mov  eax, addr %_data_table");
  c.out.EmitAsm("  mov  eax,[eax+ecx*4]");
  c.out.EmitAsm("  inc  d[%_data_index]");
}

void ReadDataItem(Compilation& c) {
  const Token token = c.tokens.NextToken();
  if (token.kind() != TokenKind::Variable) c.Fail(Error::Syntax);
  if (!c.symbols[token].IsAllocated()) AllocateStorage(c, token);
  const Symbol& symbol = c.symbols[token];
  const Type type = symbol.type != Type::None ? symbol.type : c.TokenType(token);
  if (IsComposite(type)) c.Fail(Error::Syntax);
  if (IsAddress(type)) c.Fail(Error::KindMismatch);

  FetchDataItem(c, type == Type::String);
  if (type == Type::String) {
    c.out.Call("%_clone.a0", "i257a");
    if (symbol.inFrame) {
      c.out.Code(Ins::Lea, Reg::Ebx, PlaceOf(symbol, Type::KLong), "i257c");
    } else {
      c.out.Code(Ins::Mov, Reg::Ebx, Text("addr ", symbol.m_addr), "i257b");
    }
    c.out.Code(Ins::Mov, Reg::Esi, At(Reg::Ebx), "i257d");
    c.out.Code(Ins::Mov, At(Reg::Ebx), Reg::Eax, "i257e");
    c.out.Call("%____free", "i257f");
    return;
  }
  c.out.EmitAsm("  sub esp,64");
  c.out.EmitAsm("  mov d[esp],eax");
  c.out.EmitAsm("  call %_cv.string.to.", TypeLowName(type), ".v");
  c.out.EmitAsm("  add esp,64");
  const Memory place = PlaceOf(symbol, Widened(type));
  if (IsFloating(type)) {
    constexpr const char* kTags[] = {"i257h", "i257i", "i257j"};
    c.out.Code(Ins::Fstp, place, Tag(kTags[Number(type) - Number(Type::Single)]));
  } else {
    c.out.Code(Ins::Mov, place, Reg::Eax, "i257g");
    if (type == Type::Giant) c.out.Code(Ins::Mov, place.Plus(4), Reg::Edx);
  }
}

}  // namespace

// (PRINT | "?") ["[" file "]" ("," | ";")] {expression | "," | ";"}
Token CompilePrint(Compilation& c, Token) {
  c.statementsBegun = true;
  c.statement.inPrintStatement = true;
  Token token = c.tokens.NextToken();
  Token next;
  if (token == Keyword::OpenBracket) {
    next = FileFormPrint(c);
  } else {
    HiddenVariable(c, ".filenumber", Type::KLong);
    if (token.EndsStatement()) {
      c.out.Call("%_PrintConsoleNewline", "i843");
      next = token;
    } else {
      c.out.Code(Ins::Push, 1, "i844");
      next = CompilePrintItems(c, token);
    }
  }
  c.statement.inPrintStatement = false;
  c.stack.Clear();
  return next;
}

// READ "[" file "]" "," item {"," item}  |  READ variable {"," variable}
Token CompileRead(Compilation& c, Token) {
  c.statementsBegun = true;
  if (c.tokens.PeekToken() == Keyword::OpenBracket) {
    const Token fileNumber = StoreFileNumber(c);
    do {
      ReadItem(c, fileNumber, ReadFileItem(c));
    } while (c.tokens.Accept(Keyword::Comma));
    return c.tokens.NextToken();
  }
  c.readsData = true;
  do {
    ReadDataItem(c);
  } while (c.tokens.Accept(Keyword::Comma));
  return c.tokens.NextToken();
}

// WRITE "[" file "]" "," item {"," item}
Token CompileWrite(Compilation& c, Token) {
  c.statementsBegun = true;
  if (c.tokens.PeekToken() != Keyword::OpenBracket) c.Fail(Error::Syntax);
  const Token fileNumber = StoreFileNumber(c);
  do {
    WriteItem(c, fileNumber, ReadFileItem(c));
  } while (c.tokens.Accept(Keyword::Comma));
  return c.tokens.NextToken();
}

// DATA literal {"," literal}
Token CompileData(Compilation& c, Token) {
  do {
    const Token item = c.tokens.NextToken();
    // "" is a constant of its own, without storage: the table gives it as null, the empty string.
    if (item == SymbolTable::kEmptyString) {
      c.dataItems.push_back(item);
      continue;
    }
    if (item.kind() != TokenKind::Literal) c.Fail(Error::Syntax);
    if (c.TokenType(item) != Type::String) c.Fail(Error::TypeMismatch);
    AllocateStorage(c, item);
    c.dataItems.push_back(item);
  } while (c.tokens.Accept(Keyword::Comma));
  return c.tokens.NextToken();
}

}  // namespace kova
