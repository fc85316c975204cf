/*
 * Keeps one table, built at compile time, with the spelling and the finished token of each
 * keyword. Small constexpr makers pack a row's type, argument count, scope or operator class into
 * the token's info, and each row stands at its keyword's own number. That gives two ways in: from
 * a keyword straight to its row by index, and from a word's spelling to its token by binary search
 * over the words, which fill the front of the table. Marks are not found by spelling here. Nothing
 * in the table changes at run time, so the functions can be called in any order.
 */
#include "compiler/frontend/keyword_table.h"

#include <algorithm>
#include <array>

#include "base/ascii.h"

namespace kova {
namespace {

// One row of the table. Both members are fixed at compile time, and the text views a string
// literal, so a view handed out by KeywordText stays valid for the whole run.
struct KeywordEntry {
  // Spelt with its "$" where it has one, unlike the enumerator: Keyword::Chr is "CHR$". A spelling
  // need not be unique among the marks, since "-" belongs to both Minus and UnaryMinus.
  std::string_view text;
  // Carries the keyword's number as well as its kind and info, which is what lets the table be
  // checked against the enum below.
  Token token;
};

// The other makers end here. An info of 0 means that the row has nothing to say beyond its kind
// and number.
constexpr KeywordEntry Mark(Keyword keyword, std::string_view text, TokenKind kind, int info = 0) {
  return {text, Token::OfKeyword(kind, info, keyword)};
}
// For words with no type, argument count or scope to record; the info stays 0.
constexpr KeywordEntry Statement(Keyword keyword, std::string_view text) {
  return Mark(keyword, text, TokenKind::Statement);
}
// For the words that name a scope. AUTO is not made this way, so its token holds no scope of its
// own.
constexpr KeywordEntry ScopeWord(Keyword keyword, std::string_view text, Scope scope) {
  // The scope goes into the bits where Typed puts the argument count. MAKEFILE is of kind
  // Statement too and holds the count 1 there, so the keyword must be known before these bits are
  // read as a scope.
  return Mark(keyword, text, TokenKind::Statement, static_cast<int>(scope) << 5);
}
// Packs a type and the largest number of arguments into the info. ANY and VOID use it with a count
// of 0, just to carry their type while staying statement words.
constexpr KeywordEntry Typed(Keyword keyword, std::string_view text, TokenKind kind, Type type, int maxArguments) {
  // The type has the low five bits, so its number must stay below 32 or it would spill into the
  // count. For MID$, with 3 arguments, the info is 96 plus the number of STRING.
  return Mark(keyword, text, kind, maxArguments << 5 | Number(type));
}
// A result of Type::Etc stands for the type of the first argument.
constexpr KeywordEntry Intrinsic(Keyword keyword, std::string_view text, Type result, int maxArguments) {
  // The count is an upper limit only: 4 for STUFF$, 3 for INSTR. The row does not tell how few
  // arguments will do.
  return Typed(keyword, text, TokenKind::Intrinsic, result, maxArguments);
}
// For words that bring a type with them, which is not the same as naming one: TYPE and LIBRARY
// carry KLONG, and DOUBLEAT carries DOUBLE. IsTypeKeyword therefore has to look at the spelling as
// well.
constexpr KeywordEntry TypeWord(Keyword keyword, std::string_view text, Type type, int maxArguments) {
  return Typed(keyword, text, TokenKind::TypeKeyword, type, maxArguments);
}
// The caller gives class and precedence, and the token's kind follows from the class, so the two
// cannot disagree. In the table precedence runs from 1 for "||" to 11 for the unary operators,
// with "*" at 8 above "+" at 7. Unlike in C, "&" at 6 stands above the comparisons at 3 and 4, and
// the shifts at 10 stand above "*".
constexpr KeywordEntry Operator(Keyword keyword, std::string_view text, OperatorClass operatorClass, int precedence) {
  // Address is tested by name first, so its place in the enum does not matter. The second test
  // does rest on the order of OperatorClass: whatever stands at Sign or after it becomes unary, so
  // a new binary class must be declared before Sign.
  const TokenKind kind = operatorClass == OperatorClass::Address ? TokenKind::AddressOperator
                         : operatorClass >= OperatorClass::Sign  ? TokenKind::UnaryOperator
                                                                 : TokenKind::BinaryOperator;
  // Precedence has four bits here, not the five that a type gets, so it must stay below 16, and
  // info can be unpacked only once the kind is known. For "*" the info is 16 times the number of
  // Arithmetic, plus 8.
  return Mark(keyword, text, kind, static_cast<int>(operatorClass) << 4 | precedence);
}

// The rows follow the enumerators of Keyword one for one, so a keyword is added, moved or removed
// in both places together. Up to XOR the order must also be the byte order of the spellings, "$"
// included: "STR$" comes before "STRING" because "$" sorts below the letters. After XOR the order
// is free, as long as the enum has the same.
constexpr KeywordEntry kKeywords[kKeywordCount] = {
    Intrinsic(Keyword::Abs, "ABS", Type::Etc, 1),
    Statement(Keyword::All, "ALL"),
    Operator(Keyword::And, "AND", OperatorClass::Bitwise, 6),
    Typed(Keyword::Any, "ANY", TokenKind::Statement, Type::Any, 0),
    Intrinsic(Keyword::Asc, "ASC", Type::KLong, 2),
    Statement(Keyword::Asm, "ASM"),
    Statement(Keyword::Attach, "ATTACH"),
    Statement(Keyword::Auto, "AUTO"),
    ScopeWord(Keyword::AutoX, "AUTOX", Scope::AutoX),
    Intrinsic(Keyword::Bin, "BIN$", Type::String, 2),
    Intrinsic(Keyword::BinB, "BINB$", Type::String, 2),
    Intrinsic(Keyword::BitField, "BITFIELD", Type::UShort, 2),
    Statement(Keyword::Case, "CASE"),
    Intrinsic(Keyword::Ceil, "CEIL", Type::Etc, 1),
    Statement(Keyword::CFunction, "CFUNCTION"),
    Intrinsic(Keyword::Chr, "CHR$", Type::String, 2),
    Intrinsic(Keyword::CJust, "CJUST$", Type::String, 2),
    Intrinsic(Keyword::Close, "CLOSE", Type::KLong, 1),
    Intrinsic(Keyword::Clr, "CLR", Type::KLong, 3),
    Statement(Keyword::Code, "CODE"),
    Statement(Keyword::Console, "CONSOLE"),
    Intrinsic(Keyword::CSize, "CSIZE", Type::KLong, 1),
    Intrinsic(Keyword::CSizeText, "CSIZE$", Type::String, 1),
    Intrinsic(Keyword::CString, "CSTRING$", Type::String, 1),
    Statement(Keyword::Data, "DATA"),
    Statement(Keyword::Dec, "DEC"),
    Statement(Keyword::Declare, "DECLARE"),
    Intrinsic(Keyword::DHigh, "DHIGH", Type::KLong, 1),
    Statement(Keyword::Dim, "DIM"),
    Intrinsic(Keyword::DLow, "DLOW", Type::KLong, 1),
    Intrinsic(Keyword::DMake, "DMAKE", Type::Double, 2),
    Statement(Keyword::Do, "DO"),
    TypeWord(Keyword::Double, "DOUBLE", Type::Double, 1),
    TypeWord(Keyword::DoubleAt, "DOUBLEAT", Type::Double, 2),
    Statement(Keyword::Else, "ELSE"),
    Statement(Keyword::End, "END"),
    Statement(Keyword::EndIf, "ENDIF"),
    Intrinsic(Keyword::Eof, "EOF", Type::KLong, 1),
    Intrinsic(Keyword::Error, "ERROR", Type::KLong, 1),
    Intrinsic(Keyword::ErrorText, "ERROR$", Type::String, 1),
    Statement(Keyword::Exit, "EXIT"),
    Statement(Keyword::Explicit, "EXPLICIT"),
    Statement(Keyword::Export, "EXPORT"),
    ScopeWord(Keyword::External, "EXTERNAL", Scope::External),
    Intrinsic(Keyword::ExtS, "EXTS", Type::SLong, 3),
    Intrinsic(Keyword::ExtU, "EXTU", Type::KLong, 3),
    Statement(Keyword::False, "FALSE"),
    Intrinsic(Keyword::Fix, "FIX", Type::Etc, 1),
    Statement(Keyword::For, "FOR"),
    Intrinsic(Keyword::Format, "FORMAT$", Type::String, 2),
    TypeWord(Keyword::FuncAddr, "FUNCADDR", Type::FuncAddr, 1),
    TypeWord(Keyword::FuncAddrAt, "FUNCADDRAT", Type::FuncAddr, 2),
    Intrinsic(Keyword::FuncAddress, "FUNCADDRESS", Type::FuncAddr, 1),
    Statement(Keyword::Function, "FUNCTION"),
    Intrinsic(Keyword::GHigh, "GHIGH", Type::KLong, 1),
    TypeWord(Keyword::Giant, "GIANT", Type::Giant, 1),
    TypeWord(Keyword::GiantAt, "GIANTAT", Type::Giant, 1),
    Intrinsic(Keyword::GLow, "GLOW", Type::KLong, 1),
    Intrinsic(Keyword::GMake, "GMAKE", Type::Giant, 2),
    TypeWord(Keyword::GoAddr, "GOADDR", Type::GoAddr, 1),
    TypeWord(Keyword::GoAddrAt, "GOADDRAT", Type::GoAddr, 2),
    Intrinsic(Keyword::GoAddress, "GOADDRESS", Type::GoAddr, 1),
    Statement(Keyword::Gosub, "GOSUB"),
    Statement(Keyword::Goto, "GOTO"),
    Intrinsic(Keyword::Hex, "HEX$", Type::String, 2),
    Intrinsic(Keyword::HexX, "HEXX$", Type::String, 2),
    Intrinsic(Keyword::High0, "HIGH0", Type::KLong, 1),
    Intrinsic(Keyword::High1, "HIGH1", Type::KLong, 1),
    Statement(Keyword::If, "IF"),
    Statement(Keyword::IfF, "IFF"),
    Statement(Keyword::IfT, "IFT"),
    Statement(Keyword::IfZ, "IFZ"),
    Statement(Keyword::Import, "IMPORT"),
    Statement(Keyword::Inc, "INC"),
    Intrinsic(Keyword::InChr, "INCHR", Type::KLong, 3),
    Intrinsic(Keyword::InChrI, "INCHRI", Type::KLong, 3),
    Intrinsic(Keyword::InFile, "INFILE$", Type::String, 1),
    Intrinsic(Keyword::InLine, "INLINE$", Type::String, 1),
    Intrinsic(Keyword::InStr, "INSTR", Type::KLong, 3),
    Intrinsic(Keyword::InStrI, "INSTRI", Type::KLong, 3),
    Intrinsic(Keyword::Int, "INT", Type::Etc, 1),
    Statement(Keyword::Internal, "INTERNAL"),
    TypeWord(Keyword::KLong, "KLONG", Type::KLong, 1),
    TypeWord(Keyword::KLongAt, "KLONGAT", Type::KLong, 2),
    Intrinsic(Keyword::KMake, "KMAKE", Type::KLong, 1),
    Intrinsic(Keyword::LCase, "LCASE$", Type::String, 1),
    Intrinsic(Keyword::LClip, "LCLIP$", Type::String, 2),
    Intrinsic(Keyword::Left, "LEFT$", Type::String, 2),
    Intrinsic(Keyword::Len, "LEN", Type::KLong, 1),
    TypeWord(Keyword::Library, "LIBRARY", Type::KLong, 1),
    Intrinsic(Keyword::LJust, "LJUST$", Type::String, 2),
    Intrinsic(Keyword::Lof, "LOF", Type::KLong, 1),
    TypeWord(Keyword::LongDouble, "LONGDOUBLE", Type::LongDouble, 1),
    TypeWord(Keyword::LongDoubleAt, "LONGDOUBLEAT", Type::LongDouble, 2),
    Statement(Keyword::Loop, "LOOP"),
    Intrinsic(Keyword::LTrim, "LTRIM$", Type::String, 1),
    Intrinsic(Keyword::Make, "MAKE", Type::KLong, 3),
    Typed(Keyword::Makefile, "MAKEFILE", TokenKind::Statement, Type::String, 1),
    Intrinsic(Keyword::Max, "MAX", Type::Etc, 2),
    Intrinsic(Keyword::Mid, "MID$", Type::String, 3),
    Intrinsic(Keyword::Min, "MIN", Type::Etc, 2),
    Operator(Keyword::Mod, "MOD", OperatorClass::IntegerDivision, 8),
    Statement(Keyword::Next, "NEXT"),
    Operator(Keyword::Not, "NOT", OperatorClass::Complement, 11),
    Intrinsic(Keyword::Null, "NULL$", Type::String, 1),
    Intrinsic(Keyword::Oct, "OCT$", Type::String, 2),
    Intrinsic(Keyword::OctO, "OCTO$", Type::String, 2),
    Intrinsic(Keyword::Open, "OPEN", Type::KLong, 2),
    Operator(Keyword::Or, "OR", OperatorClass::Bitwise, 5),
    Statement(Keyword::Packed, "PACKED"),
    Intrinsic(Keyword::Pof, "POF", Type::KLong, 1),
    Statement(Keyword::Print, "PRINT"),
    Statement(Keyword::Program, "PROGRAM"),
    Intrinsic(Keyword::ProgramText, "PROGRAM$", Type::String, 1),
    Intrinsic(Keyword::Quit, "QUIT", Type::KLong, 1),
    Intrinsic(Keyword::RClip, "RCLIP$", Type::String, 2),
    Statement(Keyword::Read, "READ"),
    Statement(Keyword::Redim, "REDIM"),
    Statement(Keyword::Return, "RETURN"),
    Intrinsic(Keyword::Right, "RIGHT$", Type::String, 2),
    Intrinsic(Keyword::RInChr, "RINCHR", Type::KLong, 3),
    Intrinsic(Keyword::RInChrI, "RINCHRI", Type::KLong, 3),
    Intrinsic(Keyword::RInStr, "RINSTR", Type::KLong, 3),
    Intrinsic(Keyword::RInStrI, "RINSTRI", Type::KLong, 3),
    Intrinsic(Keyword::RJust, "RJUST$", Type::String, 2),
    Intrinsic(Keyword::RotateL, "ROTATEL", Type::KLong, 2),
    Intrinsic(Keyword::RotateR, "ROTATER", Type::KLong, 2),
    Intrinsic(Keyword::Round, "ROUND", Type::Etc, 1),
    Intrinsic(Keyword::RoundNe, "ROUNDNE", Type::Etc, 1),
    Intrinsic(Keyword::RTrim, "RTRIM$", Type::String, 1),
    TypeWord(Keyword::SByte, "SBYTE", Type::SByte, 1),
    TypeWord(Keyword::SByteAt, "SBYTEAT", Type::SByte, 2),
    Intrinsic(Keyword::Seek, "SEEK", Type::KLong, 2),
    Statement(Keyword::Select, "SELECT"),
    Intrinsic(Keyword::Set, "SET", Type::KLong, 3),
    Statement(Keyword::SFunction, "SFUNCTION"),
    Intrinsic(Keyword::Sgn, "SGN", Type::SLong, 1),
    ScopeWord(Keyword::Shared, "SHARED", Scope::Shared),
    Intrinsic(Keyword::Shell, "SHELL", Type::KLong, 1),
    Intrinsic(Keyword::Sign, "SIGN", Type::SLong, 1),
    Intrinsic(Keyword::Signed, "SIGNED$", Type::String, 1),
    TypeWord(Keyword::Single, "SINGLE", Type::Single, 1),
    TypeWord(Keyword::SingleAt, "SINGLEAT", Type::Single, 2),
    Intrinsic(Keyword::Size, "SIZE", Type::KLong, 1),
    TypeWord(Keyword::SLong, "SLONG", Type::SLong, 1),
    TypeWord(Keyword::SLongAt, "SLONGAT", Type::SLong, 2),
    Intrinsic(Keyword::SMake, "SMAKE", Type::Single, 1),
    Intrinsic(Keyword::Space, "SPACE$", Type::String, 1),
    TypeWord(Keyword::SShort, "SSHORT", Type::SShort, 1),
    TypeWord(Keyword::SShortAt, "SSHORTAT", Type::SShort, 2),
    ScopeWord(Keyword::Static, "STATIC", Scope::Static),
    Statement(Keyword::Step, "STEP"),
    Statement(Keyword::Stop, "STOP"),
    Intrinsic(Keyword::Str, "STR$", Type::String, 1),
    TypeWord(Keyword::String, "STRING", Type::String, 1),
    Intrinsic(Keyword::StringText, "STRING$", Type::String, 1),
    Intrinsic(Keyword::Stuff, "STUFF$", Type::String, 4),
    Statement(Keyword::Sub, "SUB"),
    TypeWord(Keyword::SubAddr, "SUBADDR", Type::SubAddr, 1),
    TypeWord(Keyword::SubAddrAt, "SUBADDRAT", Type::SubAddr, 2),
    Intrinsic(Keyword::SubAddress, "SUBADDRESS", Type::SubAddr, 1),
    Statement(Keyword::Swap, "SWAP"),
    Intrinsic(Keyword::Tab, "TAB", Type::String, 1),
    Statement(Keyword::Then, "THEN"),
    Statement(Keyword::To, "TO"),
    Intrinsic(Keyword::Trim, "TRIM$", Type::String, 1),
    Statement(Keyword::True, "TRUE"),
    TypeWord(Keyword::Type, "TYPE", Type::KLong, 1),
    Intrinsic(Keyword::UBound, "UBOUND", Type::KLong, 1),
    TypeWord(Keyword::UByte, "UBYTE", Type::UByte, 1),
    TypeWord(Keyword::UByteAt, "UBYTEAT", Type::UByte, 2),
    Intrinsic(Keyword::UCase, "UCASE$", Type::String, 1),
    TypeWord(Keyword::ULong, "ULONG", Type::ULong, 1),
    TypeWord(Keyword::ULongAt, "ULONGAT", Type::ULong, 2),
    Statement(Keyword::Union, "UNION"),
    Statement(Keyword::Until, "UNTIL"),
    TypeWord(Keyword::UShort, "USHORT", Type::UShort, 1),
    TypeWord(Keyword::UShortAt, "USHORTAT", Type::UShort, 2),
    Statement(Keyword::Version, "VERSION"),
    Intrinsic(Keyword::VersionText, "VERSION$", Type::String, 1),
    Typed(Keyword::Void, "VOID", TokenKind::Statement, Type::Void, 0),
    Statement(Keyword::While, "WHILE"),
    Statement(Keyword::Write, "WRITE"),
    Operator(Keyword::Xor, "XOR", OperatorClass::Bitwise, 5),
    Operator(Keyword::Complement, "~", OperatorClass::Complement, 11),
    Operator(Keyword::Tilde, "~", OperatorClass::Complement, 11),
    Operator(Keyword::Ampersand, "&", OperatorClass::Bitwise, 6),
    Operator(Keyword::Caret, "^", OperatorClass::Bitwise, 5),
    Operator(Keyword::Bar, "|", OperatorClass::Bitwise, 5),
    Operator(Keyword::DoubleBang, "!!", OperatorClass::Truth, 11),
    Operator(Keyword::Bang, "!", OperatorClass::Truth, 11),
    Operator(Keyword::LogicalAnd, "&&", OperatorClass::Logical, 2),
    Operator(Keyword::LogicalXor, "^^", OperatorClass::Logical, 1),
    Operator(Keyword::LogicalOr, "||", OperatorClass::Logical, 1),
    Operator(Keyword::DoubleEqual, "==", OperatorClass::Comparison, 3),
    Operator(Keyword::Equal, "=", OperatorClass::Comparison, 3),
    Operator(Keyword::Less, "<", OperatorClass::Comparison, 4),
    Operator(Keyword::Greater, ">", OperatorClass::Comparison, 4),
    Operator(Keyword::Unequal, "<>", OperatorClass::Comparison, 3),
    Operator(Keyword::LessOrEqual, "<=", OperatorClass::Comparison, 4),
    Operator(Keyword::GreaterOrEqual, ">=", OperatorClass::Comparison, 4),
    Operator(Keyword::NotEqual, "!=", OperatorClass::Comparison, 3),
    Operator(Keyword::NotUnequal, "!<>", OperatorClass::Comparison, 3),
    Operator(Keyword::NotLess, "!<", OperatorClass::Comparison, 4),
    Operator(Keyword::NotGreater, "!>", OperatorClass::Comparison, 4),
    Operator(Keyword::NotLessOrEqual, "!<=", OperatorClass::Comparison, 4),
    Operator(Keyword::NotGreaterOrEqual, "!>=", OperatorClass::Comparison, 4),
    Operator(Keyword::ShiftRight, ">>", OperatorClass::Shift, 10),
    Operator(Keyword::ShiftLeft, "<<", OperatorClass::Shift, 10),
    Operator(Keyword::ShiftDown, ">>>", OperatorClass::Shift, 10),
    Operator(Keyword::ShiftUp, "<<<", OperatorClass::Shift, 10),
    Operator(Keyword::Minus, "-", OperatorClass::Arithmetic, 7),
    Operator(Keyword::Plus, "+", OperatorClass::Addition, 7),
    Operator(Keyword::Backslash, "\\", OperatorClass::IntegerDivision, 8),
    Operator(Keyword::Star, "*", OperatorClass::Arithmetic, 8),
    Operator(Keyword::Slash, "/", OperatorClass::Arithmetic, 8),
    Operator(Keyword::Power, "**", OperatorClass::Arithmetic, 9),
    Operator(Keyword::UnaryPlus, "+", OperatorClass::Sign, 11),
    Operator(Keyword::UnaryMinus, "-", OperatorClass::Sign, 11),
    Operator(Keyword::AddressOf, "&", OperatorClass::Address, 11),
    Operator(Keyword::HandleOf, "&&", OperatorClass::Address, 11),
    Operator(Keyword::StoreTo, "", OperatorClass::Address, 11),
    Mark(Keyword::OpenParen, "(", TokenKind::OpeningBracket),
    Mark(Keyword::CloseParen, ")", TokenKind::ClosingBracket),
    Mark(Keyword::Comma, ",", TokenKind::Separator),
    Mark(Keyword::Semicolon, ";", TokenKind::Separator),
    Mark(Keyword::Colon, ":", TokenKind::Colon),
    Mark(Keyword::Percent, "%", TokenKind::Special),
    Mark(Keyword::BangMark, "!", TokenKind::Special),
    Mark(Keyword::At, "@", TokenKind::Special),
    Mark(Keyword::Hash, "#", TokenKind::Special),
    Mark(Keyword::Dollar, "$", TokenKind::Special),
    Mark(Keyword::Quote, "\"", TokenKind::Special),
    Mark(Keyword::Dot, ".", TokenKind::Special),
    Mark(Keyword::OpenBracket, "[", TokenKind::OpeningBracket),
    Mark(Keyword::CloseBracket, "]", TokenKind::ClosingBracket),
    Mark(Keyword::OpenBrace, "{", TokenKind::OpeningBracket),
    Mark(Keyword::CloseBrace, "}", TokenKind::ClosingBracket),
    Mark(Keyword::OpenDoubleBrace, "{{", TokenKind::OpeningBracket),
    Mark(Keyword::Underscore, "_", TokenKind::Special),
    Mark(Keyword::Question, "?", TokenKind::Special),
    Mark(Keyword::Backquote, "`", TokenKind::Special),
    Mark(Keyword::Delete, "\x7F", TokenKind::Special),
    Typed(Keyword::Ellipsis, "...", TokenKind::Special, Type::Etc, 0),
    Operator(Keyword::DoubleColon, "::", OperatorClass::Comparison, 3),
};

// Compares the number inside each token with the row's position. It runs in the compiler, not in
// the finished program.
constexpr bool EachRowStandsAtItsNumber() {
  for (int i = 0; i < kKeywordCount; ++i) {
    // One row left out in the middle shows at that spot: with ALL missing, row 1 would hold AND,
    // whose number is 2.
    if (kKeywords[i].token.index() != i) return false;
  }
  return true;
}
// KeywordToken and KeywordText index without looking at what they find, so a misplaced row would
// silently give another keyword's token. This stops the build instead.
static_assert(EachRowStandsAtItsNumber());

// The words come first in the table, in byte order, so they can be searched by halves.
constexpr const KeywordEntry* kEndOfWords = &kKeywords[static_cast<int>(Keyword::Xor) + 1];
// The search below needs this order to find its words. The range ends just after XOR, so a word
// that sorts after XOR needs kEndOfWords moved, or it would be neither checked here nor found by
// LookupKeyword.
static_assert(std::ranges::is_sorted(kKeywords, kEndOfWords, {}, &KeywordEntry::text));

}  // namespace

// Takes real keywords only. Keyword::None equals the number of rows, so its index would lie one
// past the end of the table.
Token KeywordToken(Keyword keyword) { return kKeywords[static_cast<int>(keyword)].token; }

// Needs a real keyword, as KeywordToken does. The result includes the "$" of words that have one.
std::string_view KeywordText(Keyword keyword) { return kKeywords[static_cast<int>(keyword)].text; }

// The whole word must be given, with its "$": "LEFT" alone is no keyword, while "ERROR" and
// "ERROR$" are two different ones.
Token LookupKeyword(std::string_view word) {
  // Turns most other names away without a search. Every word in the table begins with two
  // capitals, and the shortest, such as IF, have no more than that. The length is tested first
  // because word[1] is read next.
  if (word.size() < 2 || !base::IsUpper(word[0]) || !base::IsUpper(word[1])) return {};
  // Finds the first word that does not sort before the one sought, which may be a different word:
  // "PRINTER" lands on "PROGRAM".
  const KeywordEntry* entry = std::ranges::lower_bound(kKeywords, kEndOfWords, word, {}, &KeywordEntry::text);
  // Hence the test for equality. A word that sorts after XOR lands on the end, which is the row of
  // the first mark and not a word at all, so that is ruled out first.
  return entry != kEndOfWords && entry->text == word ? entry->token : Token();
}

// Tells the words that name a type from those that merely carry one. The kind is tested before
// KeywordText is called, because a token that is no keyword would answer None, which has no row.
bool IsTypeKeyword(Token token) {
  // VOID is a statement word in the table, so the test of kind below would refuse it. ANY is one
  // too, and carries a type as well, but is left out on purpose of this test.
  if (token == Keyword::Void) return true;
  // TYPE, LIBRARY and the AT words are of the same kind, but are not spelt as their type.
  return token.kind() == TokenKind::TypeKeyword && KeywordText(token.keyword()) == BuiltInTypeName(token.type());
}

// Goes by keyword and not by the scope in the info, since AUTO has an info of 0, just like PRINT.
// INTERNAL does not count as a scope here.
bool IsScopeKeyword(Token token) {
  return token.IsAnyOf(Keyword::Auto, Keyword::AutoX, Keyword::Static, Keyword::Shared, Keyword::External);
}

// All three are plain statement words with the same kind and info as SUB, so only the keyword's
// number sets them apart.
bool IsFunctionKeyword(Token token) { return token.IsAnyOf(Keyword::Function, Keyword::SFunction, Keyword::CFunction); }

}  // namespace kova
