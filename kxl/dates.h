// The system clock as separate fields, the system's file time, and dates and times as text.

#pragma once

#include <cstdint>

#include "kxl/core/date_text.h"
#include "kxl/objects.h"

namespace kxl {

DateAndTime UtcNow();
DateAndTime LocalNow();

// Gives UTC; the next function has the same parameters but gives local time.
int32_t KstGetDateAndTime(int32_t& year, int32_t& month, int32_t& day, int32_t& weekday, int32_t& hour, int32_t& minute,
                          int32_t& second, int32_t& nanos);
int32_t KstGetLocalDateAndTime(int32_t& year, int32_t& month, int32_t& day, int32_t& weekday, int32_t& hour,
                               int32_t& minute, int32_t& second, int32_t& nanos);
// Takes UTC, not local time. The system works out the weekday from the date and ignores the one
// given.
int32_t KstSetDateAndTime(int32_t year, int32_t month, int32_t day, int32_t weekday, int32_t hour, int32_t minute,
                          int32_t second, int32_t nanos);
// The result counts steps of 100 nanoseconds from the start of 1601. Since nanos is cut to whole
// milliseconds first, the count is a multiple of 10,000.
int32_t KstDateAndTimeToFileTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                                 int32_t nanos, int64_t& fileTime);
// Gives no weekday, unlike the clock functions above.
int32_t KstFileTimeToDateAndTime(int64_t fileTime, int32_t& year, int32_t& month, int32_t& day, int32_t& hour,
                                 int32_t& minute, int32_t& second, int32_t& nanos);
int32_t KstGetDateAndTimeFormatted(int32_t language, int32_t dateLayout, String& date, int32_t timeLayout,
                                   String& time);

}  // namespace kxl
