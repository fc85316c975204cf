// The library's one random-number generator, shared by the whole process.

#pragma once

#include <cstdint>

namespace kxl {

uint32_t KstRandom();
int32_t KstRandomSeed(uint32_t& seed);
uint32_t KstRandomCreateSeed();
double KstRandomUniform();
int32_t KstRandomRange(int32_t low, int32_t high);
double KstRandomRangeF(double low, double high);
uint32_t KstRandomRGB();
uint32_t KstRandomARGB(int32_t alpha);

}  // namespace kxl
