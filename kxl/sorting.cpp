#include "kxl/sorting.h"

#include <numeric>
#include <span>

#include "kxl/core/compare.h"
#include "kxl/core/sort.h"

namespace kxl {
namespace {

using kvr::TypeNumber;

enum class Relation : int32_t { Equal = 2, NotEqual = 3, Less = 4, LessOrEqual = 5, GreaterOrEqual = 6, Greater = 7 };

bool Holds(Relation op, std::strong_ordering order) {
  switch (op) {
    case Relation::Equal:
      return std::is_eq(order);
    case Relation::NotEqual:
      return std::is_neq(order);
    case Relation::Less:
      return std::is_lt(order);
    case Relation::LessOrEqual:
      return std::is_lteq(order);
    case Relation::GreaterOrEqual:
      return std::is_gteq(order);
    case Relation::Greater:
      return std::is_gt(order);
  }
  return false;
}

template <typename T>
void SortNumbers(const AnyArray& values, std::span<int32_t> index, size_t low, size_t count, Direction direction) {
  const std::span<T> range = values.elements<T>().subspan(low, count);
  QuickSortNumbers(range, direction, index.empty() ? index : index.subspan(low, count));
}

}  // namespace

int32_t KstCompareStrings(std::string_view first, int32_t op, std::string_view second, int32_t flags) {
  if (op < 2 || op > 7) return Fail(Error::FunctionInvalidArgument);
  const std::strong_ordering order = CompareStrings(first, second, CompareOptions::FromFlags(flags));
  if (!Holds(static_cast<Relation>(op), order)) return 0;
  if (std::is_lt(order)) return static_cast<int32_t>(Relation::Less);
  return static_cast<int32_t>(std::is_eq(order) ? Relation::Equal : Relation::Greater);
}

int32_t KstQuickSort(AnyArray& values, Array<int32_t>& order, int32_t low, int32_t high, int32_t flags) {
  const auto size = static_cast<int32_t>(values.size());
  if (values.empty() || low < 0 || high < 0 || low >= size || high >= size) return -1;
  // An upper level carries its leaves' type, but its elements are pointers.
  const TypeNumber type = values.info().type();
  const bool accepted = (type >= TypeNumber::Sbyte && type <= TypeNumber::Klong) ||
                        (type >= TypeNumber::Giant && type <= TypeNumber::Double) || type == TypeNumber::String;
  if (!accepted || values.info().hasSubArrays()) return Fail(Error::ArrayInvalidType);
  if (!order.empty()) {
    // An index of the right length and type is filled where it is; the caller keeps the same object.
    const bool fits = order.size() == values.size() && order.info().type() == TypeNumber::Klong &&
                      order.info().elementSize() == 4 && !kvr::IsLiteral(order.data());
    if (!fits) order = Array<int32_t>(size);
    std::iota(order.begin(), order.end(), 0);
  }
  if (high <= low) return -1;

  const std::span<int32_t> index(order.begin(), order.size());
  const size_t count = high - low + 1;
  if (type == TypeNumber::String) {
    const CompareOptions options = (flags & 4) ? CompareOptions::FromFlags(flags) : CompareOptions{(flags & 2) != 0};
    const std::span<String> range = values.elements<String>().subspan(low, count);
    QuickSortStrings(range, options, (flags & 1) ? Direction::Descending : Direction::Ascending,
                     index.empty() ? index : index.subspan(low, count));
    return 0;
  }
  const Direction direction = flags == 1 ? Direction::Descending : Direction::Ascending;
  switch (type) {
    case TypeNumber::Sbyte:
      SortNumbers<int8_t>(values, index, low, count, direction);
      break;
    case TypeNumber::Ubyte:
      SortNumbers<uint8_t>(values, index, low, count, direction);
      break;
    case TypeNumber::Sshort:
      SortNumbers<int16_t>(values, index, low, count, direction);
      break;
    case TypeNumber::Ushort:
      SortNumbers<uint16_t>(values, index, low, count, direction);
      break;
    case TypeNumber::Ulong:
      SortNumbers<uint32_t>(values, index, low, count, direction);
      break;
    case TypeNumber::Giant:
      SortNumbers<int64_t>(values, index, low, count, direction);
      break;
    case TypeNumber::Single:
      SortNumbers<float>(values, index, low, count, direction);
      break;
    case TypeNumber::Double:
      SortNumbers<double>(values, index, low, count, direction);
      break;
    default:
      SortNumbers<int32_t>(values, index, low, count, direction);
      break;
  }
  return 0;
}

}  // namespace kxl
