// Data-array text and composite records through the real DLL: the written forms, reading them back, and refusals.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kxl/imports.h"
#include "tests/harness/scratch.h"

namespace kxl {
namespace {

using kvr::InfoWord;
using kvr::TypeNumber;

// Moves an array's storage into an AnyArray by writing the released pointer over the object's
// first bytes. This holds only while an AnyArray starts with that one pointer. Because release()
// is what supplies it, the typed array and the result do not both own the storage.
template <typename T>
AnyArray Untyped(Array<T> array) {
  AnyArray any;
  *reinterpret_cast<void**>(&any) = array.release();
  return any;
}

// Copies the elements out so that EXPECT_EQ can compare whole vectors. The caller picks T, and it
// has to match the element size and type stored in the array.
template <typename T>
std::vector<T> Values(const AnyArray& array) {
  const auto elements = array.elements<T>();
  return {elements.begin(), elements.end()};
}

// Builds a two-level tree with one typed leaf array per row. The upper info word carries the leaf
// type from bit 16 up and 4, the size of a row entry, in the low half: type number 8 would give
// 0xE0080004, the value BuildArraysFromText expects from the library itself.
template <typename T>
AnyArray Matrix(const std::vector<std::vector<T>>& rows) {
  AnyArray tree(rows.size(), InfoWord{0xE0000004 | static_cast<uint32_t>(Array<T>::kInfo.type()) << 16});
  for (size_t i = 0; i < rows.size(); ++i) tree.elements<AnyArray>()[i] = Untyped(Array<T>::From(rows[i]));
  return tree;
}

// Reads exactly two levels with int32_t leaves; for a deeper tree the caller first picks a child
// that has two levels, as BuildArraysFromText does with deep.
std::vector<std::vector<int32_t>> Rows(const AnyArray& tree) {
  std::vector<std::vector<int32_t>> rows;
  for (const AnyArray& row : tree.elements<AnyArray>()) rows.push_back(Values<int32_t>(row));
  return rows;
}

TEST(DataArrays, WritePlainAndPrettyText) {
  const AnyArray matrix = Matrix<int32_t>({{1, 2, 3}, {4, 5, 6}});
  String text;
  EXPECT_EQ(dll::KstSaveDataArray(matrix, text, 0), 0);
  EXPECT_EQ(text.view(), "{{1,2,3},{4,5,6}}");
  text = String();
  EXPECT_EQ(dll::KstSaveDataArray(matrix, text, 1), 0);
  EXPECT_EQ(text.view(), "{\r\n  { 1, 2, 3 },\r\n  { 4, 5, 6 }\r\n}");

  std::vector<int32_t> twenty(20);
  for (int i = 0; i < 20; ++i) twenty[i] = i + 1;
  // A target already holding a plain word is expected to be overwritten with the text, not taken
  // as a place to write to.
  text = String(std::string_view("out"));
  EXPECT_EQ(dll::KstSaveDataArray(Untyped(Array<int32_t>::From(twenty)), text, 1), 0);
  // Pretty text breaks after the fifteenth number, so twenty numbers give lines of fifteen and
  // five. The blank after the comma stays in front of the CR LF, and the next line is indented by
  // two spaces.
  EXPECT_EQ(text.view(), "{ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, \r\n  16, 17, 18, 19, 20 }");
  text = String();
  EXPECT_EQ(dll::KstSaveDataArray(Untyped(Array<double>::From(std::vector<double>(8, 0.5))), text, 1), 0);
  EXPECT_EQ(text.view().find('\r'), std::string_view::npos) << "eight doubles fit one line";

  // The low half of each info word is the element size and the bits above it the type. The first
  // two rows share the bytes FF 01 and differ in type alone, so they show the sign being honoured:
  // -1 against 255.
  const struct {
    uint32_t info;
    std::vector<uint8_t> bytes;
    std::string_view expected;
  } types[] = {
      {0xC0020001, {0xFF, 0x01}, "{-1,1}"},
      {0xC0030001, {0xFF, 0x01}, "{255,1}"},
      {0xC0050002, {0xFF, 0xFF}, "{65535}"},
      {0xC0070004, {0xFF, 0xFF, 0xFF, 0xFF}, "{4294967295}"},
      {0xC00C0008, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "{-2}"},
  };
  for (const auto& t : types) {
    // The element count follows from the bytes: two bytes of size 1 make two elements, eight bytes
    // of size 8 make one.
    AnyArray values(t.bytes.size() / (t.info & 0xFFFF), InfoWord{t.info});
    std::memcpy(values.data(), t.bytes.data(), t.bytes.size());
    text = String();
    EXPECT_EQ(dll::KstSaveDataArray(values, text, 0), 0);
    EXPECT_EQ(text.view(), t.expected) << std::hex << t.info;
  }
}

// Both refusals have to come before any output. The string array is aimed at an existing file, so
// opening that file for writing ahead of the type check would show up as lost contents.
TEST(DataArrays, RefuseWhatIsNotNumeric) {
  test::Scratch scratch;
  const std::string file = scratch.Write("kept.txt", "old");
  String target{std::string_view(file)};
  EXPECT_EQ(dll::KstSaveDataArray(Untyped(StringArray::From(std::vector<std::string_view>{"a", "b"})), target, 0), -1);
  EXPECT_EQ(scratch.Read("kept.txt"), "old") << "the file is not cut";
  String text(std::string_view("unchanged"));
  EXPECT_EQ(dll::KstSaveDataArray({}, text, 0), -1);
  EXPECT_EQ(text.view(), "unchanged");
}

TEST(DataArrays, BuildArraysFromText) {
  // Blanks, line ends and missing outer braces make no difference: all four spellings give the
  // same three numbers.
  for (const std::string_view source : {"{1,2,3}", "{ 1 , 2 ,3 }", "1,2,3", "{1,2,\r\n 3}"}) {
    AnyArray values;
    EXPECT_EQ(dll::KstBuildDataArray(values, source, 6), 0) << source;
    // The whole info word is compared, which pins the type number 6 and the element size 4
    // together with the flag bits at the top.
    EXPECT_EQ(values.info().bits, 0xC0060004u);
    EXPECT_EQ(Values<int32_t>(values), (std::vector<int32_t>{1, 2, 3})) << source;
  }
  AnyArray tree;
  EXPECT_EQ(dll::KstBuildDataArray(tree, "{{1,2},{3}}", 8), 0);
  EXPECT_EQ(tree.info().bits, 0xE0080004u);
  EXPECT_EQ(Rows(tree), (std::vector<std::vector<int32_t>>{{1, 2}, {3}}));
  // The tree still holds type 8 from the call before, so type 6 does not fit it even though the
  // text is well formed. A fresh array does accept nested text with type 6, as the next block
  // shows.
  EXPECT_EQ(dll::KstBuildDataArray(tree, "{{1,2},{3,4}}", 6), -1) << "the upper level is typed KLONG";

  AnyArray deep;
  // Three levels of braces give a tree of trees; each child of the top level is then a two-level
  // tree that Rows can read.
  EXPECT_EQ(dll::KstBuildDataArray(deep, "{{{1},{2,3}},{{4}}}", 6), 0);
  ASSERT_EQ(deep.size(), 2u);
  EXPECT_EQ(Rows(deep.elements<AnyArray>()[0]), (std::vector<std::vector<int32_t>>{{1}, {2, 3}}));
  EXPECT_EQ(Rows(deep.elements<AnyArray>()[1]), (std::vector<std::vector<int32_t>>{{4}}));

  AnyArray untouched = Untyped(Array<int32_t>::From(std::vector<int32_t>{9}));
  // A hostile text nesting far deeper than any array must not run the reader out of stack.
  const std::string tooDeep = std::string(200'000, '{') + "1,2";
  // One target serves all the refusals: type numbers 19 and 9, an empty text, braces left open,
  // type 14 against an array of int32_t, and the over-deep nesting. The table holds views, so
  // tooDeep has to be a named string that outlives the loop.
  for (const auto& [source, type] : std::vector<std::pair<std::string_view, int32_t>>{
           {"1,2", 19}, {"1,2", 9}, {"", 6}, {"{{1,2},{3", 6}, {"1,2", 14}, {tooDeep, 6}}) {
    EXPECT_EQ(dll::KstBuildDataArray(untouched, source, type), -1) << source << " " << type;
  }
  // Checked once after the loop, since a change made by one of the refused calls would still be
  // visible here.
  EXPECT_EQ(Values<int32_t>(untouched), std::vector<int32_t>{9});
}

TEST(DataArrays, RoundTripThroughTextAndFiles) {
  test::Scratch scratch;
  // 0.1 and 1e22 come back equal only if enough digits are written. The comparison uses ==, under
  // which -0.0 and 0.0 are equal.
  const AnyArray reals = Matrix<double>({{0.5, -1.25, 1e22}, {3.0, 0.1, -0.0}});
  for (const int32_t pretty : {0, 1}) {
    // The path is made anew on each pass, because the same argument can also receive text.
    String file{std::string_view(scratch.Path("reals.txt"))};
    EXPECT_EQ(dll::KstSaveDataArray(reals, file, pretty), 0);
    AnyArray back;
    EXPECT_EQ(dll::KstBuildDataArray(back, file, 14), 0);
    ASSERT_EQ(back.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(Values<double>(back.elements<AnyArray>()[i]), Values<double>(reals.elements<AnyArray>()[i]));
    }
  }
  // 65535 is the largest uint16_t, so it shows the value passing through text and back without
  // turning negative.
  const AnyArray words = Untyped(Array<uint16_t>::From(std::vector<uint16_t>{0, 65535, 7}));
  String text;
  EXPECT_EQ(dll::KstSaveDataArray(words, text, 1), 0);
  AnyArray back;
  EXPECT_EQ(dll::KstBuildDataArray(back, text, 5), 0);
  EXPECT_EQ(Values<uint16_t>(back), (std::vector<uint16_t>{0, 65535, 7}));
}

// KstLoadData flattens nested braces into one list, where KstBuildDataArray would make a tree. The
// order of the calls matters, because later ones work on what earlier ones left in the array.
TEST(DataArrays, LoadFlatLists) {
  AnyArray values;
  EXPECT_EQ(dll::KstLoadData(values, "{{1,2},{3,4}}", 6), 0);
  EXPECT_EQ(Values<int32_t>(values), (std::vector<int32_t>{1, 2, 3, 4}));
  // Type 0 keeps the array's own type and appends: four values are there, four more are read, and
  // eight remain.
  EXPECT_EQ(dll::KstLoadData(values, "{{1,2},{3,4}}", 0), 0);
  EXPECT_EQ(Values<int32_t>(values), (std::vector<int32_t>{1, 2, 3, 4, 1, 2, 3, 4}));
  AnyArray fresh;
  // An empty array has no type for type 0 to take over, so the call fails; -1 succeeds on the same
  // array and yields Klong.
  EXPECT_EQ(dll::KstLoadData(fresh, "5, 6", 0), -1);
  EXPECT_EQ(dll::KstLoadData(fresh, "5, 6", -1), 0);
  EXPECT_EQ(fresh.info().type(), TypeNumber::Klong);
  EXPECT_EQ(Values<int32_t>(fresh), (std::vector<int32_t>{5, 6}));
  EXPECT_EQ(dll::KstLoadData(fresh, "1,2", 14), -1) << "another type";
  AnyArray tree = Matrix<int32_t>({{1}});
  EXPECT_EQ(dll::KstLoadData(tree, "1,2", 0), -1) << "a tree is no flat list";
}

// TYPE,SLONG,STRING*4: the number at 0, the text at 4, eight bytes in all.
struct Record {
  int32_t number;
  char text[4];
};

AnyArray Records(const std::vector<Record>& records) {
  // The low half of the info word is 8, which has to equal sizeof(Record), four bytes of number
  // and four of text, or the memcpy below would not line up with the elements.
  AnyArray array(records.size(), InfoWord{0xC0220008});
  std::memcpy(array.data(), records.data(), records.size() * sizeof(Record));
  return array;
}

// Turns raw records into comparable pairs. A text that fills all four bytes has no terminating
// zero, so strnlen stops at 4; a shorter one ends at its first zero byte.
std::vector<std::pair<int32_t, std::string>> Fields(const AnyArray& array) {
  std::vector<std::pair<int32_t, std::string>> fields;
  for (size_t i = 0; i < array.size(); ++i) {
    Record r;
    std::memcpy(&r, array.bytes().data() + i * sizeof r, sizeof r);
    fields.emplace_back(r.number, std::string(r.text, strnlen(r.text, 4)));
  }
  return fields;
}

TEST(CompositeArrays, WriteAndReadRecords) {
  const AnyArray records = Records({{7, {'a', 'b'}}, {8, {'c', ',', 'd'}}});
  // A comma inside a text would read as a field separator, so it is written as the byte FF and
  // turned back on loading. The literals are split after \xFF because the d that follows is a hex
  // digit and would become part of the escape.
  const struct {
    int32_t perLine, braces;
    std::string_view expected;
  } forms[] = {{0, 1,
                "{7,ab},{8,c\xFF"
                "d}"},
               {0, 0,
                "7,ab,8,c\xFF"
                "d"},
               {1, 1,
                "{7,ab},\r\n{8,c\xFF"
                "d}"}};
  for (const auto& form : forms) {
    String text;
    // Starts at a value no call here should leave, so the zero below must have been written by the
    // save.
    int32_t code = -5;
    EXPECT_EQ(dll::KstSaveCompositeDataArray(records, text, "TYPE,SLONG,STRING*4", form.perLine, form.braces, code), 0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text.view(), form.expected);
    // The target starts with one record and has to come back with two, so loading also sets the
    // size.
    AnyArray back = Records({{0, {}}});
    EXPECT_EQ(dll::KstLoadCompositeDataArray(back, text, "type,slong,string*4", code), 0) << form.expected;
    EXPECT_EQ(Fields(back), Fields(records)) << form.expected;
  }
}

TEST(CompositeArrays, KeepBackslashesAndLineFeedsThroughFiles) {
  test::Scratch scratch;
  const AnyArray records = Records({{1, {'C', ':', '\\', 'n'}}, {2, {'a', '\n', 'b'}}});
  String file{std::string_view(scratch.Path("records.txt"))};
  int32_t code = -5;
  EXPECT_EQ(dll::KstSaveCompositeDataArray(records, file, "TYPE,SLONG,STRING*4", 0, 1, code), 0);
  // In a file a backslash is doubled and a line feed becomes a backslash and an n. The text C:\n,
  // with a real backslash, therefore stays distinct from a line feed after it is written.
  EXPECT_EQ(scratch.Read("records.txt"), "{1,C:\\\\n},{2,a\\nb}");
  for (const std::string_view type : {"TYPE,SLONG,STRING*4", "type,slong,string*4"}) {
    AnyArray back = Records({{0, {}}});
    EXPECT_EQ(dll::KstLoadCompositeDataArray(back, file, type, code), 0);
    EXPECT_EQ(Fields(back), Fields(records)) << type;
  }
  // Two opening braces stand against one closing brace, which gives code 12.
  scratch.Write("uneven.txt", "{1,ab},{2,cd");
  AnyArray back = Records({{0, {}}});
  EXPECT_EQ(dll::KstLoadCompositeDataArray(back, scratch.Path("uneven.txt"), "TYPE,SLONG,STRING*4", code), -1);
  EXPECT_EQ(code, 12) << "the braces of the file are counted";
  String inline_;
  EXPECT_EQ(dll::KstSaveCompositeDataArray(records, inline_, "TYPE,SLONG,STRING*4", 0, 0, code), 0);
  // In text handed back through the string, the backslash in C:\n stays single, while the line
  // feed of the second record still becomes a backslash and an n.
  EXPECT_EQ(inline_.view(), "1,C:\\n,2,a\\nb") << "handed-back text keeps its backslashes";
}

TEST(CompositeArrays, ReportCodes) {
  const AnyArray records = Records({{1, {'x'}}});
  const AnyArray bytes(1, InfoWord{0xC0220001});
  String text;
  int32_t code = 0;
  // Each record takes 8 bytes. TYPE,SLONG describes only the number, so it does not cover the
  // element and gives 8. For one-byte elements the leading word decides: UBYTE fits after PACKED
  // but not after TYPE.
  const struct {
    const AnyArray* array;
    std::string_view type;
    int32_t expected;
  } saves[] = {
      {&records, "", 1},
      {&records, "RECORD,SLONG", 5},
      {&records, "TYPE,SLONG,SCOMPLEX", 6},
      {&records, "TYPE,SLONG,WORD", 7},
      {&records, "TYPE,SLONG", 8},
      {&records, "TYPE,SLONG,STRING*0", 14},
      {&bytes, "TYPE,UBYTE", 8},
      {&bytes, "PACKED,UBYTE", 0},
  };
  for (const auto& s : saves) {
    text = String();
    // Only the code is compared here; the return value of the save is left unused.
    dll::KstSaveCompositeDataArray(*s.array, text, s.type, 0, 0, code);
    EXPECT_EQ(code, s.expected) << s.type;
  }
  // An array of plain numbers gives 13 and an empty array 2, although the type text is acceptable
  // in both calls.
  dll::KstSaveCompositeDataArray(Untyped(Array<int32_t>(2)), text, "TYPE,SLONG", 0, 0, code);
  EXPECT_EQ(code, 13);
  dll::KstSaveCompositeDataArray({}, text, "TYPE,SLONG", 0, 0, code);
  EXPECT_EQ(code, 2);

  AnyArray target = Records({{5, {'k'}}});
  // The number of values must fill whole records: 1,a,2 leaves the second record without its text
  // and gives 15, as does an empty source. The unknown field type WORD is 9 here, while saving
  // reports it as 7.
  const struct {
    std::string_view source, type;
    int32_t expected;
  } loads[] = {
      {"", "TYPE,SLONG,STRING*4", 15},     {"1,a", "", 1},
      {"{1,a", "TYPE,SLONG,STRING*4", 12}, {"1,a,2", "TYPE,SLONG,STRING*4", 15},
      {"1,a", "TYPE,SLONG,WORD", 9},       {"no-such-file", "TYPE,SLONG,STRING*4", 10},
  };
  for (const auto& l : loads) {
    EXPECT_EQ(dll::KstLoadCompositeDataArray(target, l.source, l.type, code), -1) << l.source;
    EXPECT_EQ(code, l.expected) << l.source;
  }
  // The record set up before the loop has to survive every failed load.
  EXPECT_EQ(Fields(target), (std::vector<std::pair<int32_t, std::string>>{{5, "k"}}));
  // Six values make three records of two fields. A text longer than its field is cut, so abcdef is
  // stored as abcd, and the empty value between two commas gives an empty text.
  EXPECT_EQ(dll::KstLoadCompositeDataArray(target, "1,abcdef,2,,3,x", "TYPE,SLONG,STRING*4", code), 0);
  EXPECT_EQ(Fields(target), (std::vector<std::pair<int32_t, std::string>>{{1, "abcd"}, {2, ""}, {3, "x"}}));
}

}  // namespace
}  // namespace kxl
