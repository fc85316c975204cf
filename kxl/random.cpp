#include "kxl/random.h"

#include "kxl/core/random.h"
#include "kxl/dates.h"

namespace kxl {
namespace {

constinit RandomGenerator generator(KstRandomCreateSeed);

}  // namespace

uint32_t KstRandom() { return generator.Next(); }

int32_t KstRandomSeed(uint32_t& seed) {
  if (seed == 0) seed = KstRandomCreateSeed();
  generator.Seed(seed);
  return 0;
}

uint32_t KstRandomCreateSeed() { return SeedFromTime(UtcNow()); }
double KstRandomUniform() { return generator.Uniform(); }
int32_t KstRandomRange(int32_t low, int32_t high) { return generator.Range(low, high); }
double KstRandomRangeF(double low, double high) { return generator.Range(low, high); }
uint32_t KstRandomRGB() { return generator.Next() & 0xFFFFFF; }
uint32_t KstRandomARGB(int32_t alpha) { return (generator.Next() & 0xFFFFFF) | static_cast<uint32_t>(alpha) << 24; }

}  // namespace kxl
