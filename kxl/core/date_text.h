// Dates and times as text, in numbered layouts.

#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kxl {

struct DateAndTime {
  int32_t year;
  int32_t month;
  int32_t day;
  int32_t weekday;  // 0 is Sunday
  int32_t hour;
  int32_t minute;
  int32_t second;
  int32_t nanos;
};

// A layout or language beyond the last one counts as 0. A negative layout gives nothing, and a negative language
// gives no names. Language 0 is English and 1 is French.
std::optional<std::string> DateText(const DateAndTime& date, int32_t layout, int32_t language);

// `bias` is the number of minutes that UTC is ahead of the local time.
std::optional<std::string> TimeText(const DateAndTime& local, const DateAndTime& utc, int32_t bias, int32_t layout);

// What stands in front of a log line.
std::string TimeStamp(const DateAndTime& time);

}  // namespace kxl
