// DIM, REDIM, the freeing of array trees, and composite copies, through the DLL's exports.

#include <gtest/gtest.h>

#include <string>

#include "runtime/client/array.h"
#include "runtime/imports.h"
#include "tests/runtime/fixtures.h"

namespace kvr {
namespace {

using Dim = void* (*)(void* old, int32_t dimensions, uint32_t leafInfo, uint32_t unused, ...);

constexpr uint32_t kStrings = 0xC0130004;
constexpr uint32_t kLongs = 0xC0080004;

Dim DimEntry() { return reinterpret_cast<Dim>(EntryPoint("%_DimArray")); }
Dim RedimEntry() { return reinterpret_cast<Dim>(EntryPoint("%_RedimArray")); }

bool InUse(const void* object) { return HeaderOf(object).previous & 0x80000000u; }

void FreeTree(void* array) {
  RegisterSet r = MarkedRegisters();
  r.esi = reinterpret_cast<uint32_t>(array);
  EXPECT_EQ(CallEntry("%_FreeArray", r).esi, 0u);
}

TEST(Arrays, DimBuildsZeroedTrees) {
  EXPECT_EQ(DimEntry()(nullptr, 1, kLongs, 0, -1), nullptr);
  void* const one = DimEntry()(nullptr, 1, kLongs, 0, 0);
  EXPECT_EQ(CountOf(one), 1u);
  FreeTree(one);

  void* const table = DimEntry()(nullptr, 2, kStrings, 0, 2, 3);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(CountOf(table), 3u);
  EXPECT_EQ(HeaderOf(table).info.bits, kStrings | InfoWord::kSubArrays);
  for (void* row : std::span(static_cast<void**>(table), 3)) {
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(CountOf(row), 4u);
    EXPECT_EQ(HeaderOf(row).info.bits, kStrings);
    for (char* element : std::span(static_cast<char**>(row), 4)) EXPECT_EQ(element, nullptr);
  }
  FreeTree(table);
  // An empty sub-array makes its whole level empty.
  EXPECT_EQ(DimEntry()(nullptr, 2, kLongs, 0, 3, -1), nullptr);
}

TEST(Arrays, RedimKeepsWhatFitsAndFreesWhatGoes) {
  auto* array = static_cast<char**>(DimEntry()(nullptr, 1, kStrings, 0, 9));
  char* strings[10];
  for (int i = 0; i < 10; ++i) array[i] = strings[i] = String(std::string(1, 'a' + i)).release();
  array = static_cast<char**>(RedimEntry()(array, 1, kStrings, 0, 4));
  ASSERT_EQ(CountOf(array), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(TextOf(array[i]), std::string(1, 'a' + i));
  for (int i = 5; i < 10; ++i) EXPECT_FALSE(InUse(strings[i]));
  array = static_cast<char**>(RedimEntry()(array, 1, kStrings, 0, 9));
  ASSERT_EQ(CountOf(array), 10u);
  for (int i = 5; i < 10; ++i) EXPECT_EQ(array[i], nullptr);
  EXPECT_EQ(TextOf(array[4]), "e");
  // Every negative bound empties the array, as DIM does.
  EXPECT_EQ(RedimEntry()(array, 1, kStrings, 0, -7), nullptr);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(InUse(strings[i]));
}

TEST(Arrays, RedimOfNullIsDimAndAWrongShapeChangesNothing) {
  void* const made = RedimEntry()(nullptr, 1, kLongs, 0, 3);
  EXPECT_EQ(CountOf(made), 4u);
  FreeTree(made);

  auto** table = static_cast<void**>(DimEntry()(nullptr, 2, kLongs, 0, 1, 1));
  void* const rows[] = {table[0], table[1]};
  EXPECT_EQ(RedimEntry()(table, 1, kLongs, 0, 5), reinterpret_cast<void*>(-1));
  EXPECT_EQ(CountOf(table), 2u);
  EXPECT_EQ(table[0], rows[0]);
  EXPECT_TRUE(InUse(rows[1]));
  table = static_cast<void**>(RedimEntry()(table, 2, kLongs, 0, 2, 4));
  ASSERT_EQ(CountOf(table), 3u);
  for (void* row : std::span(table, 3)) EXPECT_EQ(CountOf(row), 5u);
  // A negative bound on the upper level keeps its length and still reshapes the rows.
  table = static_cast<void**>(RedimEntry()(table, 2, kLongs, 0, -1, 1));
  ASSERT_EQ(CountOf(table), 3u);
  for (void* row : std::span(table, 3)) EXPECT_EQ(CountOf(row), 2u);
  FreeTree(table);
}

TEST(Composites, CopyZeroAndSwap) {
  alignas(4) char source[13] = "abcdefghijkl";
  alignas(4) char destination[14] = {};
  RegisterSet r = MarkedRegisters();
  r.esi = reinterpret_cast<uint32_t>(source);
  r.edi = reinterpret_cast<uint32_t>(destination + 1);
  r.ecx = 11;
  CallEntry("%_AssignComposite", r);
  EXPECT_STREQ(destination + 1, "abcdefghijk");
  r.esi = 0;
  CallEntry("%_assignComposite", r);
  EXPECT_EQ(std::string(destination + 1, 11), std::string(11, '\0'));

  char a[12] = "first-12345";
  char b[12] = "second-6789";
  dll::KrtSwapMemory(a, b, sizeof a);
  EXPECT_STREQ(a, "second-6789");
  EXPECT_STREQ(b, "first-12345");

  // Longer than one pass of the swap's buffer, and not a multiple of it.
  std::string big(1000, '\0'), other(1000, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i % 251), other[i] = static_cast<char>(i % 7);
  const std::string bigBefore = big, otherBefore = other;
  dll::KrtSwapMemory(big.data(), other.data(), 1000);
  EXPECT_EQ(big, otherBefore);
  EXPECT_EQ(other, bigBefore);
}

TEST(Composites, FieldStoresCutAndFill) {
  const struct {
    const char* entry;
    const char* text;
    const char* expected;  // six bytes
  } cases[] = {
      {"%_assignCompositeString.v", "abc", "abc   "},
      {"%_assignCompositeStringlet.v", "abc", "abc\0\0\0"},
      {"%_assignCompositeString.v", "abcdefghij", "abcdef"},
      {"%_assignCompositeStringlet.v", "", "\0\0\0\0\0\0"},
  };
  for (const auto& c : cases) {
    char field[7] = "......";
    String text(c.text);
    RegisterSet r = MarkedRegisters();
    r.esi = reinterpret_cast<uint32_t>(text.data());
    r.edi = reinterpret_cast<uint32_t>(field);
    r.ecx = 6;
    CallEntry(c.entry, r);
    EXPECT_EQ(std::string(field, 7), std::string(c.expected, 6) + '\0') << c.entry << " " << c.text;
  }
  char* const temporary = String("xy").release();
  char field[4] = {};
  RegisterSet r = MarkedRegisters();
  r.esi = reinterpret_cast<uint32_t>(temporary);
  r.edi = reinterpret_cast<uint32_t>(field);
  r.ecx = 3;
  CallEntry("%_assignCompositeString.s", r);
  EXPECT_STREQ(field, "xy ");
  EXPECT_FALSE(InUse(temporary));
}

}  // namespace
}  // namespace kvr
