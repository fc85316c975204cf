// Sorting a million numbers against std::sort, on random, sorted and equal keys; and replacing and splitting, whose
// time must grow about in step with the length of the text.

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "benchmarks/measure.h"
#include "kxl/imports.h"

namespace {

using kxl::AnyArray;
using kxl::Array;
using kxl::String;
using kxl::StringArray;

AnyArray ArrayOf(const std::vector<int32_t>& values) {
  // The pointer is written straight over the start of the untyped array, which relies on AnyArray
  // keeping its pointer there. release() comes first so that only one of the two objects holds it.
  Array<int32_t> typed = Array<int32_t>::From(values);
  AnyArray any;
  *reinterpret_cast<void**>(&any) = typed.release();
  return any;
}

void Sort(const char* what, const std::vector<int32_t>& keys) {
  AnyArray values;
  Array<int32_t> noIndex;
  // The bounds are inclusive, so keys must not be empty. The values are refilled before each try,
  // since a second try would otherwise sort keys already in order.
  const double ours = bench::Seconds([&] { kxl::dll::KstQuickSort(values, noIndex, 0, keys.size() - 1, 0); }, 3,
                                     [&] { values = ArrayOf(keys); });
  std::vector<int32_t> copy;
  const double peer = bench::Seconds([&] { std::sort(copy.begin(), copy.end()); }, 3, [&] { copy = keys; });
  bench::Report(std::string("KstQuickSort of a million ") + what + " / std::sort", ours, peer, 1.5);
}

double ReplaceTime(size_t bytes) {
  std::string base;
  while (base.size() < bytes) base += "the quick brown fox jumps over the lazy dog\n";
  String text;
  // Each line of 44 bytes holds one "fox" and grows by 6 bytes to 50, so the text has to be
  // restored before each try.
  return bench::Seconds([&] { kxl::dll::KstReplace(text, "fox", "wolverine", 0); }, 3,
                        [&] { text = std::string_view(base); });
}

double SplitTime(size_t bytes) {
  std::string base;
  while (base.size() < bytes) base += "a line of moderate length\r\n";
  const String text(base);
  // The array is made and destroyed inside the work, so freeing the lines counts in the time.
  return bench::Seconds([&] {
    StringArray lines;
    kxl::dll::KstStringToStringArray(text, lines);
    bench::Keep(lines);
  });
}

}  // namespace

int main() {
  constexpr size_t kCount = 1'000'000;
  std::vector<int32_t> keys(kCount);
  // The fixed seed gives the same keys on every run.
  std::mt19937 random(7);
  for (int32_t& key : keys) key = static_cast<int32_t>(random());
  Sort("random numbers", keys);
  std::ranges::sort(keys);
  Sort("sorted numbers", keys);
  std::ranges::fill(keys, 42);
  Sort("equal numbers", keys);

  constexpr size_t kMegabyte = 1 << 20;
  // Linear work gives a ratio of about 10 and quadratic work about 100; 12 leaves some room for
  // noise.
  bench::Report("KstReplace of 10 MB / of 1 MB", ReplaceTime(10 * kMegabyte), ReplaceTime(kMegabyte), 12.0);
  bench::Report("KstStringToStringArray of 10 MB / of 1 MB", SplitTime(10 * kMegabyte), SplitTime(kMegabyte), 12.0);
  return 0;
}
