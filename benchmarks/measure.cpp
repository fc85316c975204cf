/*
 * Times a piece of work by its fastest try and prints the ratio of two such times.
 */
#include "benchmarks/measure.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

namespace bench {

double Seconds(const std::function<void()>& work, int tries, const std::function<void()>& prepare) {
  using Clock = std::chrono::steady_clock;
  // This start value is also the result when tries is zero or less.
  double best = std::numeric_limits<double>::max();
  for (int i = 0; i < tries; ++i) {
    if (prepare) prepare();
    const Clock::time_point start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

void Report(std::string_view what, double ours, double peer, std::optional<double> goal) {
  const double ratio = ours / peer;
  // A string_view need not end in a null character, so the length goes along as the precision.
  std::printf("%-72.*s %7.2f", static_cast<int>(what.size()), what.data(), ratio);
  if (goal) std::printf("  goal %-4g %s", *goal, ratio <= *goal ? "met" : "MISSED");
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace bench
