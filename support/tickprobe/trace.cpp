// Trace lines of the profiling hooks, written as the language's own HEX$ and STR$ would write their numbers.

#include "support/tickprobe/trace.h"

#include <cmath>
#include <cstdio>

namespace tickprobe {
namespace {

std::string Indentation(int32_t depth) { return std::string(depth > 0 ? depth : 0, '\t'); }

std::string Hex(uint32_t value) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(value));
  return digits;
}

// A blank stands where the sign of a negative number would.
std::string Stamp(int64_t value) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(value));
  return value < 0 ? digits : std::string(" ") + digits;
}

}  // namespace

CallRecord& CallStack::Open(uint32_t address, int64_t t0) {
  open_.push_back({.address = address, .t0 = t0});
  return open_.back();
}

std::string EntryLine(int32_t depth, uint32_t address) { return Indentation(depth) + "penter: " + Hex(address); }

std::string ExitLine(int32_t depth, const CallRecord& record) {
  std::string line = Indentation(depth) + "pexit:  " + Hex(record.address) + " ";
  for (const int64_t stamp : {record.t0, record.t1, record.t2}) line += " " + Stamp(stamp);
  return line;
}

int64_t TicksPerSecond(int64_t stampTicks, int64_t counterTicks, int64_t counterFrequency) {
  if (counterTicks <= 0) return 0;
  const long double ticks = static_cast<long double>(stampTicks) / static_cast<long double>(counterTicks) *
                            static_cast<long double>(counterFrequency);
  return std::llroundl(ticks);
}

}  // namespace tickprobe
