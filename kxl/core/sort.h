// Sorting numbers and strings, if wanted together with an index that records where each element came from.
//
// Two of our orders are not consistent: that of floating values among which is a NaN, and that of strings with
// numbers in them. std::sort may run off the range under such an order, so they get a quicksort that tests its bounds.

#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "kxl/core/compare.h"

namespace kxl {

enum class Direction { Ascending, Descending };

namespace sorting {

// Moves the middle element to its final place, with nothing greater in front of it, and gives that place.
template <typename T, typename Before>
size_t Partition(std::span<T> values, Before& before) {
  std::swap(values[(values.size() - 1) / 2], values.back());
  const T& pivot = values.back();
  size_t low = 0;
  size_t high = values.size() - 1;
  while (low < high) {
    while (low < high && !before(pivot, values[low])) ++low;
    while (low < high && !before(values[high], pivot)) --high;
    if (low < high) std::swap(values[low], values[high]);
  }
  if (low != values.size() - 1) std::swap(values[low], values.back());
  return low;
}

template <typename T, typename Before>
void BoundedSort(std::span<T> values, Before& before, int levelsLeft) {
  if (values.size() == 2 && before(values[1], values[0])) std::swap(values[0], values[1]);
  if (values.size() <= 2) return;
  if (levelsLeft == 0) {
    // Many equal keys make every partition lopsided, and would take quadratic time.
    std::make_heap(values.begin(), values.end(), before);
    std::sort_heap(values.begin(), values.end(), before);
    return;
  }
  const size_t pivot = Partition(values, before);
  BoundedSort(values.first(pivot), before, levelsLeft - 1);
  BoundedSort(values.subspan(pivot + 1), before, levelsLeft - 1);
}

enum class Order { Consistent, Unreliable };

template <typename T, typename Before>
void SortBy(std::span<T> values, Order order, Before before) {
  constexpr int kSpareLevels = 16;
  if (order == Order::Consistent) {
    std::sort(values.begin(), values.end(), before);
  } else {
    BoundedSort(values, before, 2 * static_cast<int>(std::bit_width(values.size())) + kSpareLevels);
  }
}

// `compare` is a three-way comparison. Equal keys are ordered by their index.
template <typename T, typename Compare>
void SortWithIndex(std::span<T> values, std::span<int32_t> index, Order order, Compare compare) {
  struct Entry {
    T value;
    int32_t index;
  };
  std::vector<Entry> entries;
  entries.reserve(values.size());
  for (size_t i = 0; i < values.size(); ++i) entries.push_back({std::move(values[i]), index[i]});
  SortBy(std::span(entries), order, [&compare](const Entry& a, const Entry& b) {
    const auto relation = compare(a.value, b.value);
    return std::is_eq(relation) ? a.index < b.index : std::is_lt(relation);
  });
  for (size_t i = 0; i < values.size(); ++i) {
    values[i] = std::move(entries[i].value);
    index[i] = entries[i].index;
  }
}

}  // namespace sorting

// `index` is empty, or as long as `values`; then it is rearranged with them, and equal keys keep its order.
template <typename T>
void QuickSortNumbers(std::span<T> values, Direction direction = Direction::Ascending, std::span<int32_t> index = {}) {
  const bool hasNan = std::is_floating_point_v<T> && std::ranges::any_of(values, [](T x) { return std::isnan(x); });
  const sorting::Order order = hasNan ? sorting::Order::Unreliable : sorting::Order::Consistent;
  const bool ascending = direction == Direction::Ascending;
  if (!index.empty()) {
    sorting::SortWithIndex(values, index, order, [ascending](T a, T b) { return ascending ? a <=> b : b <=> a; });
  } else if (ascending) {
    sorting::SortBy(values, order, std::less<T>());
  } else {
    sorting::SortBy(values, order, std::greater<T>());
  }
}

// The same for anything that converts to a string view.
template <typename T>
void QuickSortStrings(std::span<T> values, CompareOptions options = {}, Direction direction = Direction::Ascending,
                      std::span<int32_t> index = {}) {
  const auto compare = [=](std::string_view a, std::string_view b) {
    return direction == Direction::Ascending ? CompareStrings(a, b, options) : CompareStrings(b, a, options);
  };
  if (!index.empty()) {
    sorting::SortWithIndex(values, index, sorting::Order::Unreliable, compare);
  } else {
    sorting::SortBy(values, sorting::Order::Unreliable,
                    [&](const T& a, const T& b) { return std::is_lt(compare(a, b)); });
  }
}

}  // namespace kxl
