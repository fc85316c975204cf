// The string intrinsics that generated code calls by name. Each takes its arguments on the stack in source order,
// the caller removes them, and a string result is new or is the temporary operand itself.
//
// The template argument says which string operands are temporaries that the entry point takes over: `v` only reads
// its operand, `s` frees it or returns it; for two operands the letters follow the source order.

#pragma once

#include <cstdint>

namespace kvr::intrinsics {

enum class Taken { v, s, vv, vs, sv, ss };

template <Taken taken>
uint32_t Asc(char* s, int32_t position);
template <Taken taken>
uint32_t Csize(char* s);
template <Taken taken>
char* CsizeText(char* s);
template <Taken taken>
char* Lcase(char* s);
template <Taken taken>
char* Ucase(char* s);
template <Taken taken>
char* Lclip(char* s, int32_t n);
template <Taken taken>
char* Rclip(char* s, int32_t n);
template <Taken taken>
char* Left(char* s, int32_t n);
template <Taken taken>
char* Right(char* s, int32_t n);
template <Taken taken>
char* Mid(char* s, int32_t start, int32_t n);
template <Taken taken>
char* Ljust(char* s, int32_t width);
template <Taken taken>
char* Rjust(char* s, int32_t width);
template <Taken taken>
char* Cjust(char* s, int32_t width);
template <Taken taken>
char* Ltrim(char* s);
template <Taken taken>
char* Rtrim(char* s);
template <Taken taken>
char* Trim(char* s);
template <Taken taken>
char* Stuff(char* s, char* inserted, int32_t start, int32_t n);
template <Taken taken>
uint32_t Instr(char* s, char* find, int32_t start);
template <Taken taken>
uint32_t Instri(char* s, char* find, int32_t start);
template <Taken taken>
uint32_t Rinstr(char* s, char* find, int32_t start);
template <Taken taken>
uint32_t Rinstri(char* s, char* find, int32_t start);
template <Taken taken>
uint32_t Inchr(char* s, char* set, int32_t start);
template <Taken taken>
uint32_t Inchri(char* s, char* set, int32_t start);
template <Taken taken>
uint32_t Rinchr(char* s, char* set, int32_t start);
template <Taken taken>
uint32_t Rinchri(char* s, char* set, int32_t start);

char* Chr(int32_t code, int32_t n);
char* Space(int32_t n);
char* Null(int32_t n);
char* Cstring(const char* address);

}  // namespace kvr::intrinsics
