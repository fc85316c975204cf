// The numbers by which the compiler, the run-time and the info word of every array name a type.

#pragma once

#include <cstdint>

namespace kvr {

enum class TypeNumber : int32_t {
  None = 0,
  Void = 1,
  Sbyte = 2,
  Ubyte = 3,
  Sshort = 4,
  Ushort = 5,
  Slong = 6,
  Ulong = 7,
  Klong = 8,
  Goaddr = 9,
  Subaddr = 10,
  Funcaddr = 11,
  Giant = 12,
  Single = 13,
  Double = 14,
  LongDouble = 15,
  Any = 16,
  Etc = 17,
  String = 19,
  Scomplex = 32,
  Dcomplex = 33,
  FirstUserType = 34,
};

// The language's truth values are 0 and -1.
constexpr int32_t Truth(bool condition) { return condition ? -1 : 0; }

}  // namespace kvr
