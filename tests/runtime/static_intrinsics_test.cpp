// A program linked with kst_s.lib alone, as one compiled without -go: the stateless intrinsics become part of the
// program, and reach kvr.dll only for what they allocate and raise.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "runtime/client/string.h"

extern "C" {
char* Mid(char* s, int32_t start, int32_t n) asm("\"%_mid.d.v\"");
char* StrOfDouble(double value) asm("\"%_str.d.double\"");
uint32_t UlongOfDouble(double value) asm("\"%_cv.double.to.ulong\"");
}

namespace kvr {
namespace {

bool InThisProgram(const void* code) {
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     static_cast<const char*>(code), &module);
  return module == GetModuleHandleA(nullptr);
}

TEST(StaticIntrinsics, AreLinkedIntoTheProgram) {
  EXPECT_TRUE(InThisProgram(reinterpret_cast<const void*>(&Mid)));
  EXPECT_TRUE(InThisProgram(reinterpret_cast<const void*>(&StrOfDouble)));
}

TEST(StaticIntrinsics, AllocateFromTheRunTime) {
  String abcdef("abcdef");
  EXPECT_EQ(String::Adopt(Mid(abcdef.data(), 2, 3)).view(), "bcd");
  EXPECT_EQ(String::Adopt(StrOfDouble(1.5e-7)).view(), " 1.5d-7");
  EXPECT_EQ(UlongOfDouble(3e9), 3000000000u);
}

}  // namespace
}  // namespace kvr
