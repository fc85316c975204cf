// Growth of a build tool's time with the size of its input, measured so that a drift in the load does not pass for it.
//
// The small and the large input take turns, and each keeps its shortest time: measured one after the other, a
// change of load between the two would show as growth or hide it.

#pragma once

#include <algorithm>
#include <functional>
#include <utility>

#include "benchmarks/measure.h"

namespace bench {

inline std::pair<double, double> SecondsInTurn(const std::function<void()>& small, const std::function<void()>& large,
                                               int rounds = 9) {
  double shortestSmall = 1e9, shortestLarge = 1e9;
  for (int round = 0; round < rounds; ++round) {
    shortestSmall = std::min(shortestSmall, Seconds(small, 1));
    shortestLarge = std::min(shortestLarge, Seconds(large, 1));
  }
  return {shortestSmall, shortestLarge};
}

}  // namespace bench
