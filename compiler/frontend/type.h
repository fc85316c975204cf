// Type numbers, which the run-time shares, and what can be told of a type from its number alone.

#pragma once

#include <cstdint>
#include <string_view>

namespace kova {

// The order matters: code compares types with < and >. A program's own TYPEs count on from FirstUser.
enum class Type : uint16_t {
  None,
  Void,
  SByte,
  UByte,
  SShort,
  UShort,
  SLong,
  ULong,
  KLong,
  GoAddr,
  SubAddr,
  FuncAddr,
  Giant,
  Single,
  Double,
  LongDouble,
  Any,
  Etc,
  String = 19,
  SComplex = 32,
  DComplex,
  FirstUser,
};

constexpr int Number(Type type) { return static_cast<int>(type); }

constexpr bool IsNarrow(Type type) { return type >= Type::SByte && type <= Type::UShort; }
constexpr bool IsInt32(Type type) { return type >= Type::SLong && type <= Type::KLong; }
constexpr bool IsAddress(Type type) { return type >= Type::GoAddr && type <= Type::FuncAddr; }
constexpr bool IsWord(Type type) { return IsInt32(type) || IsAddress(type); }
constexpr bool IsFloating(Type type) { return type >= Type::Single && type <= Type::LongDouble; }
constexpr bool IsComplex(Type type) { return type == Type::SComplex || type == Type::DComplex; }
constexpr bool IsComposite(Type type) { return type >= Type::SComplex; }

// The type in which a value is held and computed: everything below SLONG counts as SLONG.
constexpr Type Widened(Type type) { return type < Type::SLong ? Type::SLong : type; }

// The bytes that a value takes as an argument. A string or a composite travels as a pointer.
constexpr int SlotSize(Type type) {
  if (type == Type::LongDouble) return 12;
  return type == Type::Giant || type == Type::Double ? 8 : 4;
}

struct BuiltInType {
  Type type;
  std::string_view name;
  std::string_view lowName;  // as it stands in the names of run-time routines
  std::string_view suffix;
  int size;
  int alignment;
};

inline constexpr BuiltInType kBuiltInTypes[] = {
    {Type::None, "NONE", "none", "", 4, 0},
    {Type::Void, "VOID", "void", "", 4, 0},
    {Type::SByte, "SBYTE", "sbyte", "@", 1, 1},
    {Type::UByte, "UBYTE", "ubyte", "@@", 1, 1},
    {Type::SShort, "SSHORT", "sshort", "%", 2, 2},
    {Type::UShort, "USHORT", "ushort", "%%", 2, 2},
    {Type::SLong, "SLONG", "slong", "&", 4, 4},
    {Type::ULong, "ULONG", "ulong", "&&", 4, 4},
    {Type::KLong, "KLONG", "klong", "~", 4, 4},
    {Type::GoAddr, "GOADDR", "goaddr", "", 4, 4},
    {Type::SubAddr, "SUBADDR", "subaddr", "", 4, 4},
    {Type::FuncAddr, "FUNCADDR", "funcaddr", "", 4, 4},
    {Type::Giant, "GIANT", "giant", "$$", 8, 8},
    {Type::Single, "SINGLE", "single", "!", 4, 4},
    {Type::Double, "DOUBLE", "double", "#", 8, 8},
    {Type::LongDouble, "LONGDOUBLE", "longdouble", "##", 12, 4},
    {Type::Any, "ANY", "any", "", 4, 0},
    {Type::Etc, "ETC", "etc", "", 4, 0},
    {Type::String, "STRING", "string", "$", 4, 8},
    {Type::SComplex, "SCOMPLEX", "singleComplex", "", 8, 4},
    {Type::DComplex, "DCOMPLEX", "doubleComplex", "", 16, 8},
};

// These give an empty text for a type that is not built in.
std::string_view BuiltInTypeName(Type type);
std::string_view TypeLowName(Type type);

// How a value of one type gets into a place of another. No composite is allowed, not even into its own type.
enum class Assignment { Refused, AsItIs, Converted };
Assignment AssignConv(Type destination, Type source);

}  // namespace kova
