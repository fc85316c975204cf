// The call records of the profiling hooks and the trace lines written from them. Portable: the hooks that read the
// time-stamp counter and write to standard output are in probe.cpp.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tickprobe {

// One open call: the profiled function and its stamps at the start of penter, after its entry line, and at the
// start of pexit.
struct CallRecord {
  uint32_t address = 0;
  int64_t t0 = 0;
  int64_t t1 = 0;
  int64_t t2 = 0;
};

// The calls that are open, innermost last. One record per depth, not per call.
class CallStack {
 public:
  // The depth of the innermost open call: -1 when none is open.
  int32_t depth() const { return static_cast<int32_t>(open_.size()) - 1; }

  // Opens a call and gives its record, which stays valid until the next Open.
  CallRecord& Open(uint32_t address, int64_t t0);
  CallRecord* Innermost() { return open_.empty() ? nullptr : &open_.back(); }
  void Close() { open_.pop_back(); }

 private:
  std::vector<CallRecord> open_;
};

// "penter: " and the address, after one tab per level of depth.
std::string EntryLine(int32_t depth, uint32_t address);

// "pexit:  ", the address and the three stamps, after one tab per level of depth.
std::string ExitLine(int32_t depth, const CallRecord& record);

// Time-stamp ticks per second from two counters read over the same interval, rounded to the nearest tick.
// 0 when the reference counter did not advance.
int64_t TicksPerSecond(int64_t stampTicks, int64_t counterTicks, int64_t counterFrequency);

}  // namespace tickprobe
