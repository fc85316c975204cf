// Declarations of variables, constants and functions, DIM and REDIM, and ALL. They write little code: storage comes
// from AllocateStorage, and the code that dimensions an array from the expression compiler.

#include <algorithm>
#include <optional>

#include "compiler/emit/storage.h"
#include "compiler/expressions/arrays.h"
#include "compiler/expressions/literals.h"
#include "compiler/frontend/keyword_table.h"
#include "compiler/frontend/number_literal.h"
#include "compiler/statements/statement.h"

namespace kova {
namespace {

// Highest number of parameters a declared function may have. ParseParameter tests it after adding
// one, so the 64th passes and the 65th fails.
constexpr int kMostDeclaredArguments = 64;

// A function's result: KLONG when nothing is said. A narrow one is kept, for RETURN to check the value against it.
Type ResultType(Type type) { return type == Type::None ? Type::KLong : type; }

// SFUNCTION keeps a kind of its own here. FUNCTION falls to the default, which is enough because
// CompileDeclare has already refused every token that is not a function keyword.
FunctionKind KindOf(Token keyword) {
  switch (keyword.keyword()) {
    case Keyword::SFunction:
      return FunctionKind::SFunction;
    case Keyword::CFunction:
      return FunctionKind::CFunction;
    default:
      return FunctionKind::Function;
  }
}

// Reads "[" and "]" with nothing between them. A parameter or a type spec only says that it is an
// array, and gives no bounds.
void ExpectEmptyBrackets(Compilation& c) {
  c.tokens.Expect(Keyword::OpenBracket);
  c.tokens.Expect(Keyword::CloseBracket);
}

// [type] [@] (name ["[" "]"] | "..." | ANY [name] ["[" "]"] | FUNCADDR prototype). Gives the token after it.
Token ParseParameter(Compilation& c, Function& function) {
  // TypeKeywordType takes the token by reference: after a type keyword it has moved on to the next
  // token, and without one it leaves the token alone. The tests below therefore look at what
  // follows the type.
  Token token = c.tokens.NextToken();
  Type type = c.tokens.TypeKeywordType(token);
  if (token == Keyword::At) token = c.tokens.NextToken();
  bool isArray = false;

  // "..." must be the last parameter and belongs to CFUNCTION alone. It replaces the sum of the
  // bytes with a fixed 64, which never reaches the label, as NameForAssembler adds no byte count
  // for a CFUNCTION.
  if (type == Type::Etc) {
    if (token != Keyword::CloseParen) c.Fail(Error::Syntax, "eeeS30");
    if (function.signature.kind != FunctionKind::CFunction) c.Fail(Error::Syntax, "eeeS31");
    function.signature.parameters.push_back({Type::Etc, false});
    function.argumentBytes = 64;
    return token;
  }
  const Signature* prototype = nullptr;
  // FUNCADDR may be followed by a prototype or by a plain name. A prototype is parsed as a whole
  // and handed to the symbol table to keep, because the parameter stores only a pointer to it and
  // ParsePrototype's result is a temporary.
  if (type == Type::FuncAddr && IsPrototypeAhead(c, token)) {
    prototype = c.symbols.Keep(ParsePrototype(c, token));
    token = c.tokens.NextToken();
  } else {
    if (token == Keyword::Any) {
      type = Type::Any;
      token = c.tokens.NextToken();
    } else if (token.kind() == TokenKind::Statement) {
      // A keyword that is neither a type nor ANY cannot name a parameter.
      c.Fail(Error::Syntax, "eeeS32");
    }
    if (token.IsAnyOf(TokenKind::Component, TokenKind::Variable, TokenKind::ArrayComponent, TokenKind::Array)) {
      const Type suffix = token.type();
      // A type may come from the keyword or from the suffix of the name. If both are given they
      // must agree, and if neither is, the parameter becomes KLONG below.
      if (suffix != Type::None && type != Type::None && suffix != type) c.Fail(Error::TypeMismatch);
      if (type == Type::None) type = suffix;
      if (token.IsAnyOf(TokenKind::ArrayComponent, TokenKind::Array)) {
        ExpectEmptyBrackets(c);
        isArray = true;
      }
      token = c.tokens.NextToken();
    } else if (token == Keyword::OpenBracket) {
      // Brackets without a name are allowed too, so "SLONG[]" declares an array parameter.
      c.tokens.Expect(Keyword::CloseBracket);
      isArray = true;
      token = c.tokens.NextToken();
    }
  }
  if (type == Type::None) type = Type::KLong;

  function.signature.parameters.push_back({type, isArray, prototype});
  // An array counts as 4 bytes whatever its element type, and any other parameter as its slot
  // size. The sum becomes the "@" part of the label, so a wrong size here changes the name that
  // the linker looks for.
  function.argumentBytes += isArray ? 4 : SlotSize(type);
  if (std::ssize(function.signature.parameters) > kMostDeclaredArguments) c.Fail(Error::TooManyArguments);
  return token;
}

void NameForAssembler(Compilation& c, Function& function) {
  std::string name = function.name;
  // A last character that cannot stand in an identifier is a type suffix, and is rewritten before
  // anything is appended, while it is still at the end of the name.
  if (!name.empty() && !IsIdentifierChar(name.back())) name = CanonicalSuffixName(name);
  if (function.signature.kind != FunctionKind::CFunction) Append(name, '@', function.argumentBytes);

  switch (function.linkage) {
    case Linkage::Declare:
      if (!c.inExportBlock) {
        // The program label goes in front of the "@", so that the byte count stays last. A
        // CFUNCTION has no "@" in its name and gets no program label here.
        if (const size_t at = name.find('@'); at != std::string::npos) name.insert(at, Text('.', c.progLabel));
      }
      name.insert(0, "_");
      if (c.options.goLink) name = UndecorateName(name);
      break;
    case Linkage::External:
      name.insert(0, "_");
      break;
    case Linkage::Internal:
      Append(name, '.', c.progLabel);
      break;
  }
  function.funcLabel = std::move(name);
}

// Gives one declared item its type, scope and storage. The order matters: type and scope are
// written into the symbol first, and AllocateStorage then receives the symbol's token, because the
// item's own token does not carry the new scope.
void EnterDeclaredItem(Compilation& c, Token item, Scope scope, Type declared) {
  if (!item.IsAnyOf(TokenKind::Variable, TokenKind::Array)) c.Fail(Error::Syntax, "eeeS23");
  Symbol& symbol = c.symbols[item];
  const Type suffix = item.type();
  if (suffix != Type::None && declared != Type::None && suffix != declared) c.Fail(Error::TypeMismatch);
  const Type type = declared != Type::None ? declared : suffix;
  // A symbol that already has storage was declared or used before, and its place can no longer
  // follow a new type or scope.
  if (symbol.IsAllocated()) c.Fail(Error::DuplicateDeclaration);
  // With neither a type keyword nor a suffix, the symbol keeps the type it has.
  if (type != Type::None) symbol.type = type;
  symbol.token = symbol.token.WithScope(scope);
  AllocateStorage(c, symbol.token, c.shareName);
}

// Limit for the arguments of a prototype or a FUNCADDR variable. It is separate from, and lower
// than, the limit for declared functions.
constexpr int kMostSignatureArguments = 16;
// Highest index that a member array may have. As indexes start at 0, this allows 16384 elements.
constexpr int kLargestMemberCount = 16383;

// name "(": a FUNCADDR variable, with the signature of the functions that it may hold.
Token DeclareFunctionPointer(Compilation& c, Scope scope) {
  // ParseTypeSpec reads the whole rest of the line and fails if anything follows the closing
  // parenthesis. A FUNCADDR declaration therefore holds one name only, and the end of the line can
  // be returned without reading on.
  const TypeSpec spec = ParseTypeSpec(c);
  Symbol& symbol = c.symbols[spec.name];
  // The name may carry no suffix or the FUNCADDR one; any other contradicts the keyword.
  if (spec.name.type() != Type::None && spec.name.type() != Type::FuncAddr) c.Fail(Error::TypeMismatch);
  if (symbol.IsAllocated()) c.Fail(Error::DuplicateDeclaration);
  symbol.signature = c.symbols.Keep(spec.signature);
  symbol.type = Type::FuncAddr;
  symbol.token = symbol.token.WithScope(scope);
  AllocateStorage(c, symbol.token, c.shareName);
  c.shareName.clear();
  return kEndOfLine;
}

// name ["[" [bounds] "]"] {"," name ["[" [bounds] "]"]}
Token CompileDeclaredItems(Compilation& c, Scope scope, Type declared, bool scopeFromName) {
  // FUNCADDR leaves the list syntax at once, since its item is followed by a signature in
  // parentheses.
  if (declared == Type::FuncAddr) return DeclareFunctionPointer(c, scope);
  // A label belongs to its function, so no other function may see a variable that holds one.
  const bool labelType = declared == Type::GoAddr || declared == Type::SubAddr;
  while (true) {
    const Token item = c.tokens.NextToken();
    if (labelType && (scope == Scope::Shared || scope == Scope::External)) c.Fail(Error::ScopeMismatch);
    Scope itemScope = scope;
    if (item.IsSymbol()) {
      const std::string& name = c.symbols[item].name;
      // A name starting with "##" is EXTERNAL and one with "#" is SHARED. The longer prefix has to
      // be tested first, because "##x" also starts with "#".
      const Scope named = name.starts_with("##") ? Scope::External : name.starts_with('#') ? Scope::Shared : scope;
      // After a scope keyword the prefix must agree with it, so "STATIC #x" fails. In a typed
      // declaration the prefix decides instead: "SLONG a, #b" makes a AUTO and b SHARED.
      if (named != scope && !scopeFromName) c.Fail(Error::ScopeMismatch);
      itemScope = named;
    }
    EnterDeclaredItem(c, item, itemScope, declared);
    Token next = c.tokens.NextToken();
    if (item.kind() == TokenKind::Array) {
      if (next != Keyword::OpenBracket) c.Fail(Error::Compiler);
      // Empty brackets declare the array without dimensioning it, and no code is written for it.
      if (c.tokens.PeekToken() == Keyword::CloseBracket) {
        c.tokens.NextToken();
        next = c.tokens.NextToken();
      } else {
        // DimensionArray expects the opening bracket to be the next token, as it is in CompileDim,
        // so the bracket read above is put back.
        c.tokens.StepBack();
        // A STATIC, SHARED or EXTERNAL array outlives the call, so the declaration makes it only while it is still
        // empty; otherwise every call would throw its elements away.
        std::optional<LocalLabel> made;
        if (itemScope != Scope::Auto && itemScope != Scope::AutoX) {
          made = c.out.NewLabel();
          c.out.Code(Ins::Cmp, PlaceOf(c.symbols[item], Type::KLong), 0, "i430a");
          c.out.Jump(Ins::Jnz, *made, "i430b", Direction::FarForward);
        }
        // Gives the token after the closing bracket, which decides whether the list goes on.
        next = DimensionArray(c, c.symbols[item].token, Dimensioning::Dim);
        if (made) c.out.EmitLabel(*made);
      }
    }
    if (next == Keyword::Comma) continue;
    // The group belongs to this declaration alone. It stays set for every item of the list and
    // must be gone before other storage is allocated.
    c.shareName.clear();
    // Whatever ends the list is taken with it: "SLONG a b" declares only a.
    return next.IsEndOfLine() ? next : c.tokens.NextToken();
  }
}

// "/" group "/"
void ReadShareGroup(Compilation& c) {
  // The group is optional: without a slash nothing is read, and shareName stays empty as
  // CompileDeclaration left it.
  if (c.tokens.PeekToken() != Keyword::Slash) return;
  c.tokens.NextToken();
  const Token group = c.tokens.NextToken();
  if (!group.IsAnyOf(TokenKind::Component, TokenKind::Variable)) c.Fail(Error::Sharename);
  const std::string& name = c.symbols[group].name;
  if (c.tokens.NextToken() != Keyword::Slash) c.Fail(Error::Sharename);
  // For the group blk and the program label prog this gives "%blk%prog".
  c.shareName = Text('%', name, '%', c.progLabel);
}

// The value of a text that may begin with a minus sign, which the scanner of literals does not take.
long double SignedValue(std::string_view text, Type type) {
  if (!text.starts_with('-')) return LiteralValue(text, type);
  // The digits after the sign are read as GIANT unless the type is floating, because the lowest
  // value of a signed type has digits above its highest: -32768 fits 16 bits, 32768 does not.
  return -LiteralValue(text.substr(1), IsFloating(type) ? type : Type::Giant);
}

// True for whole numbers from 1 to 65535. Zero fits neither this nor the negative test. The
// comparison with the truncated value rejects fractions such as 2.5, and the range test comes
// first, so the cast never meets a number that int64_t cannot hold.
bool FitsSmall(long double value) { return value >= 1 && value <= 65535 && value == static_cast<int64_t>(value); }
bool FitsSmallNegative(long double value) {
  return value >= -65535 && value <= -1 && value == static_cast<int64_t>(value);
}

// A constant set from another constant takes over its addresses and so shares its string. One set
// from a literal takes the place that AllocateStorage gives the literal, with the literal's text
// as r_addr.
void DefineStringConstant(Compilation& c, Symbol& constant, Token value) {
  if (c.TokenType(value) != Type::String) c.Fail(Error::TypeMismatch);
  if (value.IsConstant()) {
    const Symbol& source = c.symbols[value];
    // An empty m_addr means that the source constant has been named but not defined yet.
    if (source.m_addr.empty()) c.Fail(Error::Undefined);
    constant.r_addr = source.r_addr;
    constant.m_addr = source.m_addr;
    constant.valueClass = source.valueClass;
  } else if (value.kind() == TokenKind::Literal) {
    AllocateStorage(c, value);
    constant.r_addr = c.symbols[value].name;
    constant.m_addr = c.symbols[value].m_addr;
  } else {
    c.Fail(Error::Syntax);
  }
  constant.type = Type::String;
  constant.token = constant.token.WithType(Type::String).WithScope(Scope::External);
}

// BITFIELD "(" width "," offset ")"
Token DefineBitField(Compilation& c, Symbol& constant) {
  c.tokens.Expect(Keyword::OpenParen);
  int parts[2] = {};
  ValueClass valueClass = ValueClass::None;
  for (int i = 0; i < 2; ++i) {
    if (i == 1) c.tokens.Expect(Keyword::Comma);
    const Token value = c.tokens.NextToken();
    if (!value.IsLiteralOrConstant()) c.Fail(Error::Syntax);
    // Fills r_addr, from which LiteralInteger then reads the number.
    AllocateStorage(c, value);
    const int64_t number = LiteralInteger(c.symbols[value].r_addr, c.TokenType(value));
    // Each part must fit five bits, or width and offset would run into each other when packed.
    if (number < 0 || number > 31) c.Fail(Error::Overflow);
    parts[i] = static_cast<int>(number);
    valueClass = number == 0 ? ValueClass::Small : c.symbols[value].valueClass;
  }
  c.tokens.Expect(Keyword::CloseParen);
  // The width is packed above the five bits of the offset. Width 4 and offset 8 give 4 * 32 + 8 =
  // 136, written as 0x0088; the largest pair, 31 and 31, gives 0x03FF.
  constant.r_addr = Text("0x", Hex(parts[0] * 32 + parts[1], 4));
  constant.m_addr = constant.r_addr;
  constant.valueClass = valueClass == ValueClass::None ? ValueClass::Small : valueClass;
  constant.type = Type::UShort;
  constant.token = constant.token.WithType(Type::UShort);
  return c.tokens.NextToken();
}

// Stores the value as text, and picks from its type and size the class and type that the constant
// gets. Plain 300 of type SLONG becomes a Small USHORT, -5 a SmallNegative SLONG, and plain 70000
// of type SLONG stays a Large SLONG.
void DefineNumericConstant(Compilation& c, Symbol& constant, Token value, bool negated) {
  if (!value.IsAnyOf(TokenKind::Literal, TokenKind::LocalConstant, TokenKind::SharedConstant, TokenKind::CharLiteral))
    c.Fail(Error::Syntax);
  if (negated && value.kind() == TokenKind::CharLiteral) c.Fail(Error::Syntax);
  Symbol& source = c.symbols[value];
  if (!source.IsAllocated()) AllocateStorage(c, value);
  // A constant used before its definition has a symbol but an empty r_addr.
  if (value.IsConstant() && source.r_addr.empty()) c.Fail(Error::Undefined);
  const Type valueType = c.TokenType(value);
  // A name without the string suffix may still take a string, and then becomes a string constant.
  // A minus sign in front of one has no meaning.
  if (valueType == Type::String) {
    if (negated) c.Fail(Error::TypeMismatch);
    return DefineStringConstant(c, constant, value);
  }

  const std::string_view given = source.r_addr;
  // Minus a negative constant is its value without the sign.
  const std::string text = !negated                 ? std::string(given)
                           : given.starts_with('-') ? std::string(given.substr(1))
                                                    : NegatedLiteralText(given, valueType);
  const long double number = SignedValue(text, valueType);
  ValueClass valueClass = ValueClass::Large;
  Type type = valueType;
  // The narrow types decide by type alone and keep it. With a minus sign the sign of the value may
  // have turned, so the number itself has to be looked at below.
  if (!negated && (valueType == Type::SByte || valueType == Type::SShort)) {
    valueClass = ValueClass::SmallNegative;
  } else if (!negated && (valueType == Type::UByte || valueType == Type::UShort)) {
    valueClass = ValueClass::Small;
  } else if (IsFloating(valueType) || (!negated && valueType == Type::Giant)) {
    valueClass = ValueClass::Large;
  } else if (FitsSmall(number)) {
    valueClass = ValueClass::Small;
    type = Type::UShort;
  } else if (FitsSmallNegative(number)) {
    valueClass = ValueClass::SmallNegative;
    // Only negated values get here with a type to replace: the negation may need another type than
    // its operand, as for -70000. An unnegated GIANT has already been given Large above.
    type = Type::SLong;
  } else if (valueType == Type::Giant || negated) {
    type = IntegerLiteralType(static_cast<int64_t>(number));
  }
  // A filled r_addr is also the mark of a defined constant, by which CompileConstantDefinition
  // finds a second definition.
  constant.r_addr = text;
  constant.m_addr = text;
  constant.valueClass = valueClass;
  constant.type = type;
  constant.token = constant.token.WithType(type);
}

// "(" [argument {"," argument}] ")", where an argument is a type or ANY, with "[" "]" for an array.
void ParsePrototypeArguments(Compilation& c, Signature& signature) {
  c.tokens.Expect(Keyword::OpenParen);
  // An empty list leaves no parameters in the signature.
  if (c.tokens.Accept(Keyword::CloseParen)) return;
  Token next;
  do {
    Token argument = c.tokens.NextToken();
    Type type = Type::Any;
    if (argument != Keyword::Any) {
      type = c.tokens.TypeKeywordType(argument);
      // An argument needs a type keyword or ANY; a bare name is refused, and so is "...".
      if (type == Type::None || type == Type::Etc) c.Fail(Error::Syntax);
      // TypeKeywordType has already moved past the type to "[", "," or ")". That token is put
      // back, so that the array test below finds it just as it does after ANY, which reads nothing
      // ahead.
      c.tokens.StepBack();
    }
    bool isArray = false;
    if (c.tokens.Accept(Keyword::OpenBracket)) {
      c.tokens.Expect(Keyword::CloseBracket);
      isArray = true;
    }
    signature.parameters.push_back({type, isArray});
    if (std::ssize(signature.parameters) > kMostSignatureArguments) c.Fail(Error::TooManyArguments);
    next = c.tokens.NextToken();
  } while (next == Keyword::Comma);
  if (next != Keyword::CloseParen) c.Fail(Error::Syntax);
}

}  // namespace

// Reads [function keyword] [type] name "(" arguments ")" for a FUNCADDR variable or, inside an
// open TYPE, for a member. The name must exist as the matching kind of token: a component in a
// TYPE, a variable or array elsewhere. The end of the line is only peeked at and remains unread.
TypeSpec ParseTypeSpec(Compilation& c) {
  TypeSpec spec;
  Token token = c.tokens.NextToken();
  if (IsFunctionKeyword(token)) {
    spec.signature.kind = token == Keyword::CFunction ? FunctionKind::CFunction : FunctionKind::Function;
    token = c.tokens.NextToken();
  }
  const Type result = c.tokens.TypeKeywordType(token);
  spec.signature.result = result == Type::None ? Type::KLong : result;
  spec.name = token;

  if (c.openType) {
    if (token.kind() == TokenKind::ArrayComponent) {
      if (c.tokens.NextToken() != Keyword::OpenBracket) c.Fail(Error::Compiler);
      const Token count = c.tokens.NextToken();
      if (count != Keyword::CloseBracket) {
        if (!count.IsAnyOf(TokenKind::Literal, TokenKind::SharedConstant)) c.Fail(Error::Component, "gfi");
        AllocateStorage(c, count);
        const int64_t value = LiteralInteger(c.symbols[count].r_addr, c.TokenType(count));
        if (value < 0 || value > kLargestMemberCount) c.Fail(Error::Overflow);
        // The number in the brackets is the highest index, so [9] gives 10 elements. With empty
        // brackets the element count keeps its default.
        spec.elements = static_cast<int>(value) + 1;
        c.tokens.Expect(Keyword::CloseBracket);
      }
    } else if (token.kind() != TokenKind::Component) {
      c.Fail(Error::KindMismatch);
    }
  } else if (token.kind() == TokenKind::Array) {
    ExpectEmptyBrackets(c);
  } else if (token.kind() != TokenKind::Variable) {
    c.Fail(Error::KindMismatch);
  } else if (c.symbols[token].signature) {
    c.Fail(Error::DuplicateDeclaration, "dupdec1");
  }
  ParsePrototypeArguments(c, spec.signature);
  if (!c.tokens.PeekToken().IsEndOfLine()) c.Fail(Error::Syntax);
  return spec;
}

// Tells a prototype from a plain parameter name without reading further. After FUNCADDR, a
// function keyword, a type or "(" can only begin a prototype, but a name does so only when "("
// follows; in "FUNCADDR f, ..." the f names the parameter.
bool IsPrototypeAhead(Compilation& c, Token token) {
  if (IsFunctionKeyword(token) || IsTypeKeyword(token) || token.kind() == TokenKind::TypeName) return true;
  if (token == Keyword::OpenParen) return true;
  return token.IsAnyOf(TokenKind::Variable, TokenKind::Component) && c.tokens.PeekToken() == Keyword::OpenParen;
}

// Starts at the token already read and stops right after the closing parenthesis. The caller's
// token is then out of date, so the caller must read the next one itself, as ParseParameter does.
// The name is checked and dropped.
Signature ParsePrototype(Compilation& c, Token& token) {
  Signature signature;
  if (IsFunctionKeyword(token)) {
    signature.kind = token == Keyword::CFunction ? FunctionKind::CFunction : FunctionKind::Function;
    token = c.tokens.NextToken();
  }
  const Type result = c.tokens.TypeKeywordType(token);
  signature.result = result == Type::None ? Type::KLong : result;
  if (token == Keyword::OpenParen) {
    // Only a definition needs the name.
    c.tokens.StepBack();
  } else {
    // A declaration's parameter names are components, a definition's are variables.
    if (!token.IsAnyOf(TokenKind::Variable, TokenKind::Component)) c.Fail(Error::Syntax);
    if (token.type() != Type::None) c.Fail(Error::TypeMismatch);
  }
  ParsePrototypeArguments(c, signature);
  return signature;
}

// A library's label carries the program label, as in "%_StartLibrary_prog", while an application
// has one fixed name.
std::string StartRoutineLabel(const Compilation& c) {
  return c.options.library ? Text("%_StartLibrary_", c.progLabel) : std::string("%_StartApplication");
}

// The jump stands before the label, so control that runs into this place from above goes to the
// start routine and does not fall into the prolog code.
void BeginPrologRoutine(Compilation& c, Tag libraryTag, Tag applicationTag) {
  c.out.Jump(Ins::Jmp, StartRoutineLabel(c), c.options.library ? libraryTag : applicationTag);
  c.prologOpen = true;
  c.out.EmitLabel("PrologCode.", c.progLabel);
}

void OpenProlog(Compilation& c) {
  // Does nothing when the prolog is already open, so the label is written once, or when the
  // functions have begun.
  if (c.prologOpen || c.inFunctionSection) return;
  c.out.EmitAsm(".code");
  BeginPrologRoutine(c, "i36", "i37");
  // The enter instruction saves ebp and reserves a frame of 256 bytes for the prolog code.
  c.out.EmitAsm("\tenter 256,0\t\t;;; i38");
}

// ("$$" | "$") name "=" (["-"] value | BITFIELD "(" width "," offset ")")
Token CompileConstantDefinition(Compilation& c, Token first) {
  if (first.kind() == TokenKind::LocalConstant) {
    if (c.funcNumber == 0 && !c.inFunctionSection) c.Fail(Error::OutsideFunctions);
    // Local constants must come before the first statement of their function.
    if (c.statementsBegun) c.Fail(Error::TooLate);
  } else if (c.inFunctionSection) {
    c.Fail(Error::Syntax);
  }
  Symbol& constant = c.symbols[first];
  if (!constant.r_addr.empty()) c.Fail(Error::DuplicateDefinition);
  const Type suffix = first.type();
  if (suffix != Type::None && suffix != Type::String) c.Fail(Error::TypeMismatch);
  c.tokens.Expect(Keyword::Equal);

  Token value = c.tokens.NextToken();
  if (value == Keyword::BitField) {
    if (suffix == Type::String) c.Fail(Error::TypeMismatch);
    return DefineBitField(c, constant);
  }
  if (suffix == Type::String) {
    DefineStringConstant(c, constant, value);
    return c.tokens.NextToken();
  }
  // The scanner gives the minus sign as a token of its own, so it is noted here and applied to the
  // text of the value later.
  const bool negated = value == Keyword::Minus;
  if (negated) value = c.tokens.NextToken();
  DefineNumericConstant(c, constant, value, negated);
  return c.tokens.NextToken();
}

// [AUTO | AUTOX | STATIC | SHARED ["/" group "/"] | EXTERNAL ["/" group "/"]] [type] item {"," item}
Token CompileDeclaration(Compilation& c, Token first) {
  // Storage is settled before a function's first statement, so a declaration after one is refused.
  if (c.statementsBegun) c.Fail(Error::TooLate);
  // The first declaration outside the functions opens the prolog routine, since a dimensioned
  // array writes code that needs a place to go.
  if (!c.inFunctionSection && !c.declarationsMade) OpenProlog(c);
  c.declarationsMade = true;
  c.shareName.clear();

  // A line that starts with a type, as the prolog allows, declares SHARED variables.
  Scope scope = Scope::Shared;
  Token token = first;
  if (IsScopeKeyword(first)) {
    scope = first.scope();
    if (scope == Scope::Shared || scope == Scope::External) ReadShareGroup(c);
    token = c.tokens.NextToken();
  }
  const Type declared = c.tokens.TypeKeywordType(token);
  // Whether or not a type was given, the last token read is the first item, and
  // CompileDeclaredItems reads it again.
  c.tokens.StepBack();
  return CompileDeclaredItems(c, scope, declared, false);
}

// type item {"," item}, inside a function: each item is AUTO unless its name says otherwise.
Token CompileTypedDeclaration(Compilation& c, Token first) {
  if (c.statementsBegun) c.Fail(Error::TooLate);
  c.declarationsMade = true;
  c.shareName.clear();
  Token token = first;
  const Type declared = c.tokens.TypeKeywordType(token);
  c.tokens.StepBack();
  return CompileDeclaredItems(c, Scope::Auto, declared, true);
}

// (DECLARE | INTERNAL | EXTERNAL) (FUNCTION | SFUNCTION | CFUNCTION) [type] name "(" [parameter {"," parameter}] ")"
Token CompileDeclare(Compilation& c, Token first) {
  // DECLARE is in the function section's keyword table too, and ends here with this error.
  if (c.inFunctionSection) c.Fail(Error::DeclareAfterShared);
  // From here on the prolog accepts SHARED, EXTERNAL and typed variable declarations.
  c.entryDeclared = true;
  const Token keyword = c.tokens.NextToken();
  if (!IsFunctionKeyword(keyword)) c.Fail(Error::Syntax, "eeeS27");

  Token name = c.tokens.NextToken();
  Type result = c.tokens.TypeKeywordType(name);
  if (name.kind() != TokenKind::Function) c.Fail(Error::Syntax, "eeeS28");
  Function& function = c.functions[name];
  if (function.declared) c.Fail(Error::DuplicateDeclaration, "dupdec3");

  function.linkage = first == Keyword::Declare    ? Linkage::Declare
                     : first == Keyword::Internal ? Linkage::Internal
                                                  : Linkage::External;
  // The entry function has to be part of the program, so it cannot be EXTERNAL.
  if (name.index() == FunctionTable::kEntryFunction && function.linkage == Linkage::External) {
    c.Fail(Error::EntryFunction);
  }
  if (const Type suffix = name.type(); suffix != Type::None) {
    if (result != Type::None && result != suffix) c.Fail(Error::TypeMismatch);
    result = suffix;
  }
  function.signature = {.kind = KindOf(keyword), .result = ResultType(result), .parameters = {}};
  // ParseParameter adds to this sum, so it must start at zero.
  function.argumentBytes = 0;

  if (c.tokens.NextToken() != Keyword::OpenParen) c.Fail(Error::Syntax, "eeeS29");
  Token next = c.tokens.PeekToken();
  if (next == Keyword::CloseParen) {
    c.tokens.NextToken();
  } else {
    do {
      next = ParseParameter(c, function);
    } while (next == Keyword::Comma);
    if (next != Keyword::CloseParen) c.Fail(Error::Syntax);
  }

  NameForAssembler(c, function);
  function.declared = true;
  if (c.inExportBlock && function.linkage == Linkage::Declare) {
    // The first exported function puts the library's start routine at the head of the list.
    // INTERNAL and EXTERNAL functions in the block are not exported.
    if (c.exports.names.empty()) c.exports.names.push_back(Text("%_StartLibrary_", c.progName));
    c.exports.names.push_back(function.name);
  }
  return c.tokens.NextToken();
}

// (DIM | REDIM) array "[" [bounds] "]" {"," array "[" [bounds] "]"}
Token CompileDim(Compilation& c, Token first) {
  // Declarations that follow in the same function now fail as too late.
  c.statementsBegun = true;
  const Dimensioning how = first == Keyword::Redim ? Dimensioning::Redim : Dimensioning::Dim;
  Token next;
  do {
    const Token array = c.tokens.NextToken();
    if (array.kind() != TokenKind::Array) c.Fail(Error::Syntax);
    // An array that was never declared gets its storage here. The token is then taken from the
    // symbol again, as it stands after allocation.
    if (!c.symbols[array].IsAllocated()) AllocateStorage(c, array);
    next = DimensionArray(c, c.symbols[array].token, how);
  } while (next == Keyword::Comma);
  return next;
}

// ALL [ALL]
Token DumpSymbols(Compilation& c, Token) {
  c.statementsBegun = false;
  const bool registersToo = c.tokens.Accept(Keyword::All);
  // Fills the line up to a column and then always adds a space, so a name that is too long shifts
  // the rest of its line but never runs into it.
  const auto padTo = [](std::string& line, size_t length) {
    if (line.size() < length) line.resize(length, ' ');
    line += ' ';
  };
  c.PrintLine("***** VARIABLE SYMBOLS *****");
  c.PrintLine(" ##  token    symbol                   r_addr$        m_addr$            type");
  const auto& symbols = c.symbols.all();
  // With a second ALL the listing starts at entry 0; otherwise the first 36 entries are left out.
  for (size_t i = registersToo ? 0 : 36; i < symbols.size(); ++i) {
    const Symbol& symbol = symbols[i];
    std::string line = Text(Hex(i, 4), ' ', Hex(symbol.token.word(), 8), ' ', symbol.name);
    if (symbol.token.IsAnyOf(TokenKind::Array, TokenKind::ArrayComponent)) line += "[]";
    padTo(line, 38);
    line += symbol.r_addr;
    padTo(line, 53);
    line += symbol.m_addr;
    padTo(line, 72);
    Append(line, Hex(Number(symbol.type)));
    c.PrintLine(line);
  }
  c.PrintLine();
  c.PrintLine("***** FUNCTION SYMBOLS *****");
  c.PrintLine(" ##  token    symbol");
  for (int i = 1; i < c.functions.size(); ++i) {
    c.PrintLine(Hex(i, 4), ' ', Hex(c.functions[i].token.word(), 8), ' ', c.functions[i].name);
  }
  return kEndOfLine;
}

}  // namespace kova
