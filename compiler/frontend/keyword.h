// The reserved words and marks of the language.

#pragma once

#include <cstdint>

namespace kova {

// A keyword's number is part of its token word. A word that ends in "$" drops it here, and takes "Text" in its place
// only where the word also exists without. keyword_table.cpp has each one's spelling.
// clang-format off
enum class Keyword : uint8_t {
  Abs, All, And, Any, Asc, Asm, Attach, Auto, AutoX, Bin, BinB, BitField, Case, Ceil, CFunction, Chr, CJust, Close,
  Clr, Code, Console, CSize, CSizeText, CString, Data, Dec, Declare, DHigh, Dim, DLow, DMake, Do, Double, DoubleAt,
  Else, End, EndIf, Eof, Error, ErrorText, Exit, Explicit, Export, External, ExtS, ExtU, False, Fix, For, Format,
  FuncAddr, FuncAddrAt, FuncAddress, Function, GHigh, Giant, GiantAt, GLow, GMake, GoAddr, GoAddrAt, GoAddress, Gosub,
  Goto, Hex, HexX, High0, High1, If, IfF, IfT, IfZ, Import, Inc, InChr, InChrI, InFile, InLine, InStr, InStrI, Int,
  Internal, KLong, KLongAt, KMake, LCase, LClip, Left, Len, Library, LJust, Lof, LongDouble, LongDoubleAt, Loop,
  LTrim, Make, Makefile, Max, Mid, Min, Mod, Next, Not, Null, Oct, OctO, Open, Or, Packed, Pof, Print, Program,
  ProgramText, Quit, RClip, Read, Redim, Return, Right, RInChr, RInChrI, RInStr, RInStrI, RJust, RotateL, RotateR,
  Round, RoundNe, RTrim, SByte, SByteAt, Seek, Select, Set, SFunction, Sgn, Shared, Shell, Sign, Signed, Single,
  SingleAt, Size, SLong, SLongAt, SMake, Space, SShort, SShortAt, Static, Step, Stop, Str, String, StringText, Stuff,
  Sub, SubAddr, SubAddrAt, SubAddress, Swap, Tab, Then, To, Trim, True, Type, UBound, UByte, UByteAt, UCase, ULong,
  ULongAt, Union, Until, UShort, UShortAt, Version, VersionText, Void, While, Write, Xor,

  // "~" has two numbers, and the tokenizer gives the second. It never gives the unary signs or the address operators:
  // the expression compiler makes those from their binary twins.
  Complement, Tilde, Ampersand, Caret, Bar, DoubleBang, Bang, LogicalAnd, LogicalXor, LogicalOr, DoubleEqual, Equal,
  Less, Greater, Unequal, LessOrEqual, GreaterOrEqual, NotEqual, NotUnequal, NotLess, NotGreater, NotLessOrEqual,
  NotGreaterOrEqual, ShiftRight, ShiftLeft, ShiftDown, ShiftUp, Minus, Plus, Backslash, Star, Slash, Power, UnaryPlus,
  UnaryMinus, AddressOf, HandleOf, StoreTo,

  OpenParen, CloseParen, Comma, Semicolon, Colon, Percent, BangMark, At, Hash, Dollar, Quote, Dot, OpenBracket,
  CloseBracket, OpenBrace, CloseBrace, OpenDoubleBrace, Underscore, Question, Backquote, Delete, Ellipsis,
  DoubleColon,

  None,  // what a token that is no keyword answers
};
// clang-format on

inline constexpr int kKeywordCount = static_cast<int>(Keyword::None);

}  // namespace kova
