// Register entry points of kvr.dll, called by their exported names as generated code calls them: each keeps every
// register but its result, and consumes exactly the operands that its name marks as temporaries.

#include <gtest/gtest.h>

#include <string>

#include "runtime/client/string.h"
#include "tests/runtime/fixtures.h"

namespace kvr {
namespace {

// Calls the entry points with marked registers and checks what comes back: registers, flags,
// texts, and which operand blocks were freed. A test builds its operands, puts their addresses
// into a RegisterSet, passes it through CallEntry and frees whatever it still owns. Addresses
// travel as 32-bit integers, so the tests need a 32-bit process. InUse reads the top bit of a
// block's header even after the block was freed, so its answer holds only until the block is
// handed out again.
bool InUse(const void* object) { return HeaderOf(object).previous & 0x80000000u; }

// A string block of our own, so that the test can see whether an entry point freed it.
char* Temporary(std::string_view text) { return String(text).release(); }

using Member = uint32_t RegisterSet::*;

// One call for the register check: the entry, the one register it may change, and how to fill the
// registers beforehand.
struct KeptCase {
  const char* entry;
  Member result;  // null when the entry point answers in the flags, or not at all
  RegisterSet (*input)();
  // True when the result register holds a block that the test must free. Rows that leave it out
  // get false.
  bool resultIsObject;
};

// Operands for the cases below, which must be plain functions.
char* leftOperand;
char* rightOperand;
char field[8] = "ab";
// Destination for %_AssignComposite, which is called with a null source and the size of 12 bytes.
uint32_t composite[3];

// The other registers keep their marks, so an entry point that disturbs one of them shows up in
// the comparison.
RegisterSet WithEax(uint32_t eax) {
  RegisterSet r = MarkedRegisters();
  r.eax = eax;
  return r;
}

TEST(RegisterEntries, KeepEveryRegisterButTheResult) {
  // Both must exist before the loop, since the row functions read these globals when they are
  // called. The rows use only entries that keep their operands, so the same two strings serve them
  // all and are freed once at the end.
  leftOperand = Temporary("abc");
  rightOperand = Temporary("de");
  const KeptCase cases[] = {
      {"%_clone.a0", &RegisterSet::eax, [] { return WithEax(reinterpret_cast<uint32_t>(leftOperand)); }, true},
      {"%_clone.a1", &RegisterSet::ebx,
       [] {
         RegisterSet r = MarkedRegisters();
         r.ebx = reinterpret_cast<uint32_t>(leftOperand);
         return r;
       },
       true},
      {"%_concat.string.a0.eq.a0.plus.a1.vv", &RegisterSet::eax,
       [] {
         RegisterSet r = WithEax(reinterpret_cast<uint32_t>(leftOperand));
         r.ebx = reinterpret_cast<uint32_t>(rightOperand);
         return r;
       },
       true},
      {"%_string.compare.vv", nullptr,
       [] {
         RegisterSet r = WithEax(reinterpret_cast<uint32_t>(leftOperand));
         r.ebx = reinterpret_cast<uint32_t>(rightOperand);
         return r;
       }},
      {"%_error", &RegisterSet::eax, [] { return WithEax(UINT32_MAX); }},
      {"%____malloc", &RegisterSet::esi,
       [] {
         RegisterSet r = MarkedRegisters();
         r.esi = 40;
         return r;
       },
       true},
      {"%____free", &RegisterSet::esi,
       [] {
         RegisterSet r = MarkedRegisters();
         r.esi = 0;
         return r;
       }},
      {"%_CompositeStringToString", &RegisterSet::esi,
       [] {
         RegisterSet r = MarkedRegisters();
         r.esi = reinterpret_cast<uint32_t>(field);
         r.edi = sizeof field;
         return r;
       },
       true},
      {"%_AssignComposite", nullptr,
       [] {
         RegisterSet r = MarkedRegisters();
         r.esi = 0;
         r.edi = reinterpret_cast<uint32_t>(composite);
         r.ecx = sizeof composite;
         return r;
       }},
      {"%_print.tab.first.a0", &RegisterSet::eax, [] { return WithEax(5); }, true},
      {"%_PrintFirstComma", &RegisterSet::eax, [] { return WithEax(0); }, true},
      {"%_FreeArray", &RegisterSet::esi,
       [] {
         RegisterSet r = MarkedRegisters();
         r.esi = 0;
         return r;
       }},
  };
  const Member all[] = {&RegisterSet::eax, &RegisterSet::ebx, &RegisterSet::ecx,
                        &RegisterSet::edx, &RegisterSet::esi, &RegisterSet::edi};
  for (const KeptCase& c : cases) {
    // Stops the test here if the name is not exported, before anything is called through it.
    ASSERT_TRUE(EntryPoint(c.entry)) << c.entry;
    const RegisterSet before = c.input();
    const RegisterSet after = CallEntry(c.entry, before);
    for (Member each : all) {
      // A null result equals none of the six members, so for those rows every register in the list
      // is compared.
      if (each != c.result) {
        EXPECT_EQ(after.*each, before.*each) << c.entry;
      }
    }
    EXPECT_EQ(after.ebp, 0x0BADF00Du) << c.entry;
    if (c.resultIsObject) FreeObject(reinterpret_cast<void*>(after.*c.result));
  }
  FreeObject(leftOperand);
  FreeObject(rightOperand);
}

struct ConcatCase {
  const char* entry;
  bool swapped;  // the left operand in ebx
  bool leftFreed, rightFreed;
};

// The two letters at the end of a name stand for the left and the right operand, in the order of
// the text and not of the registers: v is kept, s is freed. For a1.plus.a0.vs the left text comes
// in ebx and survives, and the right one comes in eax and is freed.
TEST(RegisterEntries, ConcatConsumesTheTemporariesItsNameMarks) {
  const ConcatCase cases[] = {
      {"%_concat.string.a0.eq.a0.plus.a1.vv", false, false, false},
      {"%_concat.string.a0.eq.a0.plus.a1.vs", false, false, true},
      {"%_concat.string.a0.eq.a0.plus.a1.sv", false, true, false},
      {"%_concat.ubyte.a0.eq.a0.plus.a1.ss", false, true, true},
      {"%_concat.string.a0.eq.a1.plus.a0.vv", true, false, false},
      {"%_concat.string.a0.eq.a1.plus.a0.vs", true, false, true},
      {"%_concat.string.a0.eq.a1.plus.a0.sv", true, true, false},
      {"%_concat.string.a0.eq.a1.plus.a0.ss", true, true, true},
  };
  for (const ConcatCase& c : cases) {
    char* const left = Temporary("abc");
    char* const right = Temporary("de");
    RegisterSet r = MarkedRegisters();
    (c.swapped ? r.ebx : r.eax) = reinterpret_cast<uint32_t>(left);
    (c.swapped ? r.eax : r.ebx) = reinterpret_cast<uint32_t>(right);
    r = CallEntry(c.entry, r);
    char* const result = reinterpret_cast<char*>(r.eax);
    EXPECT_EQ(TextOf(result), "abcde") << c.entry;
    EXPECT_EQ(HeaderOf(result).info.bits, kStringInfo.bits) << c.entry;
    // A temporary left operand may become the result itself.
    if (result != left) {
      EXPECT_EQ(InUse(left), !c.leftFreed) << c.entry;
    }
    EXPECT_EQ(InUse(right), !c.rightFreed) << c.entry;
    // When the left block became the result, it is freed below as the result, and freeing it here
    // too would free it twice.
    if (result != left && !c.leftFreed) FreeObject(left);
    if (!c.rightFreed) FreeObject(right);
    FreeObject(result);
  }
}

// Appending one letter at a time to a temporary left operand moves it only when its block is full.
TEST(RegisterEntries, ConcatGrowsATemporaryLeftOperandInItsOwnBlock) {
  char* text = Temporary("a");
  int moves = 0;
  for (int i = 1; i < 5000; ++i) {
    // The entry keeps its right operand, so the letter still belongs to this String, which frees
    // it at the end of each round.
    String letter(std::string(1, static_cast<char>('a' + i % 26)));
    RegisterSet r = MarkedRegisters();
    r.eax = reinterpret_cast<uint32_t>(text);
    r.ebx = reinterpret_cast<uint32_t>(letter.data());
    r = CallEntry("%_concat.string.a0.eq.a0.plus.a1.sv", r);
    // Compared before text is updated, since the old address is no longer valid once the block has
    // moved.
    moves += reinterpret_cast<char*>(r.eax) != text;
    text = reinterpret_cast<char*>(r.eax);
  }
  std::string expected;
  for (int i = 0; i < 5000; ++i) expected += static_cast<char>('a' + i % 26);
  EXPECT_EQ(TextOf(text), expected);
  // The zero that ends the text must follow the 5000 characters after all the growing.
  EXPECT_EQ(text[5000], 0);
  // There are 4999 appends, so a block that moved for every letter would be far over this limit.
  EXPECT_LT(moves, 100);
  FreeObject(text);
}

// A variable joined to itself hands its string over as the left operand, and the same string comes as the right one.
// Growing it could move the text that is being read, so it is copied, and freed once.
TEST(RegisterEntries, ConcatOfOneStringWithItselfCopiesIt) {
  for (const char* entry : {"%_concat.string.a0.eq.a0.plus.a1.sv", "%_concat.string.a0.eq.a0.plus.a1.ss"}) {
    char* const both = Temporary(std::string(300, 'x'));
    RegisterSet r = MarkedRegisters();
    // One block in both registers. The ss entry marks it as temporary twice and must still free it
    // only once.
    r.eax = r.ebx = reinterpret_cast<uint32_t>(both);
    r = CallEntry(entry, r);
    char* const result = reinterpret_cast<char*>(r.eax);
    EXPECT_EQ(TextOf(result), std::string(600, 'x')) << entry;
    EXPECT_NE(result, both) << entry;
    // The entry has already freed the block, so the test frees only the result.
    EXPECT_FALSE(InUse(both)) << entry;
    FreeObject(result);
  }
}

TEST(RegisterEntries, ConcatOfEmptyOperands) {
  String kept("xyz");
  const struct {
    const char* entry;
    bool leftEmpty, rightEmpty;
    const char* expected;
  } cases[] = {
      {"%_concat.string.a0.eq.a0.plus.a1.vv", true, true, ""},
      {"%_concat.string.a0.eq.a0.plus.a1.vv", true, false, "xyz"},
      {"%_concat.string.a0.eq.a0.plus.a1.vv", false, true, "xyz"},
      {"%_concat.string.a0.eq.a0.plus.a1.sv", true, false, "xyz"},
  };
  for (const auto& c : cases) {
    RegisterSet r = MarkedRegisters();
    // An empty operand is passed as a null pointer. In the last row it is also the temporary one,
    // so there is no block to free or to grow, and the result must still be a copy of the right
    // operand.
    r.eax = c.leftEmpty ? 0 : reinterpret_cast<uint32_t>(kept.data());
    r.ebx = c.rightEmpty ? 0 : reinterpret_cast<uint32_t>(kept.data());
    r = CallEntry(c.entry, r);
    EXPECT_EQ(TextOf(reinterpret_cast<char*>(r.eax)), c.expected);
    // A kept operand is copied, never handed back.
    EXPECT_NE(r.eax, reinterpret_cast<uint32_t>(kept.data()));
    // An empty result is null rather than a block of length zero.
    EXPECT_EQ(*c.expected == 0, r.eax == 0);
    FreeObject(reinterpret_cast<void*>(r.eax));
  }
  EXPECT_EQ(kept.view(), "xyz");
}

TEST(RegisterEntries, CompareGivesAnUnsignedOrderInTheFlags) {
  const struct {
    const char *first, *second;
    // The sign of the comparison, read from the flags as after an unsigned compare: carry for
    // less, zero for equal. "\x80" must come after "z" because its byte counts as 128 against 122.
    // As a signed char it would be -128 and sort first.
    int order;
  } cases[] = {
      {"abc", "abd", -1}, {"ab", "abc", -1}, {"", "", 0},       {"a", "", 1},
      {"abc", "abc", 0},  {"\x80", "z", 1},  {"abd", "abc", 1}, {"", "a", -1},
  };
  for (const auto& c : cases) {
    String first(c.first), second(c.second);
    RegisterSet r = MarkedRegisters();
    r.eax = reinterpret_cast<uint32_t>(first.data());
    r.ebx = reinterpret_cast<uint32_t>(second.data());
    r = CallEntry("%_string.compare.vv", r);
    EXPECT_EQ(r.zero(), c.order == 0) << c.first << " " << c.second;
    EXPECT_EQ(r.carry(), c.order < 0) << c.first << " " << c.second;
  }
}

TEST(RegisterEntries, CompareFreesItsTemporariesAfterComparing) {
  // Equal texts in two separate blocks, so the answer can only come from reading both, which has
  // to happen before either is freed.
  char* const first = Temporary("same");
  char* const second = Temporary("same");
  RegisterSet r = MarkedRegisters();
  r.eax = reinterpret_cast<uint32_t>(first);
  r.ebx = reinterpret_cast<uint32_t>(second);
  r = CallEntry("%_string.compare.ss", r);
  EXPECT_TRUE(r.zero());
  EXPECT_FALSE(InUse(first));
  EXPECT_FALSE(InUse(second));
}

TEST(RegisterEntries, CloneCopiesWithTheCopyMarkCleared) {
  char* const marked = Temporary("hello");
  // Sets a mark that the copy must not inherit: its info word is expected to be that of a plain
  // string.
  HeaderOf(marked).info.bits |= InfoWord::kNotCopied;
  RegisterSet r = CallEntry("%_clone.a0", WithEax(reinterpret_cast<uint32_t>(marked)));
  char* const copy = reinterpret_cast<char*>(r.eax);
  EXPECT_NE(copy, marked);
  EXPECT_EQ(TextOf(copy), "hello");
  EXPECT_EQ(HeaderOf(copy).info.bits, kStringInfo.bits);
  EXPECT_EQ(CallEntry("%_clone.a0", WithEax(0)).eax, 0u);
  // Makes an existing block count as empty. Cloning it must give null, just as cloning null does,
  // and the block itself still has to be freed below.
  HeaderOf(marked).count = 0;
  EXPECT_EQ(CallEntry("%_clone.a0", WithEax(reinterpret_cast<uint32_t>(marked))).eax, 0u);
  FreeObject(copy);
  FreeObject(marked);
}

TEST(RegisterEntries, CompositeFieldBecomesTheTextBeforeItsZero) {
  const struct {
    const char* field;
    // Bounds the reading, because a full field has no zero inside: "abcdefgh" with length 8 gives
    // all eight characters. A length of 0 gives no text, whatever the field holds.
    uint32_t length;
    const char* expected;
  } cases[] = {{"ab\0\0\0\0\0\0", 8, "ab"}, {"abcdefgh", 8, "abcdefgh"}, {"\0bc", 3, ""}, {"abc", 0, ""}};
  for (const auto& c : cases) {
    RegisterSet r = MarkedRegisters();
    r.esi = reinterpret_cast<uint32_t>(c.field);
    r.edi = c.length;
    r = CallEntry("%_CompositeStringToString", r);
    EXPECT_EQ(TextOf(reinterpret_cast<char*>(r.esi)), c.expected);
    EXPECT_EQ(r.esi == 0, *c.expected == 0);
    FreeObject(reinterpret_cast<void*>(r.esi));
  }
}

TEST(RegisterEntries, ErrorNumberIsExchanged) {
  // Stores a known number first. The answer is ignored, since it is whatever error was set before
  // this test.
  CallEntry("%_error", WithEax(0x0339));
  EXPECT_EQ(CallEntry("%_error", WithEax(UINT32_MAX)).eax, 0x0339u);
  // UINT32_MAX only asks, so a second question gets the same number. Other values are stored and
  // the previous one is returned, which is why storing 0 still answers 0x0339 and only the next
  // call sees 0.
  EXPECT_EQ(CallEntry("%_error", WithEax(UINT32_MAX)).eax, 0x0339u);
  EXPECT_EQ(CallEntry("%_error", WithEax(0)).eax, 0x0339u);
  EXPECT_EQ(CallEntry("%_error", WithEax(UINT32_MAX)).eax, 0u);
  // This entry turns the number into its text, and the new string in eax belongs to the caller.
  const RegisterSet named = CallEntry("%_error.d", WithEax(0x0339));
  EXPECT_EQ(TextOf(reinterpret_cast<char*>(named.eax)), "File InvalidArgument");
  FreeObject(reinterpret_cast<void*>(named.eax));
}

}  // namespace
}  // namespace kvr
