// AUTO variables and arguments lie in the frame; STATIC, SHARED and EXTERNAL ones under a label in a data section.
// Data lines are written at once, in the middle of a function's code, so each block ends by returning to ".code".

#include "compiler/emit/storage.h"

#include <algorithm>

#include "compiler/emit/literal.h"

namespace kova {
namespace {

// The scratch words, the saved registers and the exception record lie between ebp and the first variable.
constexpr int kFrameHeaderBytes = 36;
// Compared with the offset just past the newest argument, so landing on 72 exactly still passes: a
// 4-byte argument at 68 is the last that fits.
constexpr int kEndOfArguments = 8 + 64;
// Low enough that a block's offset plus a part's size stays within an int.
constexpr int kLargestCompositeBlock = 1 << 30;

// Every slot is a whole number of words, so nothing here needs aligning.
int SlotBytes(const Symbol& symbol, Type type) { return symbol.token.kind() == TokenKind::Array ? 4 : SlotSize(type); }

// "##" is tested first because such a name begins with "#" too. Auto here means only that the name
// has no prefix, and AllocateVariable then keeps the scope it was given.
Scope ScopeOfName(std::string_view name) {
  if (name.starts_with("##")) return Scope::External;
  return name.starts_with('#') ? Scope::Shared : Scope::Auto;
}

// Reserves the data of a composite variable in the block of `function`.
void AddCompositePart(Generator& g, const Symbol& symbol, Type type, int function) {
  if (!IsComposite(type) || symbol.token.kind() == TokenKind::Array) return;
  // Function 0 stands for program level. PlaceInData passes 0 even for a STATIC inside a function,
  // so that its composite data outlives the call.
  CompositeBlock& block = function != 0 ? g.frame.composites : g.sharedComposites;
  if (!block.pointer) {
    const Token pattern(TokenKind::Variable, Type::KLong, function != 0 ? Scope::AutoX : Scope::Shared);
    block.pointer = g.symbols.AddSymbol(".composites", pattern, function);
    // This re-enters the allocator, but the pointer is a KLONG and AddCompositePart returns at
    // once for it, so the recursion ends there.
    AllocateStorage(g, block.pointer);
  }
  const int alignment = g.types[type].alignment != 0 ? g.types[type].alignment : 4;
  // Rounds the block's size up to the part's alignment: with size 10 and alignment 4, (10 + 3) / 4
  // * 4 gives 12.
  const int offset = (block.size + alignment - 1) / alignment * alignment;
  // Subtracting from the limit, rather than adding the size to the offset, keeps a huge type from
  // overflowing the int before it is compared.
  if (g.SizeOf(type) > kLargestCompositeBlock - offset) g.Fail(Error::Overflow);
  block.parts.push_back({symbol.token, offset});
  block.size = offset + g.SizeOf(type);
}

// Lets inline assembly write Function.variable for the slot.
void Expose(Generator& g, const Symbol& symbol, std::string_view what) {
  if (g.funcNumber == 0) return;
  std::string alias = Text(g.CurrentFunction().name, '.', symbol.name);
  // Strips the type suffixes, so "count&" in Draw becomes "Draw.count".
  std::erase_if(alias, [](char c) { return std::string_view("@%&~!#").find(c) != std::string_view::npos; });
  // Names that differ only in their suffix, such as x% and x!, give the same alias. The earlier
  // definition is dropped first, so the alias means the variable allocated last.
  g.out.EmitAsm("#ifdef ", alias);
  g.out.EmitAsm("#undef ", alias);
  g.out.EmitAsm("#endif");
  g.out.EmitAsm("#define ", alias, ' ', symbol.m_addr, "\t; exposes ", what, " '", symbol.name, '\'');
  g.out.EmitAsm(';');
}

void PlaceInFrame(Symbol& symbol, int offset) {
  symbol.inFrame = true;
  symbol.offset = offset;
  // A negative offset brings its own sign: -40 gives "ebp-40", and 8 gives "ebp+8".
  symbol.m_addr = Text(offset < 0 ? "ebp" : "ebp+", offset);
}

void AllocateLocal(Generator& g, Symbol& symbol, Type type) {
  // May allocate ".composites", which takes a frame slot of its own. It must not come between
  // raising localBytes and placing the symbol, or both would get the same slot.
  AddCompositePart(g, symbol, type, g.funcNumber);
  // The first variable starts below the header: a 4-byte one raises localBytes from 36 to 40 and
  // lies at ebp-40. An 8-byte one after it lies at ebp-48.
  g.frame.localBytes = std::max(g.frame.localBytes, kFrameHeaderBytes) + SlotBytes(symbol, type);
  PlaceInFrame(symbol, -g.frame.localBytes);
  if (symbol.name.starts_with('.')) {
    g.out.EmitAsm("; ", symbol.name, " = ", symbol.m_addr, "\t; internal variable");
  } else {
    Expose(g, symbol, "local variable");
  }
}

void AllocateArgument(Generator& g, Symbol& symbol, Type type) {
  // The argument takes the current offset before its size is added, since arguments grow upwards
  // from ebp while locals grow downwards.
  PlaceInFrame(symbol, g.frame.nextArgument);
  g.frame.nextArgument += SlotBytes(symbol, type);
  if (g.frame.nextArgument > kEndOfArguments) g.Fail(Error::TooManyArguments);
  g.out.EmitAsm(';');
  Expose(g, symbol, "function argument");
}

// Gives the symbol the next bytes of the data area, and returns how many.
int PlaceInData(Generator& g, Symbol& symbol, Type type, std::string label) {
  AddCompositePart(g, symbol, type, 0);
  const int bytes = SlotBytes(symbol, type);
  symbol.m_addr = std::move(label);
  // Records the running count of data bytes. Code reaches the variable through its label, as
  // PlaceOf shows.
  symbol.offset = g.dataBytes;
  g.dataBytes += bytes;
  return bytes;
}

void EmitAlignedData(Generator& g, std::string_view section, const Symbol& symbol, int bytes) {
  g.out.EmitAsm("data section 'globals$", section, '\'');
  g.out.EmitAsm("align\t", bytes);
  g.out.EmitAsm(symbol.m_addr, ":\tdb ", bytes, " dup ?");
  g.out.EmitAsm(".code");
}

void AllocateStatic(Generator& g, Symbol& symbol, Type type) {
  const std::string_view mark = symbol.token.kind() == TokenKind::Array ? "%%" : "%";
  // A static "count" in function 3 of prog gets "%3%count.prog", and an array of that name
  // "%%3%%count.prog". The function number keeps equal names in different functions apart.
  const int bytes = PlaceInData(g, symbol, type, Text(mark, Hex(g.funcNumber), mark, symbol.name, '.', g.progLabel));
  EmitAlignedData(g, "statics", symbol, bytes);
}

// Each function that declares a SHARED or EXTERNAL variable has a symbol of its own for it. They meet in a
// program-level symbol, which is named after the data label.
Symbol& ProgramLevelSymbol(Generator& g, std::string_view name, const Symbol& symbol) {
  // The type is removed from the token, so that declarations with different types still meet in
  // one symbol and can be compared.
  return g.symbols[g.symbols.AddSymbol(name, symbol.token.WithType(Type::None), 0)];
}

void CopyPlace(Symbol& to, const Symbol& from) {
  to.m_addr = from.m_addr;
  to.offset = from.offset;
  to.type = from.type;
}

void AllocateShared(Generator& g, Symbol& symbol, Type type, std::string_view shareName) {
  const bool isArray = symbol.token.kind() == TokenKind::Array;
  // An array of this name would otherwise get the label of the flag that the once-initialiser tests.
  const bool clashes = isArray && shareName.empty() && symbol.name == "entered";
  // A plain "count" in prog gives "count.prog" and the data label "%count.prog". The array's extra
  // "%%" keeps it apart from a variable of the same name.
  const std::string name = Text(shareName, isArray ? "%%" : "", symbol.name, clashes ? ".array." : ".", g.progLabel);

  // A second program-level symbol, under the bare name, supplies only a type. If it has one, that
  // overrides the type passed in.
  const Type prologType = ProgramLevelSymbol(g, symbol.name, symbol).type;
  symbol.type = prologType != Type::None ? prologType : type;
  Symbol& common = ProgramLevelSymbol(g, name, symbol);
  if (!common.IsAllocated()) {
    // PlaceInData runs as an argument, so the symbol has its label before EmitAlignedData writes
    // it.
    EmitAlignedData(g, "shared", symbol, PlaceInData(g, symbol, symbol.type, '%' + name));
    return CopyPlace(common, symbol);
  }
  // Compared before CopyPlace overwrites the symbol's type, after which the two would always
  // agree.
  const bool typesAgree = common.type == symbol.type;
  CopyPlace(symbol, common);
  if (!typesAgree) g.Fail(Error::TypeMismatch);
}

void AllocateExternal(Generator& g, Symbol& symbol, Type type, std::string_view shareName) {
  const bool marked = symbol.token.kind() == TokenKind::Array && shareName.empty();
  // The label has no progLabel, unlike a SHARED one. An array outside a group gets "_%" so that it
  // differs from a variable of the same name.
  const std::string label = CanonicalSuffixName(Text(marked ? "_%" : "_", symbol.name));
  Symbol& common = ProgramLevelSymbol(g, label, symbol);
  if (common.IsAllocated()) return CopyPlace(symbol, common);

  symbol.type = type;
  const int bytes = PlaceInData(g, symbol, type, label);
  CopyPlace(common, symbol);
  g.out.EmitAsm("data section 'globals$externals'");
  g.out.EmitAsm(label, " db ", bytes, " dup ?");
  g.out.EmitAsm(".code");
}

void AllocateVariable(Generator& g, Symbol& symbol, Scope scope, Type type, std::string_view shareName) {
  if (const Scope named = ScopeOfName(symbol.name); named != Scope::Auto) {
    // Only an explicit scope can conflict: Auto gives way to the prefix, while STATIC with a "##"
    // name fails.
    if (scope != Scope::Auto && scope != named) g.Fail(Error::ScopeMismatch);
    scope = named;
  }
  if (symbol.IsAllocated()) return;
  // Must precede the switch, because composite parts and program-level symbols are made from this
  // token.
  symbol.token = symbol.token.WithScope(scope);
  switch (scope) {
    case Scope::Auto:
    case Scope::AutoX:
      return AllocateLocal(g, symbol, type);
    case Scope::Argument:
      return AllocateArgument(g, symbol, type);
    case Scope::Static:
      return AllocateStatic(g, symbol, type);
    case Scope::Shared:
      return AllocateShared(g, symbol, type, shareName);
    case Scope::External:
      return AllocateExternal(g, symbol, type, shareName);
  }
}

}  // namespace

void AllocateStorage(Generator& g, Token token, std::string_view shareName) {
  if (!token.IsSymbol() || token.IsComponent()) g.Fail(Error::Compiler);
  Symbol& symbol = g.symbols[token];
  if (symbol.IsAllocated()) return;
  // A type already set on the symbol wins over the token's; HiddenVariable relies on this.
  const Type type = symbol.type != Type::None ? symbol.type : g.TokenType(token);

  if (token.IsAnyOf(TokenKind::Variable, TokenKind::Array)) {
    AllocateVariable(g, symbol, token.scope(), type, shareName);
  } else if (token.IsConstant()) {
    // A constant gets no place in memory, so this text is a word and not an address.
    symbol.m_addr = type == Type::String ? "declared" : "local";
  } else if (type == Type::String) {
    symbol.m_addr = "addr " + StringLiteralLabel(g, token);
  } else {
    SetLiteralValue(g, symbol);
  }
}

Token HiddenVariable(Generator& g, std::string_view name, Type type) {
  // Adding it under the current function's number gives each function its own variable of this
  // name.
  const Token token = g.symbols.AddSymbol(name, Token(TokenKind::Variable, type, Scope::AutoX), g.funcNumber);
  if (Symbol& symbol = g.symbols[token]; !symbol.IsAllocated()) {
    symbol.type = type;
    AllocateStorage(g, token);
  }
  return token;
}

// `type` describes the access, not the declaration, so a caller can read a string's or array's
// slot as a KLONG pointer.
Memory PlaceOf(const Symbol& variable, Type type) {
  if (variable.inFrame) return At(Reg::Ebp, variable.offset, type);
  return {.type = type, .label = variable.m_addr};
}

// Emits the load of the pointer into esi and the call that frees it, but leaves the variable's
// slot unchanged. DimensionArray stores the zero itself after freeing for "[]".
void FreeVariable(Generator& g, const Symbol& variable) {
  if (variable.offset == 0) return;
  const bool isArray = variable.token.kind() == TokenKind::Array;
  g.out.Load(Reg::Esi, PlaceOf(variable, isArray ? Type::KLong : Type::String),
             variable.inFrame ? Tag("i665") : Tag("i663a"));
  g.out.Call(isArray ? "%_FreeArray" : "%____free", isArray ? "i424" : "i423");
}

std::string StringLiteralLabel(const Generator& g, Token literal) {
  // The index is written in four hex digits, so literal 41 gives "0029".
  return Text("@_string.", Hex(literal.index(), 4), '.', g.progLabel);
}

std::string FunctionEntryLabel(const Generator& g, int function) {
  // The number is in hex: function 16 starts at "func10.prog".
  return Text("func", Hex(function), '.', g.progLabel);
}

// The result can be a view of the caller's own text, which must outlive it.
std::string_view LinkName(const Generator& g, std::string_view decorated) {
  return g.options.goLink ? UndecorateName(decorated) : decorated;
}

void EmitUserLabel(Generator& g, Token label) {
  // Taken by reference, so that the mark set below stays in the table and a second definition
  // fails before its label is written.
  SourceLabel& entry = g.labels[label];
  if (entry.defined) g.Fail(Error::DuplicateLabel);
  entry.defined = true;
  g.out.EmitLabel(entry.labelName);
}

}  // namespace kova
