// The string intrinsics. Every body works on (pointer, count) views of run-time strings, builds its result in one
// allocation of the final size or in the temporary it took over, and frees that temporary on every other path,
// raising included.
//
// These objects are also linked into each Kova program, so they stay away from the C library: bytes are copied by
// the loops below, and nothing here keeps state between calls.

#include "runtime/intrinsics/strings.h"

#include <type_traits>
#include <utility>

#include "base/ascii.h"
#include "runtime/client/errors.h"
#include "runtime/client/object.h"
#include "runtime/client/unwind_guard.h"

namespace kvr::intrinsics {
namespace {

// Changes and searches counted strings for generated code; most of the exported templates at the
// end only choose a shared worker: Translate, Substring, Justified, Search, SearchBack, SearchSet
// or SearchSetBack. Apart from Translate, which takes nothing over when it allocates, the workers
// wrap their operands in a Temporaries object, whose methods free what was taken over and produce
// the return value in one step. Positions are 1-based and 0 means not found, while loops inside
// use 0-based indexes. A null pointer stands for the empty string in most results, and also for a
// failed allocation.
constexpr bool TakesFirst(Taken taken) { return taken == Taken::s || taken == Taken::sv || taken == Taken::ss; }
constexpr bool TakesSecond(Taken taken) { return taken == Taken::vs || taken == Taken::ss; }

// Stands in for the guard of an entry point that takes nothing over.
struct NoGuard {
  template <typename Cleanup>
  explicit NoGuard(Cleanup&) {}
};

// The operands that an entry point has taken over. Whatever is not handed back as the result is freed, also when
// an allocation that fails unwinds the entry point: its caller never frees what it handed over.
template <Taken taken>
struct Temporaries {
  // An operand that is only read is stored as null, so FreeAll hands FreeObject a null instead of
  // a string that still belongs to the caller.
  explicit Temporaries(char* one, char* other = nullptr)
      : first(TakesFirst(taken) ? one : nullptr), second(TakesSecond(taken) ? other : nullptr) {}

  void FreeAll() {
    // Each pointer is cleared before its string is freed, so a second FreeAll, for instance from
    // the guard when Raise unwinds after freeing, finds nothing left to free.
    FreeObject(std::exchange(first, nullptr));
    FreeObject(std::exchange(second, nullptr));
  }
  // Makes the object itself the cleanup that it hands to its guard.
  void operator()() { FreeAll(); }
  char* Null() {
    FreeAll();
    return nullptr;
  }
  char* Raise() {
    // The operands go first because RaiseInvalidArgument may leave by unwinding. The null return
    // serves the case where it comes back.
    FreeAll();
    RaiseInvalidArgument();
    return nullptr;
  }
  // The argument is computed before the call, so a caller may pass a value read from an operand
  // that this method then frees.
  uint32_t Position(uint32_t position) {
    FreeAll();
    return position;
  }
  // The first operand becomes the result; the second is freed.
  char* KeepFirst() {
    FreeObject(second);
    return first;
  }

  char* first;
  char* second;
  // Declared after both pointers, so they are already set when the guard receives the object. With
  // `v` or `vv` there is nothing to clean up, and the empty NoGuard need not take any room.
  [[no_unique_address]] std::conditional_t<TakesFirst(taken) || TakesSecond(taken), UnwindGuard, NoGuard> guard{*this};
};

// Copies upwards from the lowest byte. The in-place callers depend on this: they move text towards
// the start of the same string, where a downward copy would overwrite bytes not yet read.
void CopyBytes(char* to, const char* from, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) to[i] = from[i];
}

void FillBytes(char* to, char value, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) to[i] = value;
}

char* NewCopy(const char* from, uint32_t count) {
  // An empty piece becomes null without an allocation.
  if (count == 0) return nullptr;
  char* result = NewString(count);
  if (result) CopyBytes(result, from, count);
  return result;
}

// Shortens a string that the caller owns, in place.
char* Cut(char* s, uint32_t count) {
  // Only the count and the terminator change; the block keeps its size. `count` must not exceed
  // the present one, or the terminator would land beyond the text.
  HeaderOf(s).count = count;
  s[count] = '\0';
  return s;
}

// Counts control bytes, the space, 127 and every byte from 128 up as blank. The unsigned parameter
// matters: as a signed char, a byte such as 0xE9 would be negative and pass for a control
// character.
constexpr bool IsTrimmed(unsigned char c) { return c <= ' ' || c >= 127; }

constexpr unsigned char Upper(unsigned char c) {
  return static_cast<unsigned char>(base::ToUpper(static_cast<char>(c)));
}
constexpr unsigned char Lower(unsigned char c) {
  return static_cast<unsigned char>(base::ToLower(static_cast<char>(c)));
}

// `translate` is a template argument, so Lcase and Ucase each get their own loop with the
// conversion known at compile time.
template <Taken taken, unsigned char (*translate)(unsigned char)>
char* Translate(char* s) {
  if (!s) return nullptr;
  const uint32_t count = CountOf(s);
  // A temporary is rewritten in place, which works because each byte maps to one byte and is read
  // before it is written. NewString is called only when nothing was taken over, so no guard is
  // needed here.
  char* result = TakesFirst(taken) ? s : NewString(count);
  if (!result) return nullptr;
  for (uint32_t i = 0; i < count; ++i) result[i] = static_cast<char>(translate(static_cast<unsigned char>(s[i])));
  return result;
}

// The worker of MID$, LEFT$, RIGHT$ and TRIM$.
template <Taken taken>
char* Substring(char* s, int64_t start, int32_t n) {
  // `start` is 64 bits wide because Right can compute a value beyond the int32_t range when `n` is
  // a large negative number.
  Temporaries<taken> temporaries(s);
  const uint32_t count = CountOf(s);
  // Tested before the arguments, so an empty string gives null even with a bad `start` or `n`.
  if (count == 0) return temporaries.Null();
  // Must come before the `start > count` test: for a negative `n`, Right passes a start past the
  // end, and that call has to raise instead of returning null.
  if (start < 1 || n < 0) return temporaries.Raise();
  if (n == 0 || start > count) return temporaries.Null();
  const auto offset = static_cast<uint32_t>(start - 1);
  // Clamps to what is left after the offset, without adding `n` to it, which could overflow. With
  // count 10, start 8 and n 5, the offset is 7, 3 bytes remain and the length is 3.
  const uint32_t length = static_cast<uint32_t>(n) < count - offset ? static_cast<uint32_t>(n) : count - offset;
  if (!TakesFirst(taken)) return NewCopy(s + offset, length);
  if (offset > 0) CopyBytes(s, s + offset, length);
  return Cut(s, length);
}

enum class Justify { Left, Right, Centre };

template <Taken taken, Justify justify>
char* Justified(char* s, int32_t width) {
  // The result is a new string even when `s` is a temporary, since padding needs more room than
  // `s` has. The temporary is freed only after its bytes have been copied.
  Temporaries<taken> temporaries(s);
  if (width <= 0) return temporaries.Null();
  const auto w = static_cast<uint32_t>(width);
  const uint32_t count = CountOf(s);
  char* result = NewString(w);
  // Text that is too long keeps its leftmost `w` bytes for all three kinds, right-justified and
  // centred included.
  if (result && count >= w) {
    CopyBytes(result, s, w);
  } else if (result) {
    const uint32_t spaces = w - count;
    // An odd space goes to the right when centring: 5 bytes in a width of 8 leave 3 spaces, 1
    // before the text and 2 after it.
    const uint32_t before = justify == Justify::Left ? 0 : justify == Justify::Right ? spaces : spaces / 2;
    FillBytes(result, ' ', before);
    CopyBytes(result + before, s, count);
    FillBytes(result + before + count, ' ', spaces - before);
  }
  temporaries.FreeAll();
  return result;
}

// The first and one past the last byte that are not blanks.
struct Kept {
  uint32_t first, end;
};

// A string of blanks only, or an empty one, ends with `first == end`, which Trim tests for. The
// second loop stops at `first`, so the two never cross.
Kept NonBlank(const char* s) {
  uint32_t first = 0;
  uint32_t end = CountOf(s);
  while (first < end && IsTrimmed(s[first])) ++first;
  while (end > first && IsTrimmed(s[end - 1])) --end;
  return {first, end};
}

// The caller must make sure that `length` bytes can be read at `s`; the searches do so by limiting
// the start index.
template <bool ignoreCase>
bool MatchesAt(const char* s, const char* find, uint32_t length) {
  for (uint32_t i = 0; i < length; ++i) {
    const auto a = static_cast<unsigned char>(s[i]);
    const auto b = static_cast<unsigned char>(find[i]);
    if (ignoreCase ? Upper(a) != Upper(b) : a != b) return false;
  }
  return true;
}

// The index of the first `c` in s[from, end), or `end`. Four bytes are tested at a time: a byte of the word that
// equals `c` becomes zero, and a zero byte is the one that borrows in the subtraction.
uint32_t FindByte(const char* s, uint32_t from, uint32_t end, char c) {
  // Repeats the byte in all four positions: 0x41 gives 0x41414141, and XOR with a word then zeroes
  // exactly the bytes equal to 0x41.
  const uint32_t pattern = 0x01010101u * static_cast<unsigned char>(c);
  uint32_t i = from;
  for (; i + 4 <= end; i += 4) {
    uint32_t word;
    // A four-byte copy is valid at any alignment, which reading through a uint32_t pointer would
    // not be.
    __builtin_memcpy(&word, s + i, 4);
    const uint32_t x = word ^ pattern;
    // The mask only tells that the word holds a match. The byte loop below then finds the first
    // one, and also handles the last bytes when fewer than four remain.
    if ((x - 0x01010101u) & ~x & 0x80808080u) break;
  }
  while (i < end && s[i] != c) ++i;
  return i;
}

template <Taken taken, bool ignoreCase>
uint32_t Search(char* s, char* find, int32_t start) {
  Temporaries<taken> temporaries(s, find);
  const uint32_t count = CountOf(s);
  const uint32_t length = CountOf(find);
  // Ruling out `length > count` here keeps the unsigned subtraction for `end` from wrapping.
  if (count == 0 || length == 0 || length > count) return temporaries.Position(0);
  // A start of 0 means 1. A negative start turns into a huge unsigned number, so the next test
  // returns 0 for it.
  const uint32_t from = start == 0 ? 1 : static_cast<uint32_t>(start);
  if (from > count) return temporaries.Position(0);
  // The number of places where `find` still fits, and so one past the last start index. With count
  // 10 and length 3 it is 8, and indexes 0 to 7 are tried.
  const uint32_t end = count - length + 1;
  for (uint32_t i = from - 1; i < end; ++i) {
    // Jumps to the next place where the first byte matches; reaching `end` means there is none.
    // Case-insensitive searches try every index instead, because FindByte compares exact bytes.
    if (!ignoreCase && (i = FindByte(s, i, end, find[0])) == end) break;
    if (MatchesAt<ignoreCase>(s + i, find, length)) return temporaries.Position(i + 1);
  }
  return temporaries.Position(0);
}

template <Taken taken, bool ignoreCase>
uint32_t SearchBack(char* s, char* find, int32_t start) {
  Temporaries<taken> temporaries(s, find);
  const uint32_t count = CountOf(s);
  const uint32_t length = CountOf(find);
  if (count == 0 || length == 0 || length > count) return temporaries.Position(0);
  const uint32_t last = count - length + 1;
  const auto from = static_cast<uint32_t>(start);
  // `start` is the rightmost position where a match may begin. Zero, a negative number or one past
  // `last` means `last`: with count 10 and length 3 the scan runs from index 7 down to 0. Testing
  // `i` before the decrement ends the loop without wrapping below zero.
  for (uint32_t i = from >= 1 && from <= last ? from : last; i-- > 0;) {
    if (MatchesAt<ignoreCase>(s + i, find, length)) return temporaries.Position(i + 1);
  }
  return temporaries.Position(0);
}

// The bytes of a character set, 256 flags in eight words.
class CharacterSet {
 public:
  CharacterSet(const char* set, bool ignoreCase) {
    for (uint32_t& word : words_) word = 0;
    for (uint32_t i = 0; i < CountOf(set); ++i) {
      const auto c = static_cast<unsigned char>(set[i]);
      // Both cases go into the set once, so Holds needs no conversion for each byte searched.
      if (ignoreCase) {
        Mark(Lower(c));
        Mark(Upper(Lower(c)));
      } else {
        Mark(c);
      }
    }
  }
  bool Holds(char c) const {
    const auto byte = static_cast<unsigned char>(c);
    // The top three bits choose the word and the low five the bit: byte 65 is bit 1 of word 2.
    return words_[byte >> 5] >> (byte & 31) & 1;
  }

 private:
  void Mark(unsigned char c) { words_[c >> 5] |= 1u << (c & 31); }
  uint32_t words_[8];
};

template <Taken taken, bool ignoreCase>
uint32_t SearchSet(char* s, char* set, int32_t start) {
  Temporaries<taken> temporaries(s, set);
  const uint32_t count = CountOf(s);
  if (count == 0 || CountOf(set) == 0) return temporaries.Position(0);
  // Zero and negative starts are treated as in Search.
  const uint32_t from = start == 0 ? 1 : static_cast<uint32_t>(start);
  if (from > count) return temporaries.Position(0);
  const CharacterSet members(set, ignoreCase);
  for (uint32_t i = from - 1; i < count; ++i) {
    if (members.Holds(s[i])) return temporaries.Position(i + 1);
  }
  return temporaries.Position(0);
}

template <Taken taken, bool ignoreCase>
uint32_t SearchSetBack(char* s, char* set, int32_t start) {
  Temporaries<taken> temporaries(s, set);
  const uint32_t count = CountOf(s);
  if (count == 0 || CountOf(set) == 0) return temporaries.Position(0);
  const auto from = static_cast<uint32_t>(start);
  const CharacterSet members(set, ignoreCase);
  // As in SearchBack, an unusable start means the far end, here `count` itself because a match is
  // one byte long.
  for (uint32_t i = from >= 1 && from <= count ? from : count; i-- > 0;) {
    if (members.Holds(s[i])) return temporaries.Position(i + 1);
  }
  return temporaries.Position(0);
}

}  // namespace

template <Taken taken>
uint32_t Asc(char* s, int32_t position) {
  Temporaries<taken> temporaries(s);
  // `position` is checked for being below 1 first, so the cast never sees a negative number. An
  // empty string has no valid position and raises.
  if (position < 1 || static_cast<uint32_t>(position) > CountOf(s)) {
    temporaries.Raise();
    return 0;
  }
  // The byte is read before Position frees the string, and the unsigned cast keeps the result
  // within 0 to 255.
  return temporaries.Position(static_cast<unsigned char>(s[position - 1]));
}

template <Taken taken>
uint32_t Csize(char* s) {
  Temporaries<taken> temporaries(s);
  uint32_t size = 0;
  while (size < CountOf(s) && s[size] != '\0') ++size;
  return temporaries.Position(size);
}

template <Taken taken>
char* CsizeText(char* s) {
  Temporaries<taken> temporaries(s);
  uint32_t size = 0;
  while (size < CountOf(s) && s[size] != '\0') ++size;
  // Allocated for the whole count, then the header is lowered to the bytes before the first zero:
  // for `ab`, a zero and `cd`, the block is made for 5 and the count becomes 2.
  char* result = NewString(CountOf(s));
  if (result) {
    CopyBytes(result, s, size);
    HeaderOf(result).count = size;
  }
  temporaries.FreeAll();
  return result;
}

template <Taken taken>
char* Lcase(char* s) {
  return Translate<taken, Lower>(s);
}

template <Taken taken>
char* Ucase(char* s) {
  return Translate<taken, Upper>(s);
}

template <Taken taken>
char* Lclip(char* s, int32_t n) {
  Temporaries<taken> temporaries(s);
  const uint32_t count = CountOf(s);
  // Unlike in Substring, a negative `n` raises even when the string is empty.
  if (n < 0) return temporaries.Raise();
  if (static_cast<uint32_t>(n) >= count) return temporaries.Null();
  const uint32_t kept = count - n;
  if (!TakesFirst(taken)) return NewCopy(s + n, kept);
  CopyBytes(s, s + n, kept);
  return Cut(s, kept);
}

template <Taken taken>
char* Rclip(char* s, int32_t n) {
  Temporaries<taken> temporaries(s);
  const uint32_t count = CountOf(s);
  if (n < 0) return temporaries.Raise();
  if (static_cast<uint32_t>(n) >= count) return temporaries.Null();
  const uint32_t kept = count - n;
  // Dropping the tail moves no bytes, so a temporary only needs a new count and terminator.
  return TakesFirst(taken) ? Cut(s, kept) : NewCopy(s, kept);
}

template <Taken taken>
char* Left(char* s, int32_t n) {
  return Substring<taken>(s, 1, n);
}

template <Taken taken>
char* Right(char* s, int32_t n) {
  const int64_t count = CountOf(s);
  // With count 10 and n 3 the start is 8. When `n` covers the whole string the start stays 1,
  // since the subtraction would give 0 or less and raise.
  return Substring<taken>(s, n < count ? count - n + 1 : 1, n);
}

template <Taken taken>
char* Mid(char* s, int32_t start, int32_t n) {
  return Substring<taken>(s, start, n);
}

template <Taken taken>
char* Ljust(char* s, int32_t width) {
  return Justified<taken, Justify::Left>(s, width);
}

template <Taken taken>
char* Rjust(char* s, int32_t width) {
  return Justified<taken, Justify::Right>(s, width);
}

template <Taken taken>
char* Cjust(char* s, int32_t width) {
  return Justified<taken, Justify::Centre>(s, width);
}

template <Taken taken>
char* Ltrim(char* s) {
  Temporaries<taken> temporaries(s);
  const uint32_t count = CountOf(s);
  uint32_t first = 0;
  while (first < count && IsTrimmed(s[first])) ++first;
  // Also true for an empty string, so it gives null like one made up of blanks.
  if (first == count) return temporaries.Null();
  if (!TakesFirst(taken)) return NewCopy(s + first, count - first);
  if (first > 0) CopyBytes(s, s + first, count - first);
  return Cut(s, count - first);
}

template <Taken taken>
char* Rtrim(char* s) {
  Temporaries<taken> temporaries(s);
  uint32_t end = CountOf(s);
  while (end > 0 && IsTrimmed(s[end - 1])) --end;
  if (end == 0) return temporaries.Null();
  return TakesFirst(taken) ? Cut(s, end) : NewCopy(s, end);
}

template <Taken taken>
char* Trim(char* s) {
  const Kept kept = NonBlank(s);
  // No Temporaries object is kept in Trim itself: Substring takes the string over in the other
  // case, and two owners would free it twice.
  if (kept.first == kept.end) return Temporaries<taken>(s).Null();
  // Turns the 0-based index into a position: two blanks, `ab` and one blank give first 2 and end
  // 4, hence start 3 and length 2.
  return Substring<taken>(s, kept.first + 1, static_cast<int32_t>(kept.end - kept.first));
}

template <Taken taken>
char* Stuff(char* s, char* inserted, int32_t start, int32_t n) {
  Temporaries<taken> temporaries(s, inserted);
  const uint32_t count = CountOf(s);
  if (count == 0) return temporaries.Null();
  if (start < 1) return temporaries.Raise();
  // The result has the length of `s` in every case, as bytes are replaced and none are added. A
  // temporary `s` is overwritten directly and returned.
  char* result = TakesFirst(taken) ? s : NewCopy(s, count);
  if (!result) return temporaries.Null();
  // A start past the end is limited to `count`, which leaves nothing to write and returns the text
  // unchanged.
  const uint32_t prefix = static_cast<uint32_t>(start - 1) < count ? static_cast<uint32_t>(start - 1) : count;
  uint32_t written = count - prefix;
  // The shortest of the room left, `n` and the inserted text wins. A negative `n` becomes a huge
  // unsigned number and so sets no limit.
  if (static_cast<uint32_t>(n) < written) written = static_cast<uint32_t>(n);
  if (CountOf(inserted) < written) written = CountOf(inserted);
  CopyBytes(result + prefix, inserted, written);
  // Only the second operand is freed, since `first`, if taken over, is the result.
  FreeObject(temporaries.second);
  return result;
}

template <Taken taken>
uint32_t Instr(char* s, char* find, int32_t start) {
  return Search<taken, false>(s, find, start);
}

template <Taken taken>
uint32_t Instri(char* s, char* find, int32_t start) {
  return Search<taken, true>(s, find, start);
}

template <Taken taken>
uint32_t Rinstr(char* s, char* find, int32_t start) {
  return SearchBack<taken, false>(s, find, start);
}

template <Taken taken>
uint32_t Rinstri(char* s, char* find, int32_t start) {
  return SearchBack<taken, true>(s, find, start);
}

template <Taken taken>
uint32_t Inchr(char* s, char* set, int32_t start) {
  return SearchSet<taken, false>(s, set, start);
}

template <Taken taken>
uint32_t Inchri(char* s, char* set, int32_t start) {
  return SearchSet<taken, true>(s, set, start);
}

template <Taken taken>
uint32_t Rinchr(char* s, char* set, int32_t start) {
  return SearchSetBack<taken, false>(s, set, start);
}

template <Taken taken>
uint32_t Rinchri(char* s, char* set, int32_t start) {
  return SearchSetBack<taken, true>(s, set, start);
}

char* Chr(int32_t code, int32_t n) {
  // Tested first, so a count of zero gives null even when `code` is out of range.
  if (n == 0) return nullptr;
  if (n < 0 || code < 0 || code > 255) {
    RaiseInvalidArgument();
    return nullptr;
  }
  char* result = NewString(n);
  if (result) FillBytes(result, static_cast<char>(code), n);
  return result;
}

char* Space(int32_t n) { return Chr(' ', n); }

char* Null(int32_t n) {
  if (n == 0) return nullptr;
  if (n < 0) {
    RaiseInvalidArgument();
    return nullptr;
  }
  return NewString(n);
}

// The source is only read. A null address and an empty C string both give null, the latter through
// NewCopy.
char* Cstring(const char* address) {
  if (!address) return nullptr;
  uint32_t size = 0;
  while (address[size] != '\0') ++size;
  return NewCopy(address, size);
}

// The entry points are the instances that the export table names.
template uint32_t Asc<Taken::v>(char*, int32_t);
template uint32_t Asc<Taken::s>(char*, int32_t);
template uint32_t Csize<Taken::v>(char*);
template uint32_t Csize<Taken::s>(char*);
template char* CsizeText<Taken::v>(char*);
template char* CsizeText<Taken::s>(char*);
template char* Lcase<Taken::v>(char*);
template char* Lcase<Taken::s>(char*);
template char* Ucase<Taken::v>(char*);
template char* Ucase<Taken::s>(char*);
template char* Lclip<Taken::v>(char*, int32_t);
template char* Lclip<Taken::s>(char*, int32_t);
template char* Rclip<Taken::v>(char*, int32_t);
template char* Rclip<Taken::s>(char*, int32_t);
template char* Left<Taken::v>(char*, int32_t);
template char* Left<Taken::s>(char*, int32_t);
template char* Right<Taken::v>(char*, int32_t);
template char* Right<Taken::s>(char*, int32_t);
template char* Mid<Taken::v>(char*, int32_t, int32_t);
template char* Mid<Taken::s>(char*, int32_t, int32_t);
template char* Ljust<Taken::v>(char*, int32_t);
template char* Ljust<Taken::s>(char*, int32_t);
template char* Rjust<Taken::v>(char*, int32_t);
template char* Rjust<Taken::s>(char*, int32_t);
template char* Cjust<Taken::v>(char*, int32_t);
template char* Cjust<Taken::s>(char*, int32_t);
template char* Ltrim<Taken::v>(char*);
template char* Ltrim<Taken::s>(char*);
template char* Rtrim<Taken::v>(char*);
template char* Rtrim<Taken::s>(char*);
template char* Trim<Taken::v>(char*);
template char* Trim<Taken::s>(char*);
// Two-operand intrinsics need all four ownership combinations. The template bodies live in this
// file, so a combination not listed here has no definition that other files could link to.
template char* Stuff<Taken::vv>(char*, char*, int32_t, int32_t);
template char* Stuff<Taken::vs>(char*, char*, int32_t, int32_t);
template char* Stuff<Taken::sv>(char*, char*, int32_t, int32_t);
template char* Stuff<Taken::ss>(char*, char*, int32_t, int32_t);
template uint32_t Instr<Taken::vv>(char*, char*, int32_t);
template uint32_t Instr<Taken::vs>(char*, char*, int32_t);
template uint32_t Instr<Taken::sv>(char*, char*, int32_t);
template uint32_t Instr<Taken::ss>(char*, char*, int32_t);
template uint32_t Instri<Taken::vv>(char*, char*, int32_t);
template uint32_t Instri<Taken::vs>(char*, char*, int32_t);
template uint32_t Instri<Taken::sv>(char*, char*, int32_t);
template uint32_t Instri<Taken::ss>(char*, char*, int32_t);
template uint32_t Rinstr<Taken::vv>(char*, char*, int32_t);
template uint32_t Rinstr<Taken::vs>(char*, char*, int32_t);
template uint32_t Rinstr<Taken::sv>(char*, char*, int32_t);
template uint32_t Rinstr<Taken::ss>(char*, char*, int32_t);
template uint32_t Rinstri<Taken::vv>(char*, char*, int32_t);
template uint32_t Rinstri<Taken::vs>(char*, char*, int32_t);
template uint32_t Rinstri<Taken::sv>(char*, char*, int32_t);
template uint32_t Rinstri<Taken::ss>(char*, char*, int32_t);
template uint32_t Inchr<Taken::vv>(char*, char*, int32_t);
template uint32_t Inchr<Taken::vs>(char*, char*, int32_t);
template uint32_t Inchr<Taken::sv>(char*, char*, int32_t);
template uint32_t Inchr<Taken::ss>(char*, char*, int32_t);
template uint32_t Inchri<Taken::vv>(char*, char*, int32_t);
template uint32_t Inchri<Taken::vs>(char*, char*, int32_t);
template uint32_t Inchri<Taken::sv>(char*, char*, int32_t);
template uint32_t Inchri<Taken::ss>(char*, char*, int32_t);
template uint32_t Rinchr<Taken::vv>(char*, char*, int32_t);
template uint32_t Rinchr<Taken::vs>(char*, char*, int32_t);
template uint32_t Rinchr<Taken::sv>(char*, char*, int32_t);
template uint32_t Rinchr<Taken::ss>(char*, char*, int32_t);
template uint32_t Rinchri<Taken::vv>(char*, char*, int32_t);
template uint32_t Rinchri<Taken::vs>(char*, char*, int32_t);
template uint32_t Rinchri<Taken::sv>(char*, char*, int32_t);
template uint32_t Rinchri<Taken::ss>(char*, char*, int32_t);

}  // namespace kvr::intrinsics
