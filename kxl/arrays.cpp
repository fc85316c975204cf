/*
 * Implements array and memory routines on numeric type codes, 32-bit addresses and array objects.
 * Functions that replace an array build the new one first and move it in last, except
 * KstGetTypedArray, which clears its output at once. A return of -1 mostly means failure, but from
 * KstIsDataDimension, and in the found output of KstFindArray, it means true.
 */
#include "kxl/arrays.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "kxl/core/find.h"
#include "kxl/core/lines.h"
#include "kxl/string_lists.h"

namespace kxl {
namespace {

using kvr::InfoWord;
using kvr::TypeNumber;

// Upper levels of a copied tree hold 4-byte pointers and are typed KLONG, whatever their leaves hold.
constexpr InfoWord kPointerLevel{InfoWord::kObject | InfoWord::kArray | InfoWord::kSubArrays |
                                 static_cast<uint32_t>(TypeNumber::Klong) << 16 | sizeof(uint32_t)};

// Null stays null below the top, where it is an empty sub-array and no fault.
AnyArray Copied(const AnyArray& source) {
  // Copies a tree from the top down: a level with sub-arrays calls this again for each one, and
  // only the lowest level holds data.
  if (source.empty()) return {};
  const InfoWord info = source.info();
  if (info.hasSubArrays()) {
    AnyArray copy(source.size(), kPointerLevel);
    const auto from = source.elements<AnyArray>();
    const auto to = copy.elements<AnyArray>();
    for (size_t i = 0; i < from.size(); ++i) to[i] = Copied(from[i]);
    return copy;
  }
  // Strings are assigned one by one, because their elements refer to text kept elsewhere and
  // copied bytes would refer to the same text.
  if (info.type() == TypeNumber::String) {
    StringArray copy(source.size());
    const auto from = source.elements<String>();
    for (size_t i = 0; i < from.size(); ++i) copy[i] = from[i].view();
    return copy;
  }
  AnyArray copy(source.size(), info.ForCopy());
  std::memcpy(copy.data(), source.data(), source.bytes().size());
  return copy;
}

}  // namespace

int32_t KstCopyArray(const AnyArray& source, AnyArray& copy) {
  if (source.empty()) {
    copy = AnyArray();
    return Fail(Error::Empty);
  }
  // Built whole before the assignment, as copy may be the same array as source.
  AnyArray made = Copied(source);
  copy = std::move(made);
  return 0;
}

int32_t KstCopyMemory(int32_t source, int32_t destination, int32_t bytes) {
  if (bytes < 1 || destination == 0 || source == 0) return -1;
  // The two areas may overlap, which memcpy would not allow.
  std::memmove(Address(destination), Address(source), bytes);
  return 0;
}

String KstCreateDoubleImage(double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  // Two for "0d", sixteen hex digits and the closing zero. The high half goes first, so 1.0 gives
  // "0d3FF0000000000000".
  char image[19];
  std::snprintf(image, sizeof image, "0d%08X%08X", static_cast<unsigned>(bits >> 32), static_cast<unsigned>(bits));
  return String(image);
}

int32_t KstDeleteLines(StringArray& lines, int32_t first, int32_t count) {
  if (lines.empty()) return -1;
  const std::vector<std::string_view> views = Views(lines);
  const std::optional<Splice> splice = DeleteLines(views, first, count);
  if (!splice) return -1;
  lines = Spliced(lines, *splice);
  return 0;
}

int32_t KstTypeSize(int32_t typeNumber) {
  switch (static_cast<TypeNumber>(typeNumber)) {
    case TypeNumber::Sbyte:
    case TypeNumber::Ubyte:
      return 1;
    case TypeNumber::Sshort:
    case TypeNumber::Ushort:
      return 2;
    case TypeNumber::Slong:
    case TypeNumber::Ulong:
    case TypeNumber::Klong:
    case TypeNumber::Goaddr:
    case TypeNumber::Subaddr:
    case TypeNumber::Funcaddr:
    case TypeNumber::Single:
      return 4;
    case TypeNumber::Giant:
    case TypeNumber::Double:
    case TypeNumber::Scomplex:
      return 8;
    case TypeNumber::LongDouble:
      return 12;
    case TypeNumber::Dcomplex:
      return 16;
    case TypeNumber::String:
      // A string has no fixed size. Callers that divide by the result must treat it apart, as
      // KstBytesToBound does.
      return 0;
    default:
      return -1;
  }
}

int32_t KstBytesToBound(int32_t typeNumber, int32_t bytes) {
  const int32_t size = typeNumber == static_cast<int32_t>(TypeNumber::String) ? 1 : KstTypeSize(typeNumber);
  if (size <= 0) return -1;
  // Rounds up to whole elements, then subtracts one for the highest index: 10 bytes of a 4-byte
  // type give 13 / 4 - 1 = 2, that is three elements. Zero bytes give -1. The sum is 64 bits wide
  // so that a count near the 32-bit limit can't overflow.
  return static_cast<int32_t>((int64_t{bytes} + size - 1) / size - 1);
}

int32_t KstGetTypedArray(int32_t typeNumber, int32_t bytes, AnyArray& values) {
  values = AnyArray();
  if (bytes <= 0 || typeNumber < 2 || typeNumber > 33) return -1;
  const int32_t bound = KstBytesToBound(typeNumber, bytes);
  // Room for a single element gives bound 0, which is refused as well.
  if (bound <= 0) return -1;
  const bool isString = typeNumber == static_cast<int32_t>(TypeNumber::String);
  // For strings, bytes counted elements above, but each element takes four bytes: a request of 10
  // makes ten strings and returns 9.
  const auto size = static_cast<uint32_t>(isString ? sizeof(uint32_t) : KstTypeSize(typeNumber));
  values = AnyArray(bound + 1, InfoWord::OfArray(static_cast<TypeNumber>(typeNumber), size));
  return bound;
}

int32_t KstIsDataDimension(const AnyArray& values) { return values.empty() || values.info().hasSubArrays() ? 0 : -1; }

int32_t KstFindArray(int32_t flags, const StringArray& lines, std::string_view find, int32_t& line, int32_t& column,
                     int32_t& found) {
  found = 0;
  if (lines.empty() || find.empty()) return 0;
  const std::vector<std::string_view> views = Views(lines);
  // The line and column passed in are where the search starts, and they are written back whether
  // or not it succeeds. Empty input returns earlier and leaves them alone.
  Place place{line, column};
  if (FindArray(views, find, FindOptions::FromFlags(flags), place)) found = -1;
  line = place.line;
  column = place.column;
  return 0;
}

}  // namespace kxl
