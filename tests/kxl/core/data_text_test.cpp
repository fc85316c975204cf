// Reading array text and record layouts without the run-time: the shapes the tree reader gives, the layouts and
// refusals of type texts, and the text forms of fixed strings. The numbers themselves are tested through the DLL.

#include "kxl/core/data_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "kxl/core/record_text.h"

namespace kxl {
namespace {

// A tree written back in a compact form: a data level as its items between "<" and ">", an upper level as its
// sub-levels between "[" and "]".
std::string Shape(const DataLevel& level) {
  std::string shape;
  if (level.upper) {
    shape += '[';
    for (const DataLevel& sub : level.levels) shape += Shape(sub);
    return shape + ']';
  }
  shape += '<';
  for (size_t i = 0; i < level.items.size(); ++i) shape += (i ? " " : "") + std::string(level.items[i]);
  return shape + '>';
}

TEST(DataText, ReadsTreesAsTheyStand) {
  const struct {
    const char *source, *shape;
  } cases[] = {
      {"{1,2,3}", "<1 2 3>"},
      {"{ 1 , 2 ,3 }", "<1 2 3>"},
      {"1,2,3", "<1 2 3>"},
      {"{\r\n  { 1, 2 },\r\n  { 3, 4 }\r\n}", "[<1 2><3 4>]"},
      {"{{1,2},{3}}", "[<1 2><3>]"},
      {"{{{1},{2,3}},{{4}}}", "[[<1><2 3>][<4>]]"},
      {"{{1},{},{2}}", "[<1><><2>]"},
      // A list without its outer braces ends at the first closing one.
      {"1,2}3,4", "<1 2>"},
      {"{}", "<>"},
      // Stray text between sub-levels is passed over.
      {"{{1}x,y{2}}", "[<1><2>]"},
  };
  for (const auto& [source, shape] : cases) {
    const std::string text = TreeText(source);
    const std::optional<DataLevel> tree = ReadDataTree(text);
    ASSERT_TRUE(tree) << source;
    EXPECT_EQ(Shape(*tree), shape) << source;
  }
}

TEST(DataText, RefusesTextThatEndsInsideAListOrNestsTooDeep) {
  for (const char* source : {"", " \r\n", "{{1,2},{3", "{{1},{2"}) {
    EXPECT_FALSE(ReadDataTree(TreeText(source))) << source;
  }
  const auto nested = [](int depth) { return std::string(depth, '{') + "1" + std::string(depth, '}'); };
  EXPECT_TRUE(ReadDataTree(nested(kMaxDataDepth)));
  EXPECT_FALSE(ReadDataTree(nested(kMaxDataDepth + 1)));
  EXPECT_FALSE(ReadDataTree(std::string(1'000'000, '{')));
}

TEST(DataText, FlatListsDropEveryBrace) {
  const std::string text = FlatText("{{1, 2},\r\n{ 3,4}}");
  const std::vector<std::string_view> items = FlatItems(text);
  EXPECT_EQ(items, (std::vector<std::string_view>{"1", " 2", " 3", "4"}));
}

TEST(RecordText, LaysFieldsOutOrNamesTheFault) {
  const struct {
    const char* type;
    uint32_t elementSize;
    RecordCode code;
    std::vector<uint32_t> offsets;
  } cases[] = {
      {"TYPE,UBYTE,DOUBLE,STRING*5,USHORT", 24, RecordCode::Success, {0, 8, 16, 22}},
      {"PACKED,UBYTE,DOUBLE,STRING*5,USHORT", 16, RecordCode::Success, {0, 1, 9, 14}},
      {"TYPE,UBYTE,LONGDOUBLE", 16, RecordCode::Success, {0, 4}},
      {"TYPE,UBYTE", 1, RecordCode::SizeMismatch, {}},
      {"PACKED,UBYTE", 1, RecordCode::Success, {0}},
      {"RECORD,UBYTE", 4, RecordCode::BadFirstWord, {}},
      {"TYPE,SLONG,DCOMPLEX", 20, RecordCode::ComplexField, {}},
      {"TYPE,SLONG,WORD", 8, RecordCode::UnknownFieldWhenLoading, {}},
      {"TYPE,STRING*0", 4, RecordCode::BadStringLength, {}},
      {"TYPE,STRING*x", 4, RecordCode::BadStringLength, {}},
      // Each field is checked before the total, so a bad word after an oversized field is what is reported.
      {"TYPE,STRING*99,WORD", 4, RecordCode::UnknownFieldWhenLoading, {}},
      // Sizes that would wrap round 32 bits to the element size must not pass.
      {"PACKED,STRING*2147483647,STRING*2147483647,STRING*6", 4, RecordCode::SizeMismatch, {}},
  };
  for (const auto& [type, elementSize, code, offsets] : cases) {
    std::vector<Field> fields;
    EXPECT_EQ(ParseLayout(type, elementSize, RecordCode::UnknownFieldWhenLoading, fields), code) << type;
    if (code != RecordCode::Success) continue;
    std::vector<uint32_t> found(fields.size());
    std::ranges::transform(fields, found.begin(), &Field::offset);
    EXPECT_EQ(found, offsets) << type;
  }
}

TEST(RecordText, FixedStringsKeepTheirSeparatorsOutOfTheText) {
  const std::string bytes("c,d{}\n\r\\\0e", 10);
  std::string inText, inFile;
  AppendFixedString(inText, bytes, false);
  AppendFixedString(inFile, bytes, true);
  EXPECT_EQ(inText,
            "c\xFF"
            "d\xFE\xFD\\n\\r\\e");
  EXPECT_EQ(inFile,
            "c\xFF"
            "d\xFE\xFD\\n\\r\\\\e");

  char field[6];
  StoreFixedString(field, sizeof field,
                   "c\xFF"
                   "d\xFE\xFDtoo long");
  EXPECT_EQ(std::string(field, sizeof field), "c,d{}t");
  StoreFixedString(field, sizeof field, "ab");
  EXPECT_EQ(std::string(field, sizeof field), std::string("ab\0\0\0\0", 6));
}

TEST(RecordText, JoinsOnlyLinesBrokenAfterAComma) {
  const struct {
    const char *source, *joined;
  } cases[] = {
      {"1,\r\n2,\r\n\r\n3", "1,2,3"},
      {"1\r\n,2", "1\r\n,2"},
      {"1,\r\r\n2,\n3", "1,\r\r\n2,\n3"},
  };
  for (const auto& [source, joined] : cases) EXPECT_EQ(JoinedRecordLines(source), joined) << source;

  std::string text;
  EXPECT_EQ(RecordItems("{7,ab},{8,c}", text), (std::vector<std::string_view>{"7", "ab", "8", "c"}));
}

}  // namespace
}  // namespace kxl
