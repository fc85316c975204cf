// All integer arithmetic here is meant to wrap at 32 bits.

#include "kxl/core/random.h"

#include <algorithm>
#include <utility>

namespace kxl {
namespace {

// Draws a repeatable sequence of 32-bit numbers from four small generators and scales them to
// fractions and ranges. `Seed` only fills `seeds_` and clears `started_`; the next draw then goes
// through `Start`, which copies `seeds_` to `state_` and fills what is still 0. From then on
// `Next` advances `state_` alone, and `Uniform` and both `Range` functions draw through it,
// sharing one sequence.
uint32_t Congruential(uint32_t x) { return 69069 * x + 1234567; }
uint32_t MultiplyWithCarry(uint32_t value, uint32_t factor) { return factor * (value & 0xFFFF) + (value >> 16); }

// Gives each of the three that is still 0 the next congruential value after `x`.
void FillUnset(uint32_t& x, uint32_t& z, uint32_t& w, uint32_t& jsr) {
  for (uint32_t* value : {&z, &w, &jsr}) {
    if (*value == 0) *value = x = Congruential(x);
  }
}

}  // namespace

uint32_t SeedFromTime(const DateAndTime& time) {
  const int64_t days = (int64_t{time.year} * 12 + time.month) * 31 + time.day;
  const int64_t seconds = ((days * 24 + time.hour) * 60 + time.minute) * 60 + time.second;
  return std::max(static_cast<uint32_t>(seconds * 100 + time.nanos / 10'000'000), 1u);
}

void RandomGenerator::Seed(uint32_t seed) {
  seeds_.x = seed;
  // Works on the parameter, so `seeds_.x` keeps the seed as given; `Start` passes `state_.x`
  // itself, which moves on with each value filled.
  FillUnset(seed, seeds_.z, seeds_.w, seeds_.jsr);
  started_ = false;
}

void RandomGenerator::Start() {
  state_ = seeds_;
  if (state_.x == 0) state_.x = makeSeed_();
  FillUnset(state_.x, state_.z, state_.w, state_.jsr);
  started_ = true;
}

uint32_t RandomGenerator::Next() {
  if (!started_) Start();
  auto& [x, z, w, jsr] = state_;
  x = Congruential(x);
  z = MultiplyWithCarry(z, 36969);
  w = MultiplyWithCarry(w, 18000);
  jsr ^= jsr << 17;
  jsr ^= jsr >> 13;
  jsr ^= jsr << 5;
  return (((z << 16) + (w & 0xFFFF)) ^ x) + jsr;
}

double RandomGenerator::Uniform() {
  // The largest value then gives 1 - 2^-64, which rounds to 1.
  constexpr double kScale = 0x1p-32 + 0x1p-64;
  return Next() * kScale;
}

int32_t RandomGenerator::Range(int32_t low, int32_t high) {
  if (low == high) return low;
  if (low > high) std::swap(low, high);
  const uint32_t count = static_cast<uint32_t>(high) - low + 1;
  // From INT32_MIN to INT32_MAX the count wraps to 0, and a remainder by 0 is undefined.
  const bool wholeRange = count == 0;
  return static_cast<int32_t>(wholeRange ? Next() : low + Next() % count);
}

double RandomGenerator::Range(double low, double high) {
  if (low == high) return low;
  if (low > high) std::swap(low, high);
  return static_cast<double>(Uniform() * (static_cast<long double>(high) - low) + low);
}

}  // namespace kxl
