// Other programs as pieces of work to time, for the benchmarks that run natively.

#pragma once

#include <string>
#include <vector>

namespace bench {

// Runs a program in `folder` to its end, its output in `log`; false when it cannot start or ends with an error.
// `peakKilobytes`, when given, receives its peak memory.
bool RunProgram(std::vector<std::string> arguments, const std::string& folder, const std::string& log,
                long* peakKilobytes = nullptr);

}  // namespace bench
