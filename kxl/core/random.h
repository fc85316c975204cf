// The KISS generator: a congruential generator, two multiply-with-carry generators and a shift register, combined.
// Programs store seeds and expect the same sequence again, so no detail of the arithmetic may change.

#pragma once

#include <cstdint>

#include "kxl/core/date_text.h"

namespace kxl {

// Changes every hundredth of a second, and is never 0.
uint32_t SeedFromTime(const DateAndTime& time);

class RandomGenerator {
 public:
  // `makeSeed` is asked when a value is drawn before any seed was given.
  constexpr explicit RandomGenerator(uint32_t (*makeSeed)()) : makeSeed_(makeSeed) {}

  // Starts the sequence anew. Only the first seeding reaches all four generators; later ones change the congruential
  // generator's start alone.
  void Seed(uint32_t seed);

  uint32_t Next();
  double Uniform();

  // Both ends are included and may come in either order. Equal ends draw nothing.
  int32_t Range(int32_t low, int32_t high);
  double Range(double low, double high);

 private:
  struct State {
    uint32_t x = 0;
    uint32_t z = 0;
    uint32_t w = 0;
    uint32_t jsr = 0;
  };

  void Start();

  uint32_t (*makeSeed_)();
  State seeds_;  // 0 means not set
  State state_;
  bool started_ = false;
};

}  // namespace kxl
