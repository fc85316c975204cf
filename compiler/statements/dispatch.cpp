// Chooses a statement's handler by where the source has come to, by the kind of its first token and, for a keyword,
// by the keyword. The prolog, before the first function definition, allows only declarations.

#include <array>

#include "compiler/frontend/keyword_table.h"
#include "compiler/statements/header_statements.h"
#include "compiler/statements/statement.h"

namespace kova {
namespace {

// Handlers for the keywords that need no further test in the prolog. END, EXTERNAL and SHARED are
// missing here because CompilePrologKeyword first has to check what follows or what came before. A
// keyword with no entry ends in the OutsideFunctions error.
constexpr std::pair<Keyword, Handler> kPrologKeywords[] = {
    {Keyword::All, DumpSymbols},
    {Keyword::CFunction, CompileFunction},
    {Keyword::Function, CompileFunction},
    {Keyword::SFunction, CompileFunction},
    {Keyword::Declare, CompileDeclare},
    {Keyword::Internal, CompileDeclare},
    {Keyword::Data, CompileData},
    {Keyword::Packed, CompileType},
    {Keyword::Type, CompileType},
    {Keyword::Export, CompileExport},
    {Keyword::Import, CompileImport},
    {Keyword::Library, CompileImport},
    {Keyword::Makefile, CompileMakefile},
    {Keyword::Version, CompileVersion},
    {Keyword::Program, CompileProgramName},
};

// Handlers for keywords inside functions. Several keywords share one handler, such as DIM and
// REDIM, and the handler tells them apart by the first token it is given. A new statement needs an
// entry here, or it is a syntax error.
constexpr std::pair<Keyword, Handler> kFunctionKeywords[] = {
    {Keyword::All, DumpSymbols},
    {Keyword::Attach, CompileSwap},
    {Keyword::Auto, CompileDeclaration},
    {Keyword::AutoX, CompileDeclaration},
    {Keyword::External, CompileDeclaration},
    {Keyword::Shared, CompileDeclaration},
    {Keyword::Static, CompileDeclaration},
    {Keyword::Case, CompileCase},
    {Keyword::CFunction, CompileFunction},
    {Keyword::Function, CompileFunction},
    {Keyword::SFunction, CompileFunction},
    {Keyword::Data, CompileData},
    {Keyword::Dec, CompileIncDec},
    {Keyword::Inc, CompileIncDec},
    {Keyword::Declare, CompileDeclare},
    {Keyword::Dim, CompileDim},
    {Keyword::Redim, CompileDim},
    {Keyword::Do, CompileDo},
    {Keyword::Else, CompileElse},
    {Keyword::End, CompileEnd},
    {Keyword::EndIf, CompileEndIf},
    {Keyword::Exit, CompileExit},
    {Keyword::For, CompileFor},
    {Keyword::Gosub, CompileGosub},
    {Keyword::Goto, CompileGoto},
    {Keyword::If, CompileIf},
    {Keyword::IfT, CompileIf},
    {Keyword::IfZ, CompileIf},
    {Keyword::IfF, CompileIf},
    {Keyword::Loop, CompileLoop},
    {Keyword::Next, CompileNext},
    {Keyword::Print, CompilePrint},
    {Keyword::Read, CompileRead},
    {Keyword::Return, CompileReturn},
    {Keyword::Select, CompileSelect},
    {Keyword::Stop, CompileStop},
    {Keyword::Sub, CompileSub},
    {Keyword::Swap, CompileSwap},
    {Keyword::Write, CompileWrite},
};

// The type keywords that begin a declaration, and the keywords that store through an address.
constexpr Keyword kDeclarationTypes[] = {Keyword::SByte,      Keyword::UByte,  Keyword::SShort, Keyword::UShort,
                                         Keyword::SLong,      Keyword::ULong,  Keyword::KLong,  Keyword::FuncAddr,
                                         Keyword::Giant,      Keyword::Single, Keyword::Double, Keyword::String,
                                         Keyword::LongDouble, Keyword::GoAddr, Keyword::SubAddr};
constexpr Keyword kAtKeywords[] = {Keyword::SByteAt,   Keyword::UByteAt,     Keyword::SShortAt, Keyword::UShortAt,
                                   Keyword::SLongAt,   Keyword::ULongAt,     Keyword::KLongAt,  Keyword::GoAddrAt,
                                   Keyword::SubAddrAt, Keyword::FuncAddrAt,  Keyword::GiantAt,  Keyword::SingleAt,
                                   Keyword::DoubleAt,  Keyword::LongDoubleAt};
// The intrinsics that may stand alone as a statement, with their result unused. Any other
// intrinsic at the start of a statement is a syntax error.
constexpr Keyword kIntrinsicStatements[] = {Keyword::Close, Keyword::Quit, Keyword::Seek, Keyword::Shell,
                                            Keyword::InLine};

using KeywordTable = std::array<Handler, kKeywordCount>;

// Turns the list into an array indexed by the keyword's number, built once on the first call. The
// empty braces set every entry to null, and the caller takes null as "not allowed here".
const KeywordTable& PrologKeywordTable() {
  static const KeywordTable table = [] {
    KeywordTable t{};
    for (const auto& [keyword, handler] : kPrologKeywords) t[static_cast<int>(keyword)] = handler;
    return t;
  }();
  return table;
}

// Joins three lists into one table. A keyword that stood in more than one would get the handler of
// the last, without any warning, so the lists must not overlap.
const KeywordTable& FunctionKeywordTable() {
  static const KeywordTable table = [] {
    KeywordTable t{};
    for (const auto& [keyword, handler] : kFunctionKeywords) t[static_cast<int>(keyword)] = handler;
    for (const Keyword keyword : kDeclarationTypes) t[static_cast<int>(keyword)] = CompileTypedDeclaration;
    for (const Keyword keyword : kAtKeywords) t[static_cast<int>(keyword)] = CompileAtStore;
    return t;
  }();
  return table;
}

template <size_t N>
bool IsAmong(Keyword keyword, const Keyword (&list)[N]) {
  for (const Keyword k : list) {
    if (k == keyword) return true;
  }
  return false;
}

// For keywords that are complete in themselves: the next token is handed back as the one that
// follows the statement.
Token SkipKeyword(Compilation& c) { return c.tokens.NextToken(); }

// END at prolog level closes the EXPORT block, and END PROGRAM there does nothing.
Token CompilePrologEnd(Compilation& c) {
  const Token next = c.tokens.NextToken();
  if (next == Keyword::Export) {
    if (!c.inExportBlock) c.FailNesting();
    // Functions declared after this get the program label in their names again and are no longer
    // exported.
    c.inExportBlock = false;
    return kEndOfLine;
  }
  if (next == Keyword::Program) return kEndOfLine;
  // No return follows, here or in the switches below, because Fail does not come back to its
  // caller.
  c.Fail(Error::Syntax);
}

Token CompilePrologKeyword(Compilation& c, Token first) {
  const Keyword keyword = first.keyword();
  // A type keyword starts a SHARED declaration once a function has been declared; before that it
  // falls through to the table, has no entry and fails. GOADDR and SUBADDR always fail, since they
  // hold labels, which belong to one function, while a variable declared here is shared by all.
  if (c.entryDeclared && IsAmong(keyword, kDeclarationTypes) && keyword != Keyword::GoAddr &&
      keyword != Keyword::SubAddr) {
    return CompileDeclaration(c, first);
  }
  switch (keyword) {
    case Keyword::Code:
      return SkipKeyword(c);
    case Keyword::Console:
      c.header.console = true;
      return SkipKeyword(c);
    case Keyword::Explicit:
      c.explicitTypes = true;
      return SkipKeyword(c);
    case Keyword::End:
      return CompilePrologEnd(c);
    case Keyword::External:
      // EXTERNAL begins either a function or a variable declaration. The next token is only peeked
      // at, because CompileDeclare reads the function keyword itself. Without one, the variable
      // case goes on as for SHARED.
      if (IsFunctionKeyword(c.tokens.PeekToken())) return CompileDeclare(c, first);
      [[fallthrough]];
    case Keyword::Shared:
      // Shared variables may be declared only after the first function declaration, which sets
      // entryDeclared.
      if (!c.entryDeclared) c.Fail(Error::DeclareTooLate);
      return CompileDeclaration(c, first);
    case Keyword::Union:
      c.Fail(Error::Syntax, "eeeS1");
    default:
      break;
  }
  const Handler handler = PrologKeywordTable()[static_cast<int>(keyword)];
  if (!handler) c.Fail(Error::OutsideFunctions);
  return handler(c, first);
}

Token CompileInProlog(Compilation& c, Token first) {
  switch (first.kind()) {
    case TokenKind::SharedConstant:
      return CompileConstantDefinition(c, first);
    case TokenKind::LocalConstant:
      c.Fail(Error::OutsideFunctions);
    case TokenKind::Statement:
    case TokenKind::TypeKeyword:
      return CompilePrologKeyword(c, first);
    case TokenKind::TypeName:
      // A user-defined type follows the same rule as the built-in ones, but has its own error when
      // it comes too early.
      if (!c.entryDeclared) c.Fail(Error::DeclareTooLate);
      return CompileDeclaration(c, first);
    // A colon alone is an empty statement, and the token after it is given back.
    case TokenKind::Colon:
      return c.tokens.NextToken();
    case TokenKind::Special:
      c.Fail(Error::Syntax);
    default:
      c.Fail(Error::OutsideFunctions);
  }
}

Token CompileInFunctionSection(Compilation& c, Token first) {
  switch (first.kind()) {
    case TokenKind::Variable:
      return CompileAssignment(c, first);
    case TokenKind::Array:
      return CompileArrayAssignment(c, first);
    case TokenKind::LocalConstant:
      return CompileConstantDefinition(c, first);
    case TokenKind::Label:
      return CompileLabelDefinition(c, first);
    case TokenKind::Function:
      return CompileCallStatement(c, first);
    case TokenKind::Statement:
    case TokenKind::TypeKeyword: {
      // CODE has no entry in the table, so it must be caught before the lookup, which would refuse
      // it.
      if (first == Keyword::Code) return SkipKeyword(c);
      const Handler handler = FunctionKeywordTable()[static_cast<int>(first.keyword())];
      if (!handler) c.Fail(Error::Syntax);
      return handler(c, first);
    }
    case TokenKind::Intrinsic:
      // CompileIntrinsicStatement is reached only with one of the five listed keywords.
      if (!IsAmong(first.keyword(), kIntrinsicStatements)) c.Fail(Error::Syntax);
      return CompileIntrinsicStatement(c, first);
    case TokenKind::TypeName:
      return CompileTypedDeclaration(c, first);
    case TokenKind::Colon:
      return c.tokens.NextToken();
    case TokenKind::BinaryOperator:
      // "&&composite = address" stores into the composite's pointer.
      if (first != Keyword::LogicalAnd) c.Fail(Error::Syntax);
      return CompileAddressAssignment(c, first);
    case TokenKind::Special:
      // A statement that begins with "@" is compiled as a call, like one that begins with a
      // function name.
      if (first == Keyword::At) return CompileCallStatement(c, first);
      // "?" is a short form of PRINT. The handler receives the "?" token itself and not the
      // keyword.
      if (first == Keyword::Question) return CompilePrint(c, first);
      c.Fail(Error::Syntax);
    default:
      c.Fail(Error::Syntax);
  }
}

}  // namespace

// Entry point for each statement, called with its first token already read. The order of the tests
// matters: inside an open TYPE every line that is not empty goes to CompileTypeMember, END
// included, so that function has to recognise the end of the block. The prolog rules apply only
// when neither a function section nor a TYPE is open.
Token CompileStatement(Compilation& c, Token first) {
  // Starts each statement with fresh state, so nothing noted for the one before carries over, even
  // when the line is empty.
  c.statement = StatementState();
  if (first.IsEndOfLine()) return kEndOfLine;
  if (c.inFunctionSection) return CompileInFunctionSection(c, first);
  if (c.openType) return CompileTypeMember(c, first);
  return CompileInProlog(c, first);
}

}  // namespace kova
