// Arrays, memory, finding in lines, comparing and sorting, through the real DLL.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kxl/imports.h"
#include "runtime/client/errors.h"

namespace kxl {
namespace {

using kvr::InfoWord;

std::vector<std::string> Texts(const StringArray& array) { return {array.begin(), array.end()}; }
StringArray Strings(const std::vector<std::string_view>& texts) { return StringArray::From(texts); }
// The DLL takes addresses as int32_t, so this keeps the whole pointer only where pointers are 32
// bits wide.
int32_t AddressOf(const void* pointer) { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(pointer)); }

template <typename T>
std::vector<T> Values(const AnyArray& array) {
  // The elements are copied out, so the result stays valid after the array is changed or
  // destroyed.
  const auto elements = array.elements<T>();
  return {elements.begin(), elements.end()};
}

// Moves the array into an untyped one and back, as a Kova caller's ANY slot would hold it.
template <typename T>
AnyArray Untyped(Array<T> array) {
  // Starts empty, so overwriting its pointer loses nothing. release() gives up ownership, which
  // leaves one owner. The cast needs AnyArray to hold its data pointer first.
  AnyArray any;
  *reinterpret_cast<void**>(&any) = array.release();
  return any;
}

TEST(Arrays, CopyTreesAndMemory) {
  AnyArray tree(2, InfoWord{0xE00E0004});
  for (int row = 0; row < 2; ++row) {
    Array<double> leaf(3);
    // Row 0 holds 0.5, 1.5, 2.5 and row 1 holds 10.5, 11.5, 12.5, so swapped rows or elements
    // would show.
    for (int i = 0; i < 3; ++i) leaf[i] = row * 10 + i + 0.5;
    tree.elements<AnyArray>()[row] = Untyped(std::move(leaf));
  }
  AnyArray copy;
  EXPECT_EQ(dll::KstCopyArray(tree, copy), 0);
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_TRUE(copy.info().hasSubArrays());
  for (int row = 0; row < 2; ++row) {
    const AnyArray& from = tree.elements<AnyArray>()[row];
    const AnyArray& to = copy.elements<AnyArray>()[row];
    // Equal values at different addresses mean that the sub-arrays were copied too, not shared;
    // the write of 99 below confirms it from the other side.
    EXPECT_NE(from.data(), to.data());
    EXPECT_EQ(Values<double>(to), Values<double>(from));
    EXPECT_EQ(to.info().bits, from.info().bits);
  }
  copy.elements<AnyArray>()[0].elements<double>()[0] = 99;
  EXPECT_EQ(tree.elements<AnyArray>()[0].elements<double>()[0], 0.5);

  AnyArray strings = Untyped(Strings({"a", "", "b"}));
  // A copy that emptied its target before reading the source would lose all three strings here.
  EXPECT_EQ(dll::KstCopyArray(strings, strings), 0) << "one variable for both";
  EXPECT_EQ(strings.size(), 3u);
  EXPECT_EQ(strings.elements<String>()[2].view(), "b");

  // Clears the error first, so that the 4 read below can only come from this call. The target
  // still holds the tree's copy and must come back empty.
  kvr::ExchangeError(0);
  EXPECT_EQ(dll::KstCopyArray({}, copy), -1);
  EXPECT_EQ(kvr::CurrentError(), 4);
  EXPECT_TRUE(copy.empty());

  // The ranges overlap in both directions: bytes 3 to 12 go to 6 to 15, then to 0 to 9. A copy
  // that ran the wrong way would read bytes it had already overwritten; memmove gives the right
  // answer. The first move also overwrites the final zero, hence the comparison by length.
  for (const int shift : {3, -3}) {
    char bytes[16] = "0123456789abcde";
    char expected[16];
    std::memcpy(expected, bytes, sizeof bytes);
    std::memmove(expected + 3 + shift, expected + 3, 10);
    EXPECT_EQ(dll::KstCopyMemory(AddressOf(bytes + 3), AddressOf(bytes + 3 + shift), 10), 0);
    EXPECT_EQ(std::string(bytes, 16), std::string(expected, 16)) << shift;
  }
  char byte = 0;
  EXPECT_EQ(dll::KstCopyMemory(AddressOf(&byte), AddressOf(&byte), 0), -1);
  EXPECT_EQ(dll::KstCopyMemory(AddressOf(&byte), 0, 1), -1);
}

TEST(Arrays, SizesBoundsAndTypedArrays) {
  // The image is the number's 64 bits in hexadecimal: 1.0 has only its exponent, 3FF, and negative
  // zero only its sign bit.
  EXPECT_EQ(dll::KstCreateDoubleImage(1.0).view(), "0d3FF0000000000000");
  EXPECT_EQ(dll::KstCreateDoubleImage(-0.0).view(), "0d8000000000000000");
  // The bound is the number of elements, rounded up, less one: 25 bytes of size 12 need 3
  // elements, so 2. Type 19 has size 0 but counts single bytes, so 5 bytes give 4. No bytes, or a
  // type without a size, give -1.
  const struct {
    int32_t type, size, bytes, bound;
  } cases[] = {{14, 8, 16, 1},  {14, 8, 10, 1},  {15, 12, 25, 2}, {19, 0, 5, 4},  {3, 1, 0, -1},
               {16, -1, 8, -1}, {33, 16, 32, 1}, {11, 4, 9, 2},   {40, -1, 8, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(dll::KstTypeSize(c.type), c.size) << c.type;
    EXPECT_EQ(dll::KstBytesToBound(c.type, c.bytes), c.bound) << c.type << " " << c.bytes;
  }
  AnyArray values;
  // Four bytes make one element of this type, whose bound would be 0; eight bytes make two and
  // give 1.
  EXPECT_EQ(dll::KstGetTypedArray(6, 4, values), -1) << "one element is refused";
  EXPECT_EQ(dll::KstGetTypedArray(6, 8, values), 1);
  EXPECT_EQ(Values<int32_t>(values), (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(values.info().bits, 0xC0060004u);
  // The same variable is used again, so its old contents and type must be replaced.
  EXPECT_EQ(dll::KstGetTypedArray(19, 8, values), 7);
  EXPECT_EQ(values.info().bits, 0xC0130004u);
  EXPECT_EQ(dll::KstIsDataDimension(values), -1);
  EXPECT_EQ(dll::KstIsDataDimension(AnyArray(1, InfoWord{0xE0080004})), 0);
  EXPECT_EQ(dll::KstIsDataDimension({}), 0);
}

TEST(Arrays, DeletesLines) {
  // Lines count from 0. A count that runs past the end is cut: from 4, only "e" and "f" go. A
  // count of 0, or a start at 6, one past the last line, is refused and leaves the lines alone.
  const struct {
    int32_t first, count, result;
    std::vector<std::string> expected;
  } cases[] = {
      {1, 2, 0, {"a", "d", "e", "f"}},
      {4, 5, 0, {"a", "b", "c", "d"}},
      {0, 6, 0, {}},
      {0, 0, -1, {"a", "b", "c", "d", "e", "f"}},
      {6, 1, -1, {"a", "b", "c", "d", "e", "f"}},
  };
  for (const auto& c : cases) {
    StringArray lines = Strings({"a", "b", "c", "d", "e", "f"});
    EXPECT_EQ(dll::KstDeleteLines(lines, c.first, c.count), c.result) << c.first << " " << c.count;
    EXPECT_EQ(Texts(lines), c.expected) << c.first << " " << c.count;
  }
}

TEST(Arrays, FindsInLines) {
  const struct {
    std::vector<std::string_view> lines;
    std::string_view find;
    int32_t flags, line, column;
    int32_t foundLine, foundColumn, found;
  } cases[] = {
      {{"dog", "concat", "cat"}, "cat", 0, 0, 0, 1, 3, -1},
      {{"dog", "concat", "cat"}, "cat", 4, 0, 0, 2, 0, -1},
      {{"abcabc", "xabc"}, "abc", 0, 0, 1, 0, 3, -1},
      {{"abcabc", "xabc"}, "abc", 0, 0, 4, 1, 1, -1},
      {{"say hello", "world ok"}, "hello\nworld", 0, 0, 0, 0, 4, -1},
      {{"say HELLO", "World ok"}, "hello\nworld", 2, 0, 0, 0, 4, -1},
      {{"abcabc", "xabc"}, "abc", 1, 9, 0, 1, 1, -1},
      {{"abcabc", "xabc"}, "ABC", 3, 0, 5, 0, 3, -1},
      {{"ab"}, "a\nb\nc", 0, 0, 0, 0, 0, 0},
      {{"ab"}, "a", 0, -2, 0, -1, -1, 0},
  };
  for (const auto& c : cases) {
    // No case expects 5, so a call that left `found` unwritten would fail.
    int32_t line = c.line, column = c.column, found = 5;
    EXPECT_EQ(dll::KstFindArray(c.flags, Strings(c.lines), c.find, line, column, found), 0);
    EXPECT_EQ(found, c.found) << c.find << " flags " << c.flags;
    // After a miss only `found` is checked, not the place.
    if (c.found) {
      EXPECT_EQ(std::pair(line, column), std::pair(c.foundLine, c.foundColumn)) << c.find;
    }
  }
  int32_t line = 0, column = 0, found = -1;
  dll::KstFindArray(0, {}, "x", line, column, found);
  EXPECT_EQ(found, 0) << "a search in nothing finds nothing";
}

TEST(Sorting, ComparesStrings) {
  // A comparison that holds gives the relation found, which may differ from the operator: 3 with
  // "b" and "a" gives 7, and 5 with equal texts gives 2. One that doesn't hold gives 0. Flag 4
  // compares digits as numbers, so "file9" comes before "file10". Under flag 2 "_" is not below
  // "a", as letters are compared in upper case.
  const struct {
    std::string_view a;
    int32_t op;
    std::string_view b;
    int32_t flags, result;
  } cases[] = {
      {"file9", 4, "file10", 0, 0}, {"file9", 4, "file10", 4, 4}, {"a01", 7, "a1", 4, 7}, {"abc", 2, "ABC", 0, 0},
      {"abc", 2, "ABC", 2, 2},      {"_", 4, "a", 2, 0},          {"", 4, "x", 0, 4},     {"b", 3, "a", 0, 7},
      {"a", 5, "a", 0, 2},          {"a", 6, "b", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dll::KstCompareStrings(c.a, c.op, c.b, c.flags), c.result) << c.a << " " << c.op << " " << c.b;
  }
  EXPECT_EQ(dll::KstCompareStrings("a", 8, "b", 0), -1);
  EXPECT_EQ(kvr::CurrentError(), 9529);
}

TEST(Sorting, SortsNumbersWithFlagsAndRanges) {
  // Both ends of the range are included: sorting 1 to 2 of 9, 8, 7 leaves the 9 in place. A range
  // of one element, or one ending past the last index, is refused with -1 and changes nothing.
  // Flag 1 sorts downwards, yet 3 sorts upwards.
  const struct {
    std::vector<int32_t> values;
    int32_t low, high, flags, result;
    std::vector<int32_t> expected;
  } cases[] = {
      {{3, 1, 2}, 0, 2, 0, 0, {1, 2, 3}}, {{3, 1, 2}, 0, 2, 1, 0, {3, 2, 1}},  {{3, 1, 2}, 0, 2, 3, 0, {1, 2, 3}},
      {{9, 8, 7}, 1, 2, 0, 0, {9, 7, 8}}, {{9, 8, 7}, 1, 1, 0, -1, {9, 8, 7}}, {{9, 8, 7}, 0, 3, 0, -1, {9, 8, 7}},
  };
  for (const auto& c : cases) {
    AnyArray values = Untyped(Array<int32_t>::From(c.values));
    // One element is enough to ask for an index; the empty array used further down stays empty.
    Array<int32_t> order(1);
    EXPECT_EQ(dll::KstQuickSort(values, order, c.low, c.high, c.flags), c.result);
    EXPECT_EQ(Values<int32_t>(values), c.expected);
    if (c.high < 3) {
      EXPECT_EQ(Values<int32_t>(order).size(), 3u) << "the index covers the whole array";
    }
  }
  AnyArray doubles = Untyped(Array<double>::From(std::vector{2.5, -1.0, 0.0}));
  // As a signed number 65535 would be -1 and sort first, so its last place shows an unsigned
  // comparison.
  AnyArray shorts = Untyped(Array<uint16_t>::From(std::vector<uint16_t>{65535, 1, 300}));
  Array<int32_t> none;
  EXPECT_EQ(dll::KstQuickSort(doubles, none, 0, 2, 0), 0);
  EXPECT_EQ(Values<double>(doubles), (std::vector{-1.0, 0.0, 2.5}));
  EXPECT_EQ(dll::KstQuickSort(shorts, none, 0, 2, 0), 0);
  EXPECT_EQ(Values<uint16_t>(shorts), (std::vector<uint16_t>{1, 300, 65535}));
  EXPECT_TRUE(none.empty());

  for (const uint32_t info : {0xC0220008u, 0xC00F000Cu, 0xE00E0004u}) {
    AnyArray refused(2, InfoWord{info});
    kvr::ExchangeError(0);
    EXPECT_EQ(dll::KstQuickSort(refused, none, 0, 1, 0), -1) << std::hex << info;
    EXPECT_EQ(kvr::CurrentError(), 2897);
  }
}

TEST(Sorting, KeepsTheOrderOfEqualStrings) {
  // The index gives the old position of each sorted element: the two "a" stood at 1 and 3. Sorting
  // downwards still keeps equal strings in their first order, 0 before 2, rather than reversing
  // them.
  const struct {
    int32_t flags;
    std::vector<std::string> expected;
    std::vector<int32_t> order;
  } cases[] = {{0, {"a", "a", "b", "b"}, {1, 3, 0, 2}}, {1, {"b", "b", "a", "a"}, {0, 2, 1, 3}}};
  for (const auto& c : cases) {
    AnyArray values = Untyped(Strings({"b", "a", "b", "a"}));
    Array<int32_t> order(1);
    EXPECT_EQ(dll::KstQuickSort(values, order, 0, 3, c.flags), 0);
    const auto sorted = values.elements<String>();
    EXPECT_EQ((std::vector<std::string>{sorted.begin(), sorted.end()}), c.expected);
    EXPECT_EQ(Values<int32_t>(order), c.order);
  }
  // Flags 2 and 4 together: without the first, the capital would put "File9" in front; without the
  // second, "file10" would come before it.
  AnyArray files = Untyped(Strings({"file10", "File9", "file1"}));
  Array<int32_t> none;
  EXPECT_EQ(dll::KstQuickSort(files, none, 0, 2, 6), 0);
  const auto sorted = files.elements<String>();
  EXPECT_EQ((std::vector<std::string>{sorted.begin(), sorted.end()}),
            (std::vector<std::string>{"file1", "File9", "file10"}));
}

}  // namespace
}  // namespace kxl
