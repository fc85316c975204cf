// Times mean little alone, least of all under an emulator, so every figure is a ratio of two from the same run.

#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace bench {

// The shortest time, in seconds, that the work takes in several tries. `prepare` runs untimed before each.
double Seconds(const std::function<void()>& work, int tries = 5, const std::function<void()>& prepare = {});

// Prints ours / peer, and whether that is at most the goal.
void Report(std::string_view what, double ours, double peer, std::optional<double> goal = std::nullopt);

// Keeps the optimiser from dropping the work that made the value.
template <typename T>
void Keep(const T& value) {
  asm volatile("" : : "g"(&value) : "memory");
}

}  // namespace bench
