// The intrinsics of kvr.dll, called by their exported names as generated code calls them: stack entries by the C
// convention, register entries with every register marked, and the exported functions through their slots.

#include <windows.h>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "runtime/client/string.h"
#include "runtime/core/fpu.h"
#include "runtime/imports.h"
#include "tests/runtime/fixtures.h"

namespace kvr {
namespace {

// Counts the run-time's exceptions and resumes after each, so that an entry point that raises returns.
struct RaisedCodes {
  // The list of codes is static, so it is cleared here to drop what an earlier test left. Two of
  // these objects must not overlap: the second would empty the first one's list. Setting the
  // program's control word unmasks floating-point exceptions that the entry points are expected to
  // raise.
  RaisedCodes() : handler(AddVectoredExceptionHandler(1, Count)) {
    codes().clear();
    word = fpu::ControlWord();
    fpu::SetControlWord(fpu::kProgramWord);
  }
  // Puts back the control word found at the start, so that a later test does not run with
  // exceptions unmasked.
  ~RaisedCodes() {
    RemoveVectoredExceptionHandler(handler);
    fpu::SetControlWord(word);
  }
  // Windows calls Count without any pointer to the object, so the list it fills has to be static.
  static std::vector<uint32_t>& codes() {
    static std::vector<uint32_t> seen;
    return seen;
  }
  static LONG CALLBACK Count(EXCEPTION_POINTERS* exception) {
    const uint32_t code = exception->ExceptionRecord->ExceptionCode;
    // Takes the codes from 0xE0000000 to 0xEFFFFFFF, integer overflow, and the floating-point
    // codes 0xC0000080 to 0xC000008F, 0xC0000091 and 0xC0000093. Anything else, such as an access
    // violation, goes on to the next handler, so a real crash still ends the test.
    if ((code & 0xF0000000) != 0xE0000000 && code != 0xC0000095 && (code & 0xFFFFFFF0) != 0xC0000080 &&
        code != 0xC0000091 && code != 0xC0000093) {
      return EXCEPTION_CONTINUE_SEARCH;
    }
    codes().push_back(code);
    // Execution goes on from the recorded context. For a code raised by RaiseException that means
    // the call returns, so the entry point runs on to its own return and the test can look at the
    // result.
    return EXCEPTION_CONTINUE_EXECUTION;
  }

  void* handler;
  uint16_t word;
};

// This code lies in the range that Count takes by its top four bits; the two below are Windows'
// own status codes.
constexpr uint32_t kInvalidArgument = 0xE000001D;
constexpr uint32_t kIntOverflow = 0xC0000095;
constexpr uint32_t kFloatDivideByZero = 0xC000008E;

// Function is a plain function type, such as char*(char*), and must match the entry's arguments
// and calling convention, since nothing here can check it. A missing name is reported, but null is
// still returned, so a caller that goes on to call it needs the name to exist.
template <typename Function>
Function* Entry(const char* name) {
  void* entry = EntryPoint(name);
  EXPECT_NE(entry, nullptr) << name;
  return reinterpret_cast<Function*>(entry);
}

// The top bit of the header's previous word marks a block in use. Ask right after the call that
// should have freed the object, before another allocation can take the block again.
bool InUse(const void* object) { return HeaderOf(object).previous & 0x80000000u; }
// Gives up ownership of the new string: the entry point that receives it has to free it or hand it
// back as its result.
char* Temporary(std::string_view text) { return String(text).release(); }
// Takes ownership of the result and copies the text out before the adopting String frees it.
std::string TextAndFree(char* result) { return std::string(String::Adopt(result).view()); }

using OneString = char*(char*);
using StringAndNumber = char*(char*, int32_t);
using StringAndTwoNumbers = char*(char*, int32_t, int32_t);
using Search = uint32_t(char*, char*, int32_t);

// Every name of these families that generated code can call, in both DLLs.
TEST(Exports, HoldEveryIntrinsicName) {
  const std::vector<std::string> kNumberTypes = {"slong",  "klong",  "ulong",      "giant",   "single",
                                                 "double", "goaddr", "longdouble", "subaddr", "funcaddr"};
  // The four narrow types are targets only: there is a "%_cv.slong.to.sbyte", but no name here
  // converts from sbyte.
  std::vector<std::string> targets = kNumberTypes;
  for (const char* narrow : {"sbyte", "ubyte", "sshort", "ushort"}) targets.push_back(narrow);
  // A family with no suffixes is combined with every number type, so "abs" gives "%_abs.slong" and
  // so on. A family with one empty suffix is different: "chr.d" gives just "%_chr.d". In the
  // string families each letter stands for one string argument: v is a variable that is left
  // alone, s a temporary that the entry consumes.
  const struct {
    std::vector<std::string> stems, suffixes;
  } families[] = {
      {{"asc", "csize", "csize.d", "lcase.d", "ucase.d", "lclip.d", "rclip.d", "left.d", "right.d", "mid.d", "ljust.d",
        "rjust.d", "cjust.d", "ltrim.d", "rtrim.d", "trim.d"},
       {".v", ".s"}},
      {{"stuff.d", "instr", "instri", "rinstr", "rinstri", "inchr", "inchri", "rinchr", "rinchri"},
       {".vv", ".vs", ".sv", ".ss"}},
      {{"chr.d", "space.d", "null.d", "cstring.d", "mul.GIANT", "div.GIANT", "mod.GIANT", "high0", "high1",
        "sgn.longdouble", "sign.longdouble"},
       {""}},
      {{"abs", "MIN", "MAX", "string", "string.d", "str.d", "signed.d"}, {}},
      {{"int", "fix", "ceil", "round", "roundne"}, {".single", ".double", ".longdouble"}},
      {{"power", "rpower"}, {".slong", ".klong", ".ulong", ".giant", ".single", ".double"}},
      {{"lshift", "ushift", "rshift", "dshift", "high0", "high1"}, {".giant"}},
      {{"ext", "extu", "set", "clr", "make"}, {".2arg", ".3arg"}},
      {{"add", "sub", "mul", "div", "compare"}, {".SCOMPLEX", ".DCOMPLEX"}},
      {{"hex.d", "hexx.d", "bin.d", "binb.d", "oct.d", "octo.d"}, {"", ".giant"}},
  };
  std::vector<std::string> names;
  for (const auto& family : families) {
    for (const std::string& stem : family.stems) {
      if (family.suffixes.empty()) {
        for (const std::string& type : kNumberTypes) names.push_back(base::Concat("%_", stem, ".", type));
      }
      for (const std::string& suffix : family.suffixes) names.push_back(base::Concat("%_", stem, suffix));
    }
  }
  // A type paired with itself counts too, so "%_cv.slong.to.slong" has to exist. Ten sources and
  // fourteen targets make 140 names.
  for (const std::string& source : kNumberTypes) {
    for (const std::string& target : targets) names.push_back(base::Concat("%_cv.", source, ".to.", target));
  }
  for (const std::string& target : targets) {
    for (const char* owner : {".v", ".s"}) names.push_back("%_cv.string.to." + target + owner);
  }
  // These names follow no pattern and are listed one by one.
  for (const char* function :
       {"KstStringToNumber", "KstStringToLongDouble", "KstLongDoubleToString$", "KstGetFPUControlWord",
        "KstSetFPUControlWord", "KstSetFPURounding", "KstSetFPUPrecision", "KstEnableFPExceptions", "FPClassifyL",
        "IsFiniteL", "IsInfL", "IsNormalL", "IsNanL", "SignBitL", "IsZeroL", "IsSubNormalL", "KrtFormat$",
        "ValidFormat", "%_StartLibrary_kformat"}) {
    names.push_back(function);
  }
  // GetModuleHandleA only finds a DLL that is already loaded, which kvr.dll has to be by now;
  // gokvr.dll is loaded here.
  const HMODULE dlls[] = {GetModuleHandleA("kvr.dll"), LoadLibraryA("gokvr.dll")};
  ASSERT_NE(dlls[1], nullptr);
  for (const std::string& name : names) {
    for (const HMODULE dll : dlls) EXPECT_NE(GetProcAddress(dll, name.c_str()), nullptr) << name;
  }
}

// Centring "ab" in five places leaves three blanks, and the odd one goes to the right: " ab  ".
// Right-justifying "abcdef" in three places keeps its first three characters, not its last. A
// width of zero or less gives an empty string instead of an exception, and a null string is
// justified as an empty one.
TEST(StringIntrinsics, CutAndJustify) {
  String abcdef("abcdef"), abc("abc"), ab("ab");
  const struct {
    const char* entry;
    char* s;
    int32_t n;
    const char* expected;
  } cases[] = {
      {"%_left.d.v", abc.data(), 10, "abc"},     {"%_right.d.v", abcdef.data(), 2, "ef"},
      {"%_right.d.v", abc.data(), 10, "abc"},    {"%_rjust.d.v", abcdef.data(), 3, "abc"},
      {"%_cjust.d.v", ab.data(), 5, " ab  "},    {"%_ljust.d.v", nullptr, 3, "   "},
      {"%_ljust.d.v", ab.data(), 0, ""},         {"%_rjust.d.v", ab.data(), -1, ""},
      {"%_lclip.d.v", abcdef.data(), 2, "cdef"}, {"%_rclip.d.v", abcdef.data(), 2, "abcd"},
      {"%_lclip.d.v", abc.data(), 3, ""},        {"%_chr.d", nullptr, 0, ""},
  };
  for (const auto& c : cases) {
    if (c.s || std::string_view(c.entry) != "%_chr.d") {
      EXPECT_EQ(TextAndFree(Entry<StringAndNumber>(c.entry)(c.s, c.n)), c.expected) << c.entry;
    }
  }
  // Positions count from 1. A length of 100 is cut to what is left, and a start of 7, one past the
  // last character, is still allowed and gives an empty string.
  EXPECT_EQ(TextAndFree(Entry<StringAndTwoNumbers>("%_mid.d.v")(abcdef.data(), 3, 100)), "cdef");
  EXPECT_EQ(TextAndFree(Entry<StringAndTwoNumbers>("%_mid.d.v")(abcdef.data(), 7, 1)), "");
  // The ".v" entries build new strings, so the variable must still hold its text after all the
  // calls.
  EXPECT_EQ(std::string(abcdef.view()), "abcdef");
}

// Only ASCII letters change case: the byte 0xE9 stays as it is between "A" and "Z". Trimming takes
// more than blanks, since tabs, 0x01, 0x7F and 0xC8 go as well.
TEST(StringIntrinsics, TemporariesComeBackChangedInPlace) {
  const struct {
    const char* entry;
    const char* text;
    const char* expected;
  } cases[] = {
      {"%_lcase.d.s", "AbC", "abc"},    {"%_ucase.d.s", "a\xE9z", "A\xE9Z"},  {"%_ltrim.d.s", " \t x ", "x "},
      {"%_rtrim.d.s", " x \xC8", " x"}, {"%_trim.d.s", "\x01 ab \x7F", "ab"},
  };
  for (const auto& c : cases) {
    char* temporary = Temporary(c.text);
    char* result = Entry<OneString>(c.entry)(temporary);
    // The result is the temporary itself, so freeing the result frees both; freeing the temporary
    // as well would free the block twice.
    EXPECT_EQ(result, temporary) << c.entry;
    EXPECT_EQ(TextAndFree(result), c.expected) << c.entry;
  }
  // A part from the middle has to be moved to the front of the same object, since the result must
  // begin where the temporary began.
  char* temporary = Temporary("abcdef");
  char* result = Entry<StringAndTwoNumbers>("%_mid.d.s")(temporary, 2, 3);
  EXPECT_EQ(result, temporary);
  EXPECT_EQ(TextAndFree(result), "bcd");

  // A result that is empty frees the temporary.
  temporary = Temporary("\t \xC8");
  EXPECT_EQ(Entry<OneString>("%_trim.d.s")(temporary), nullptr);
  EXPECT_FALSE(InUse(temporary));
}

TEST(StringIntrinsics, RaiseOnBadArgumentsAfterFreeingTemporaries) {
  // Has to exist before the first bad call, because without its handler the first raised code
  // would end the test program.
  RaisedCodes raised;
  String abc("abc");
  char* temporary = Temporary("abcdef");
  // The start is 0, one below the first position. The temporary must be gone even though the call
  // fails, since no one else holds it.
  EXPECT_EQ(Entry<StringAndTwoNumbers>("%_mid.d.s")(temporary, 0, 1), nullptr);
  EXPECT_FALSE(InUse(temporary));
  Entry<StringAndTwoNumbers>("%_mid.d.v")(abc.data(), 2, -1);
  Entry<StringAndNumber>("%_left.d.v")(abc.data(), -1);
  // "abc" has no fourth character, and the null string in the next call has no first one.
  Entry<uint32_t(char*, int32_t)>("%_asc.v")(abc.data(), 4);
  Entry<uint32_t(char*, int32_t)>("%_asc.v")(nullptr, 1);
  // Character codes end at 255; in the next call the code is valid but the count is negative.
  Entry<char*(int32_t, int32_t)>("%_chr.d")(256, 1);
  Entry<char*(int32_t, int32_t)>("%_chr.d")(65, -1);
  char* first = Temporary("abc");
  char* inserted = Temporary("XY");
  Entry<char*(char*, char*, int32_t, int32_t)>("%_stuff.d.ss")(first, inserted, 0, 1);
  EXPECT_FALSE(InUse(first));
  EXPECT_FALSE(InUse(inserted));
  // Each of the eight calls above raises exactly once. An extra or missing exception would change
  // the length of the list.
  EXPECT_EQ(RaisedCodes::codes(), std::vector<uint32_t>(8, kInvalidArgument));
  EXPECT_EQ(Entry<uint32_t(char*, int32_t)>("%_asc.v")(abc.data(), 1), 97u);
}

// The numbers are the start, from 1, and the count. From position 5 of "abcdef" only two
// characters can be replaced, so "XYZ" is cut to "XY". A start past the end changes nothing, and a
// count of -1 sets no limit of its own. With a count of 1 only the "X" of "XY" goes in, giving
// "aXc".
TEST(StringIntrinsics, StuffNeverChangesTheLength) {
  using Stuff = char*(char*, char*, int32_t, int32_t);
  String abcdef("abcdef"), abc("abc"), xy("XY"), xyz("XYZ"), x("X");
  EXPECT_EQ(TextAndFree(Entry<Stuff>("%_stuff.d.vv")(abcdef.data(), xy.data(), 5, 10)), "abcdXY");
  EXPECT_EQ(TextAndFree(Entry<Stuff>("%_stuff.d.vv")(abcdef.data(), xyz.data(), 5, 10)), "abcdXY");
  EXPECT_EQ(TextAndFree(Entry<Stuff>("%_stuff.d.vv")(abc.data(), x.data(), 9, 1)), "abc");
  EXPECT_EQ(TextAndFree(Entry<Stuff>("%_stuff.d.vv")(abc.data(), xyz.data(), 1, -1)), "XYZ");
  char* inserted = Temporary("XY");
  EXPECT_EQ(TextAndFree(Entry<Stuff>("%_stuff.d.vs")(abc.data(), inserted, 2, 1)), "aXc");
  EXPECT_FALSE(InUse(inserted));
}

TEST(StringIntrinsics, Search) {
  String abcabc("abcabc"), bc("bc"), abcs("abc"), c("c"), xAy("xAy"), a("a"), dots("a.b.c"), dot(".");
  // Long enough for the search to go four bytes at a time, with near misses on the way.
  String line("xxabxxxxabxabcxxxxxxx"), tail("xxxxxxxxxxxxxxxxxxxabc");
  // Results count from 1, and 0 means not found. For the forward searches a start of 0 works like
  // 1, while a negative one or one past the end finds nothing. For the backward searches 0 means
  // from the end, and otherwise the match must begin at or before the start: "bc" stands at 2 and
  // 5 in "abcabc", so a start of 4 finds 2.
  const struct {
    const char* entry;
    char* s;
    char* find;
    int32_t start;
    uint32_t expected;
  } cases[] = {
      {"%_instr.vv", abcabc.data(), bc.data(), 0, 2},    {"%_instr.vv", abcabc.data(), bc.data(), 3, 5},
      {"%_instr.vv", abcs.data(), c.data(), 4, 0},       {"%_instr.vv", abcs.data(), c.data(), -1, 0},
      {"%_rinstr.vv", abcabc.data(), bc.data(), 0, 5},   {"%_rinstr.vv", abcabc.data(), bc.data(), 4, 2},
      {"%_rinstr.vv", abcabc.data(), abcs.data(), 6, 4}, {"%_instri.vv", xAy.data(), a.data(), 1, 2},
      {"%_inchri.vv", xAy.data(), a.data(), 1, 2},       {"%_rinchr.vv", dots.data(), dot.data(), 0, 4},
      {"%_rinchr.vv", dots.data(), dot.data(), 3, 2},    {"%_instr.vv", nullptr, c.data(), 1, 0},
      {"%_instr.vv", line.data(), abcs.data(), 1, 12},   {"%_instr.vv", line.data(), abcs.data(), 13, 0},
      {"%_instr.vv", tail.data(), abcs.data(), 2, 20},   {"%_instr.vv", line.data(), line.data(), 1, 1},
  };
  for (const auto& t : cases) {
    EXPECT_EQ(Entry<Search>(t.entry)(t.s, t.find, t.start), t.expected) << t.entry << " " << t.start;
  }
  // Both strings are temporaries here, and since the result is a number, both must be freed by the
  // call.
  char* s = Temporary("abcabc");
  char* find = Temporary("ca");
  EXPECT_EQ(Entry<Search>("%_instri.ss")(s, find, 1), 3u);
  EXPECT_FALSE(InUse(s));
  EXPECT_FALSE(InUse(find));
}

TEST(Conversions, RaiseOnlyOutsideTheTarget) {
  RaisedCodes raised;
  EXPECT_EQ(Entry<int32_t(int32_t)>("%_cv.slong.to.sbyte")(-100), -100);
  Entry<int32_t(int32_t)>("%_cv.slong.to.sbyte")(200);
  // The bits of 4294967295 are read as the signed value -1, which fits, so nothing is raised. The
  // same bits do not fit ubyte in the next call.
  EXPECT_EQ(Entry<int32_t(uint32_t)>("%_cv.ulong.to.sbyte")(4294967295u), -1);
  Entry<uint32_t(int32_t)>("%_cv.slong.to.ubyte")(-1);
  EXPECT_EQ(Entry<uint32_t(int32_t)>("%_cv.slong.to.ulong")(-1), 4294967295u);
  EXPECT_EQ(Entry<int32_t(double)>("%_cv.double.to.slong")(2.5), 2);
  Entry<int32_t(double)>("%_cv.double.to.slong")(1e10);
  EXPECT_EQ(Entry<uint32_t(double)>("%_cv.double.to.ulong")(3e9), 3000000000u);
  Entry<int64_t(double)>("%_cv.double.to.giant")(1e30);
  // -2 to the 63rd is the lowest GIANT and still fits; only values beyond it raise.
  EXPECT_EQ(Entry<int64_t(double)>("%_cv.double.to.giant")(-0x1p63), std::numeric_limits<int64_t>::min());
  // The argument is passed as -1 to show that the entry reads all 32 bits as unsigned. Floating
  // results come back on the x87 stack, so long double receives them without narrowing.
  EXPECT_EQ(Entry<long double(int32_t)>("%_cv.ulong.to.double")(-1), 4294967295.0L);
  String text("42"), letters("abc"), big("300");
  EXPECT_EQ(Entry<uint32_t(char*)>("%_cv.string.to.ulong.v")(text.data()), 42u);
  // Text that holds no number converts to 0 and raises nothing, unlike "300", which is a number
  // but too large for sbyte.
  EXPECT_EQ(Entry<uint32_t(char*)>("%_cv.string.to.ulong.v")(letters.data()), 0u);
  Entry<int32_t(char*)>("%_cv.string.to.sbyte.v")(big.data());
  char* temporary = Temporary("1.5");
  EXPECT_EQ(Entry<long double(char*)>("%_cv.string.to.double.s")(temporary), 1.5L);
  EXPECT_FALSE(InUse(temporary));
  temporary = Temporary(" -2.5e3");
  EXPECT_EQ(Entry<long double(char*)>("%_cv.string.to.longdouble.s")(temporary), -2500);
  EXPECT_FALSE(InUse(temporary));
  // Far beyond DOUBLE; the power of ten is built from several factors, so only nearly exact.
  String beyond("1e4000");
  const long double large = Entry<long double(char*)>("%_cv.string.to.longdouble.v")(beyond.data());
  // The division brings the value back into the range of DOUBLE, which EXPECT_NEAR needs. DOUBLE
  // values near 1e10 lie about 1.9e-6 apart, so the tolerance accepts only a quotient that rounds
  // to 1e10 itself.
  EXPECT_NEAR(static_cast<double>(large / 1e3990L), 1e10, 1e-6);
  // One code for each call above whose result is not compared: 200, -1, 1e10, 1e30 and "300".
  EXPECT_EQ(RaisedCodes::codes(), std::vector<uint32_t>(5, kIntOverflow));
}

// "str" puts a blank where a minus would stand, "signed" a plus, and "string" nothing. A value
// below one has no zero before the point. The exponent letter is "e" for SINGLE and "d" for
// LONGDOUBLE. Octal -1 as a GIANT has 22 digits: 21 sevens cover 63 bits, and the leading 1 is the
// last bit.
TEST(NumberTexts, AreNewStrings) {
  EXPECT_EQ(TextAndFree(Entry<char*(int32_t)>("%_str.d.slong")(5)), " 5");
  EXPECT_EQ(TextAndFree(Entry<char*(int32_t)>("%_string.d.goaddr")(-5)), "-5");
  EXPECT_EQ(TextAndFree(Entry<char*(int32_t)>("%_signed.d.klong")(5)), "+5");
  EXPECT_EQ(TextAndFree(Entry<char*(uint32_t)>("%_str.d.ulong")(4294967295u)), " 4294967295");
  EXPECT_EQ(TextAndFree(Entry<char*(double)>("%_str.d.double")(0.5)), " .5");
  EXPECT_EQ(TextAndFree(Entry<char*(float)>("%_str.d.single")(123456.0f)), " 1.23456e+5");
  EXPECT_EQ(TextAndFree(Entry<char*(long double)>("%_str.d.longdouble")(1200)), " 1.2d+3");
  EXPECT_EQ(TextAndFree(Entry<char*(uint32_t, int32_t)>("%_hexx.d")(255, 4)), "0x00FF");
  EXPECT_EQ(TextAndFree(Entry<char*(int64_t, int32_t)>("%_oct.d.giant")(-1, 0)), "1777777777777777777777");
}

TEST(NumericIntrinsics, StackEntries) {
  RaisedCodes raised;
  using Rounding = long double(double);
  // "round" sends halves upward, so 2.5 gives 3 and -2.5 gives -2, while "roundne" sends them to
  // the even neighbour, so 2.5 gives 2 and 3.5 gives 4. "fix" drops the fraction, and "int" goes
  // down, so -2.2 gives -3.
  const struct {
    const char* entry;
    double value;
    long double expected;
  } rounding[] = {
      {"%_round.double", 2.5, 3},   {"%_round.double", -2.5, -2}, {"%_round.double", -2.6, -3},
      {"%_roundne.double", 2.5, 2}, {"%_roundne.double", 3.5, 4}, {"%_fix.double", -2.7, -2},
      {"%_int.double", -2.2, -3},   {"%_ceil.double", -2.7, -2},  {"%_abs.double", -0.0, 0},
  };
  for (const auto& c : rounding) EXPECT_EQ(Entry<Rounding>(c.entry)(c.value), c.expected) << c.entry << c.value;
  // 0 and -0 compare equal, so the table cannot tell them apart and the sign bit is looked at
  // directly.
  EXPECT_FALSE(std::signbit(Entry<Rounding>("%_abs.double")(-0.0)));
  EXPECT_FALSE(std::signbit(Entry<Rounding>("%_round.double")(-0.5)));

  const double nan = std::numeric_limits<double>::quiet_NaN();
  using MinMax = long double(double, double);
  // With a NaN the order of the operands decides: MAX gives its first operand here, and MIN its
  // second.
  EXPECT_TRUE(std::isnan(Entry<MinMax>("%_MAX.double")(nan, 1)));
  EXPECT_EQ(Entry<MinMax>("%_MIN.double")(nan, 1), 1);
  EXPECT_TRUE(std::isnan(Entry<MinMax>("%_MIN.double")(1, nan)));
  // 0x80000000 is the larger one only when compared as unsigned; as signed it would be negative.
  EXPECT_EQ(Entry<uint32_t(uint32_t, uint32_t)>("%_MAX.ulong")(1, 0x80000000), 0x80000000u);
  EXPECT_EQ(Entry<int32_t(int32_t, int32_t)>("%_MAX.slong")(1, -1), 1);

  // The arguments are value, width and offset: 0xABCD shifted right by 4 and cut to 4 bits is 0xC.
  // "ext" also extends the sign, so a field of four ones is -1. "make" cuts 0x1F to 0xF before
  // moving it up by 8.
  EXPECT_EQ(Entry<uint32_t(uint32_t, uint32_t, uint32_t)>("%_extu.3arg")(0xABCD, 4, 4), 0xCu);
  EXPECT_EQ(Entry<int32_t(uint32_t, uint32_t, uint32_t)>("%_ext.3arg")(0xF0, 4, 4), -1);
  EXPECT_EQ(Entry<uint32_t(uint32_t, uint32_t, uint32_t)>("%_make.3arg")(0x1F, 4, 8), 0xF00u);
  EXPECT_EQ(Entry<uint32_t(uint32_t, uint32_t, uint32_t)>("%_set.3arg")(0, 8, 8), 0xFF00u);
  EXPECT_EQ(Entry<uint32_t(uint32_t, uint32_t, uint32_t)>("%_clr.3arg")(0xFFFFFFFF, 8, 8), 0xFFFF00FFu);
  // A width of 0 means that the field reaches up to bit 31, so the result is the top four bits,
  // not 0.
  EXPECT_EQ(Entry<uint32_t(uint32_t, uint32_t, uint32_t)>("%_extu.3arg")(0xF0000000, 0, 28), 0xFu);
  // The two-argument form packs the width above the five bits of the offset: 4 << 5 | 4 is 0x84,
  // the same field as in the first line.
  EXPECT_EQ(Entry<uint32_t(uint32_t, uint32_t)>("%_extu.2arg")(0xABCD, 4 << 5 | 4), 0xCu);

  // The lowest SLONG has no positive counterpart in 32 bits, so this call raises, the only one in
  // this test that may.
  Entry<int32_t(int32_t)>("%_abs.slong")(std::numeric_limits<int32_t>::min());
  EXPECT_EQ(Entry<uint32_t(uint32_t)>("%_abs.ulong")(0xFFFFFFFF), 0xFFFFFFFFu);
  EXPECT_EQ(RaisedCodes::codes(), std::vector<uint32_t>{kIntOverflow});

  // These remove their own argument.
  using Sign = int32_t __stdcall(long double);
  // "sgn" compares with zero, so -0 gives 0, while "sign" goes by the sign bit and gives -1.
  EXPECT_EQ(Entry<Sign>("%_sgn.longdouble")(-0.0L), 0);
  EXPECT_EQ(Entry<Sign>("%_sign.longdouble")(-0.0L), -1);
  EXPECT_EQ(Entry<Sign>("%_sgn.longdouble")(-5), -1);
}

// The first operand goes into edx:eax and the second into ecx:ebx, high half first. A negative
// operand fills its high register with ones even when the entry works on 32 bits only.
RegisterSet WithOperands(uint64_t a0, uint64_t a1) {
  RegisterSet r = MarkedRegisters();
  r.eax = static_cast<uint32_t>(a0);
  r.edx = static_cast<uint32_t>(a0 >> 32);
  r.ebx = static_cast<uint32_t>(a1);
  r.ecx = static_cast<uint32_t>(a1 >> 32);
  return r;
}

// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
int64_t A0(const RegisterSet& r) { return static_cast<int64_t>(uint64_t{r.edx} << 32 | r.eax); }

// eax is not compared, as it holds the result. The expected ebp is not the one in the register
// set, which starts as 0: the helper that makes the call sets that value itself, so an entry that
// uses ebp as a frame pointer must restore it.
void ExpectKeptBut(const RegisterSet& after, const RegisterSet& before, bool edxIsResult, const char* entry) {
  EXPECT_EQ(after.ebx, before.ebx) << entry;
  EXPECT_EQ(after.ecx, before.ecx) << entry;
  EXPECT_EQ(after.esi, before.esi) << entry;
  EXPECT_EQ(after.edi, before.edi) << entry;
  EXPECT_EQ(after.ebp, 0x0BADF00Du) << entry;
  if (!edxIsResult) {
    EXPECT_EQ(after.edx, before.edx) << entry;
  }
}

TEST(NumericIntrinsics, RegisterEntriesKeepAllButTheResult) {
  RaisedCodes raised;
  // "rpower" takes the exponent first: 40 and 2 give 2 to the 40th. 2 to the 31st wraps in an
  // SLONG, and a GIANT product of 2 to the 80th leaves the lowest value, both without an
  // exception. Division drops the fraction, so -7 / 2 is -3, and the remainder takes the sign of
  // the dividend. A remainder by zero gives the lowest GIANT and raises nothing.
  const struct {
    const char* entry;
    int64_t a0, a1;
    int64_t expected;
    bool giant;
  } cases[] = {
      {"%_power.giant", 3, 39, 4052555153018976267, true},
      {"%_power.giant", 7, 22, 3909821048582988049, true},
      {"%_rpower.giant", 40, 2, 1099511627776, true},
      {"%_power.slong", 2, -1, 0, false},
      {"%_power.slong", 2, 31, std::numeric_limits<int32_t>::min(), false},
      {"%_power.slong", -2, 3, -8, false},
      {"%_power.ulong", 2, 31, static_cast<int32_t>(0x80000000), false},
      {"%_mul.GIANT", int64_t{1} << 40, int64_t{1} << 40, std::numeric_limits<int64_t>::min(), true},
      {"%_mul.GIANT", -3000000000, 3, -9000000000, true},
      {"%_div.GIANT", -7, 2, -3, true},
      {"%_div.GIANT", std::numeric_limits<int64_t>::min(), -1, std::numeric_limits<int64_t>::min(), true},
      {"%_div.GIANT", 0x123456789ABCDEF, 0x12345, 0x123456789ABCDEF / 0x12345, true},
      {"%_mod.GIANT", -7, 2, -1, true},
      {"%_mod.GIANT", 7, -2, 1, true},
      {"%_mod.GIANT", 0, 0, std::numeric_limits<int64_t>::min(), true},
  };
  for (const auto& c : cases) {
    const RegisterSet before = WithOperands(c.a0, c.a1);
    const RegisterSet after = CallEntry(c.entry, before);
    // A 32-bit result is read from eax as signed, which is why the table writes the ULONG result
    // 0x80000000 as a negative number.
    EXPECT_EQ(c.giant ? A0(after) : static_cast<int32_t>(after.eax), c.expected) << c.entry << " " << c.a0;
    ExpectKeptBut(after, before, c.giant, c.entry);
  }
  // This check has to come before the next two calls, which add their codes to the same list.
  // Dividing a GIANT by zero raises the floating-point code, not the integer one.
  EXPECT_TRUE(RaisedCodes::codes().empty());
  CallEntry("%_div.GIANT", WithOperands(5, 0));
  CallEntry("%_power.ulong", WithOperands(2, 40));
  EXPECT_EQ(RaisedCodes::codes(), (std::vector<uint32_t>{kFloatDivideByZero, kIntOverflow}));
}

TEST(NumericIntrinsics, ShiftsAndHighBits) {
  // A count of 64 or more leaves the value as it is and is not taken modulo 64: 5 shifted by
  // 0xFFFFFFFF stays 5. "ushift" goes left just as "lshift" does. To the right, "dshift" keeps the
  // sign, so -2 gives -1, while "rshift" brings in zeros, so -1 shifted by 63 gives 1.
  const struct {
    const char* entry;
    int64_t value;
    uint32_t count;
    int64_t expected;
  } shifts[] = {
      {"%_lshift.giant", 1, 64, 1},         {"%_ushift.giant", 1, 63, std::numeric_limits<int64_t>::min()},
      {"%_dshift.giant", -2, 1, -1},        {"%_rshift.giant", -1, 63, 1},
      {"%_lshift.giant", 5, 0xFFFFFFFF, 5}, {"%_lshift.giant", 3, 33, int64_t{3} << 33},
  };
  for (const auto& c : shifts) {
    RegisterSet before = WithOperands(c.value, 0);
    // The count is passed in ecx, over the high half of the second operand, which shifts do not
    // use.
    before.ecx = c.count;
    const RegisterSet after = CallEntry(c.entry, before);
    EXPECT_EQ(A0(after), c.expected) << c.entry << " " << c.count;
    EXPECT_EQ(after.ecx, c.count);
  }
  // The result is the number of the highest bit that is set ("high1") or clear ("high0"), counted
  // from 0, and -1 if there is none.
  const struct {
    const char* entry;
    uint64_t value;
    int32_t expected;
  } highs[] = {
      {"%_high1", 0, -1},
      {"%_high1", 1, 0},
      {"%_high1", 0x80000000, 31},
      {"%_high0", 0xFFFFFFFF, -1},
      {"%_high1.giant", uint64_t{1} << 32, 32},
  };
  for (const auto& c : highs) {
    const RegisterSet before = WithOperands(c.value, 0);
    const RegisterSet after = CallEntry(c.entry, before);
    EXPECT_EQ(static_cast<int32_t>(after.eax), c.expected) << c.entry;
    // edx must survive in the GIANT form as well, although it carries the high half of the operand
    // there.
    ExpectKeptBut(after, before, false, c.entry);
  }
}

TEST(NumericIntrinsics, ComplexOperators) {
  float left[2] = {1, 2}, right[2] = {3, 4}, result[2];
  RegisterSet r = MarkedRegisters();
  // The operands and the result are passed as addresses in esi, edi and eax. (1+2i)(3+4i) is 3-8
  // for the real part and 4+6 for the imaginary part.
  r.esi = reinterpret_cast<uint32_t>(left);
  r.edi = reinterpret_cast<uint32_t>(right);
  r.eax = reinterpret_cast<uint32_t>(result);
  CallEntry("%_mul.SCOMPLEX", r);
  EXPECT_EQ(result[0], -5);
  EXPECT_EQ(result[1], 10);
  double one[2] = {1, 1}, zero[2] = {0, 0}, quotient[2];
  r.esi = reinterpret_cast<uint32_t>(one);
  r.edi = reinterpret_cast<uint32_t>(zero);
  r.eax = reinterpret_cast<uint32_t>(quotient);
  // Placed just before the division, so that the empty list shows that a complex division by zero
  // yields NaNs without raising.
  RaisedCodes raised;
  CallEntry("%_div.DCOMPLEX", r);
  EXPECT_TRUE(std::isnan(quotient[0]) && std::isnan(quotient[1]));
  EXPECT_TRUE(RaisedCodes::codes().empty());
  // The comparison takes its addresses in eax and ebx, unlike the arithmetic, and answers through
  // the zero flag, which is set when the two are equal.
  r.eax = reinterpret_cast<uint32_t>(one);
  r.ebx = reinterpret_cast<uint32_t>(one);
  EXPECT_TRUE(CallEntry("%_compare.DCOMPLEX", r).zero());
  r.ebx = reinterpret_cast<uint32_t>(zero);
  EXPECT_FALSE(CallEntry("%_compare.DCOMPLEX", r).zero());
}

// The FPU-stack powers, with a value of the caller's own left below the operands and in eax, ecx and edx.
struct FpuPower {
  // The assembly in CallFpuPower stores by fixed offsets: 0 for the result, 8 for the value below,
  // then 16, 20 and 24 for the registers. Moving or resizing a field means changing those offsets
  // too.
  double result;
  double below;
  uint32_t eax, ecx, edx;
};

// Static, so that the assembly needs no register for their addresses.
FpuPower fpuPower;
double fpuOperands[3];
void* fpuEntry;

FpuPower CallFpuPower(void* entry, double lower, double upper) {
  // The first value is the caller's own and goes deepest on the x87 stack; the upper operand is
  // loaded last and is on top at the call.
  fpuOperands[0] = 42;
  fpuOperands[1] = lower;
  fpuOperands[2] = upper;
  fpuEntry = entry;
  // The entry must replace its two operands by one result. The first fstpl then takes the result
  // and the second the 42 below it, which leaves the x87 stack as it was; an entry that pops too
  // much or too little shows up as a wrong value below.
  asm volatile(
      "fldl %[operands]\n fldl 8+%[operands]\n fldl 16+%[operands]\n"
      "mov $0x11111111, %%eax\n mov $0x22222222, %%ecx\n mov $0x33333333, %%edx\n"
      "call *%[entry]\n"
      "fstpl %[out]\n fstpl 8+%[out]\n"
      "mov %%eax, 16+%[out]\n mov %%ecx, 20+%[out]\n mov %%edx, 24+%[out]\n"
      : [out] "=m"(fpuPower)
      : [operands] "m"(fpuOperands), [entry] "m"(fpuEntry)
      : "eax", "ecx", "edx", "memory", "cc");
  return fpuPower;
}

TEST(NumericIntrinsics, FpuStackPowersKeepTheCallersState) {
  // "power" has the base below and the exponent on top, "rpower" the other way round. Zero to the
  // power of zero counts as 1.
  const struct {
    const char* entry;
    double lower, upper, expected;
  } cases[] = {
      {"%_power.double", 10, 2, 100},
      {"%_rpower.double", 2, 10, 100},
      {"%_power.single", -2, 3, -8},
      {"%_power.double", 0, 0, 1},
  };
  for (const auto& c : cases) {
    const FpuPower out = CallFpuPower(EntryPoint(c.entry), c.lower, c.upper);
    EXPECT_EQ(out.result, c.expected) << c.entry;
    EXPECT_EQ(out.below, 42) << c.entry;
    EXPECT_EQ(out.eax, 0x11111111u);
    EXPECT_EQ(out.ecx, 0x22222222u);
    EXPECT_EQ(out.edx, 0x33333333u);
  }
  // Zero to a negative power and a negative base with a fractional exponent have no usable result
  // and give NaN.
  EXPECT_TRUE(std::isnan(CallFpuPower(EntryPoint("%_power.double"), 0, -1).result));
  EXPECT_TRUE(std::isnan(CallFpuPower(EntryPoint("%_power.double"), -8, 1.0 / 3).result));
}

TEST(TextEntries, ScanThroughTheirSlots) {
  int32_t after = 0, type = 0;
  int64_t value = 0;
  // Leading blanks are skipped, and the offset returned is that of the first character not used:
  // 6, where the "!" stands.
  EXPECT_EQ(dll::KstStringToNumber("  0x1F!", 0, after, type, value), 0);
  EXPECT_EQ(after, 6);
  EXPECT_EQ(type, 8);
  EXPECT_EQ(value, 31);
  EXPECT_EQ(dll::KstStringToNumber("x1.5", 1, after, type, value), 0);
  // For a floating-point number the 64-bit value holds the bits of a DOUBLE, not a whole number.
  EXPECT_EQ(std::bit_cast<double>(value), 1.5);
  EXPECT_EQ(dll::KstStringToNumber("", 0, after, type, value), -1);
  EXPECT_EQ(type, 0);

  // This word has 53-bit precision and every exception masked. The scan leaves 0x0363 behind, with
  // full precision and three exceptions unmasked, so the word is set again below before the tests
  // that follow.
  fpu::SetControlWord(0x027F);
  long double number = 0;
  EXPECT_EQ(dll::KstStringToLongDouble(" -inf", 0, after, type, number), 15);
  EXPECT_EQ(number, -std::numeric_limits<long double>::infinity());
  EXPECT_EQ(after, 5);
  EXPECT_EQ(type, 15);
  EXPECT_EQ(fpu::ControlWord(), 0x0363);
  EXPECT_EQ(dll::KstStringToLongDouble("   ", 0, after, type, number), -1);
  fpu::SetControlWord(0x037F);

  EXPECT_EQ(dll::KstLongDoubleToString(1200, 19, 'd', ' ').view(), " 1.2d+3");
  // The letter "x" also ends up as "d" in the exponent, and the plus asked for gives way to the
  // minus.
  EXPECT_EQ(dll::KstLongDoubleToString(-0.25L, 19, 'x', '+').view(), "-2.5d-1");
}

// Under the program's control word, a DOUBLE out of range raises the FPU's overflow, as the hardware would.
TEST(TextEntries, RaiseFloatingOverflowOnlyWhereItIsUnmasked) {
  constexpr uint32_t kFloatOverflow = 0xC0000091;
  RaisedCodes raised;
  // 10 to the 400th fits the x87's own format but not DOUBLE, so the entry has to raise the
  // overflow itself.
  EXPECT_EQ(CallFpuPower(EntryPoint("%_power.double"), 10, 400).result, std::numeric_limits<double>::infinity());
  // Beyond even the x87's own range.
  EXPECT_EQ(CallFpuPower(EntryPoint("%_power.double"), 10, 6000).result, std::numeric_limits<double>::infinity());
  EXPECT_EQ(RaisedCodes::codes(), std::vector<uint32_t>(2, kFloatOverflow));
}

// A number text comes from a file as often as not, so one too large or too small for DOUBLE is a failed read, never
// a fault, even under the program's control word. Windows traps where the emulator only sets a status bit, so the
// status word must show nothing pending either.
TEST(TextEntries, ReadNumbersBeyondDoubleWithoutAFault) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const struct {
    const char* text;
    int32_t result;
    double value;
  } cases[] = {{"1e309", -1, kInfinity}, {"2e308", -1, kInfinity}, {"-1e400", -1, -kInfinity}, {"1e-400", -1, 0}};
  // The status bits for division by zero, overflow and underflow, the same three that
  // KstEnableFPExceptions unmasks.
  constexpr uint16_t kUnmaskedFlags = 0x1C;
  RaisedCodes raised;
  for (const auto& c : cases) {
    int32_t after = 0, type = 0;
    int64_t value = 0;
    // Status bits stay set until cleared, so one left by an earlier row would be blamed on this
    // call. They are cleared again before the conversion below for the same reason.
    asm volatile("fnclex");
    // Even when the read fails, the type and the value are filled in, with infinity of the right
    // sign or with zero.
    EXPECT_EQ(dll::KstStringToNumber(c.text, 0, after, type, value), c.result) << c.text;
    EXPECT_EQ(fpu::StatusWord() & kUnmaskedFlags, 0) << c.text;
    EXPECT_EQ(type, 14) << c.text;
    EXPECT_EQ(std::bit_cast<double>(value), c.value) << c.text;
    String text(c.text);
    asm volatile("fnclex");
    const long double converted = Entry<long double(char*)>("%_cv.string.to.double.v")(text.data());
    EXPECT_EQ(fpu::StatusWord() & kUnmaskedFlags, 0) << c.text;
    EXPECT_EQ(converted, c.value) << c.text;
  }
  int32_t after = 0, type = 0;
  int64_t value = 0;
  EXPECT_EQ(dll::KstStringToNumber("1e308", 0, after, type, value), 0);
  // A lower bound is enough here, as the scanned value need not be exact in its last digits.
  EXPECT_GT(std::bit_cast<double>(value), 9.99e307);
  EXPECT_TRUE(RaisedCodes::codes().empty());
}

// Generated code keeps pending operands on the x87 stack across calls, so the LONGDOUBLE text functions must
// leave the registers below their own work alone.
struct LongDoubleCall {
  // The argument words in stack order. After the call they hold what the entry left in them, which
  // is how results written into arguments come back.
  uint32_t slots[7];
  double below;
  uint32_t result;
};
// Static, so that no operand of the assembly is addressed from esp, which it moves.
LongDoubleCall longDoubleCall;
void (*longDoubleEntry)();
const double kPending = 42;

// The entry point removes its `words` argument words itself; the slots are read back after it has.
void CallKeepingAnOperand(void (*entry)(), uint32_t words) {
  longDoubleEntry = entry;
  // The arguments are copied below esp and the entry removes them, so esp is back where it
  // started. Lowering it again by the same amount uncovers the same words, which are copied out
  // before anything can overwrite them. The byte count is worked out anew after the call because
  // edx may have changed; the word count sits in ebx, which the entry must keep. Neither copy
  // touches eax, so the result is still there at the end.
  asm volatile(
      "fldl %[pending]\n"
      "lea (,%[words],4), %%edx\n"
      "sub %%edx, %%esp\n"
      "mov %%esp, %%edi\n lea %[slots], %%esi\n mov %[words], %%ecx\n cld\n rep movsl\n"
      "call *%[entry]\n"
      "lea (,%[words],4), %%edx\n"
      "sub %%edx, %%esp\n"
      "mov %%esp, %%esi\n lea %[slots], %%edi\n mov %[words], %%ecx\n rep movsl\n"
      "add %%edx, %%esp\n"
      "mov %%eax, %[result]\n"
      "fstpl %[below]"
      : [slots] "+m"(longDoubleCall.slots), [below] "=m"(longDoubleCall.below), [result] "=m"(longDoubleCall.result)
      : [pending] "m"(kPending), [entry] "m"(longDoubleEntry), [words] "b"(words)
      : "eax", "ecx", "edx", "esi", "edi", "memory", "cc");
}

TEST(TextEntries, KeepTheCallersFpuRegisters) {
  const String text("2.5");
  longDoubleCall = {};
  // The words follow the declared order: text, start, offset after, type, and then three words for
  // the number.
  longDoubleCall.slots[0] = reinterpret_cast<uint32_t>(text.data());
  CallKeepingAnOperand(dll::KstStringToLongDoubleEntry, 7);
  EXPECT_EQ(longDoubleCall.result, 15u);
  EXPECT_EQ(longDoubleCall.below, 42);
  long double scanned;
  std::memcpy(&scanned, &longDoubleCall.slots[4], sizeof scanned);
  EXPECT_EQ(scanned, 2.5L);

  longDoubleCall = {};
  const long double value = 1200;
  // Only ten of the bytes of a long double carry the value; the rest of its three words stays
  // zero. The sixth argument is zero as well, so no blank or plus is put in front.
  std::memcpy(&longDoubleCall.slots[0], &value, 10);
  longDoubleCall.slots[3] = 19;
  longDoubleCall.slots[4] = 'd';
  CallKeepingAnOperand(dll::KstLongDoubleToStringEntry, 6);
  EXPECT_EQ(longDoubleCall.below, 42);
  EXPECT_EQ(TextAndFree(reinterpret_cast<char*>(longDoubleCall.result)), "1.2d+3");
  // The scan above leaves its own control word behind, so the usual one is set again.
  fpu::SetControlWord(0x037F);
}

TEST(TextEntries, ControlTheFpu) {
  const uint16_t saved = fpu::ControlWord();
  fpu::SetControlWord(0x037F);
  // Only 0 to 3 are rounding modes; 4 is refused and the control word stays untouched.
  EXPECT_EQ(dll::KstSetFPURounding(4), -1);
  EXPECT_EQ(fpu::ControlWord(), 0x037F);
  // A setter returns the word from before the change. Rounding sits in bits 10 and 11, so mode 3
  // turns 0x037F into 0x0F7F.
  EXPECT_EQ(dll::KstSetFPURounding(3), 0x037F);
  EXPECT_EQ(fpu::ControlWord(), 0x0F7F);
  EXPECT_EQ(dll::KstSetFPUPrecision(1), 0x0F7F);
  // Precision sits in bits 8 and 9, and the argument 1 selects the pattern for 53 bits, which
  // clears bit 8.
  EXPECT_EQ(fpu::ControlWord(), 0x0E7F);
  EXPECT_EQ(dll::KstEnableFPExceptions(), 0x0E7Fu);
  // Clearing the three mask bits 0x1C turns 0x7F into 0x63, while the rounding and precision set
  // above are kept.
  EXPECT_EQ(dll::KstGetFPUControlWord(), 0x0E63u);
  EXPECT_EQ(dll::KstSetFPUControlWord(saved), 0x0E63u);
  // These functions answer with -1 for true and 0 for false.
  EXPECT_EQ(dll::SignBitL(-0.0L), -1);
  EXPECT_EQ(dll::IsZeroL(-0.0L), -1);
  EXPECT_EQ(dll::IsInfL(std::numeric_limits<long double>::infinity()), -1);
  EXPECT_EQ(dll::FPClassifyL(1), 0x0400);
  EXPECT_EQ(dll::IsNanL(1), 0);
  // An exponent without the integer bit is a format the x87 does not support; it still counts as finite.
  long double unnormal = 0;
  // Lowest byte first: the eighth byte, 0x40, leaves the integer bit 0x80 clear, while the last
  // two give the exponent 0x3FFF, the one that 1.0 has.
  const uint8_t bytes[10] = {0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F};
  std::memcpy(&unnormal, bytes, sizeof bytes);
  EXPECT_EQ(dll::FPClassifyL(unnormal), 0);
  EXPECT_EQ(dll::IsFiniteL(unnormal), -1);
}

TEST(TextEntries, FormatAValue) {
  const double pi = 3.14159;
  // The value is passed as two 32-bit words, low one first. A string passes its address in the
  // first word instead, as ">>>>" does below, and the number after the picture says how to read
  // them.
  const auto bits = std::bit_cast<uint64_t>(pi);
  EXPECT_EQ(dll::KrtFormat("##.##", 14, static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)).view(),
            " 3.14");
  EXPECT_EQ(dll::KrtFormat("#,###", 6, 1234, 0).view(), "1,234");
  EXPECT_EQ(dll::KrtFormat("Total: ###", 12, 7, 0).view(), "Total:   7");
  const char* text = "ab";
  EXPECT_EQ(dll::KrtFormat(">>>>", 19, reinterpret_cast<uint32_t>(text), 0).view(), "  ab");
  EXPECT_EQ(dll::KrtFormat("", 6, 1, 0).view(), "");
  EXPECT_EQ(dll::ValidFormat("**#", 0), 0);
  EXPECT_EQ(dll::ValidFormat("**#", 1), -1);
}

}  // namespace
}  // namespace kvr
