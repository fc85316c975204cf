/*
 * Reads and sets the system clock, converts between separate date fields and the 64-bit file time,
 * and renders the present moment as text. FromSystem and ToSystem translate the system's
 * SYSTEMTIME at the edges, so that the rest can work on DateAndTime. A date that comes from the
 * caller passes IsRealDay before a system call sees it. Results go out through reference
 * parameters, which a failed conversion leaves as they were.
 */
#include "kxl/dates.h"

#include <windows.h>

#include "kxl/unwind_guard.h"

namespace kxl {
namespace {

constexpr int32_t kNanosPerMilli = 1'000'000;

// The milliseconds are at most 999, so the product stays within 999,000,000 and fits 32 bits.
DateAndTime FromSystem(const SYSTEMTIME& t) {
  return {t.wYear, t.wMonth, t.wDay, t.wDayOfWeek, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds * kNanosPerMilli};
}

// The system takes 16-bit fields, and the fraction in whole milliseconds.
SYSTEMTIME ToSystem(const DateAndTime& d) {
  const auto word = [](int32_t value) { return static_cast<WORD>(value); };
  // SYSTEMTIME puts the weekday ahead of the day, the reverse of DateAndTime. The division drops
  // what is below a millisecond: 1,999,999 nanoseconds become 1.
  return {word(d.year), word(d.month),  word(d.weekday), word(d.day),
          word(d.hour), word(d.minute), word(d.second),  word(d.nanos / kNanosPerMilli)};
}

// The system refuses a day that its month lacks, but some hosts take the 29th of February in any year and move it
// on to the 1st of March, and take years past the last file time, whose count then turns negative.
bool IsRealDay(const SYSTEMTIME& t) {
  // 1900 divides by 100 but not by 400 and is no leap year, while 2000 is one. Other impossible
  // days, such as the 31st of April, are left to the system call.
  const bool leapYear = t.wYear % 4 == 0 && (t.wYear % 100 != 0 || t.wYear % 400 == 0);
  return !(t.wMonth == 2 && t.wDay == 29 && !leapYear);
}

// The code is named outright because no system call has failed at this point to supply one.
int32_t RefuseDay() { return FailFromSystem(ERROR_INVALID_PARAMETER); }

void HandOut(const DateAndTime& d, int32_t& year, int32_t& month, int32_t& day, int32_t& weekday, int32_t& hour,
             int32_t& minute, int32_t& second, int32_t& nanos) {
  year = d.year;
  month = d.month;
  day = d.day;
  weekday = d.weekday;
  hour = d.hour;
  minute = d.minute;
  second = d.second;
  nanos = d.nanos;
}

// The minutes that UTC is ahead of the local time, with the bias of the season in force.
int32_t ZoneBias() {
  TIME_ZONE_INFORMATION zone;
  const DWORD season = GetTimeZoneInformation(&zone);
  // The seasonal bias adds to the base: -60 with a daylight bias of -60 makes -120 in summer. A
  // zone without seasons matches neither test and keeps the base alone.
  int32_t bias = zone.Bias;
  if (season == TIME_ZONE_ID_STANDARD) bias += zone.StandardBias;
  if (season == TIME_ZONE_ID_DAYLIGHT) bias += zone.DaylightBias;
  return bias;
}

}  // namespace

DateAndTime UtcNow() {
  SYSTEMTIME t;
  GetSystemTime(&t);
  return FromSystem(t);
}

DateAndTime LocalNow() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return FromSystem(t);
}

int32_t KstGetDateAndTime(int32_t& year, int32_t& month, int32_t& day, int32_t& weekday, int32_t& hour, int32_t& minute,
                          int32_t& second, int32_t& nanos) {
  HandOut(UtcNow(), year, month, day, weekday, hour, minute, second, nanos);
  return 0;
}

int32_t KstGetLocalDateAndTime(int32_t& year, int32_t& month, int32_t& day, int32_t& weekday, int32_t& hour,
                               int32_t& minute, int32_t& second, int32_t& nanos) {
  HandOut(LocalNow(), year, month, day, weekday, hour, minute, second, nanos);
  return 0;
}

int32_t KstSetDateAndTime(int32_t year, int32_t month, int32_t day, int32_t weekday, int32_t hour, int32_t minute,
                          int32_t second, int32_t nanos) {
  const SYSTEMTIME t = ToSystem({year, month, day, weekday, hour, minute, second, nanos});
  if (!IsRealDay(t)) return RefuseDay();
  return SetSystemTime(&t) ? 0 : FailFromSystem();
}

int32_t KstDateAndTimeToFileTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                                 int32_t nanos, int64_t& fileTime) {
  const SYSTEMTIME t = ToSystem({year, month, day, 0, hour, minute, second, nanos});
  if (!IsRealDay(t)) return RefuseDay();
  FILETIME converted;
  if (!SystemTimeToFileTime(&t, &converted)) return FailFromSystem();
  // A high half above INT32_MAX would make the signed result negative, so it is refused before
  // fileTime is written.
  if (converted.dwHighDateTime > INT32_MAX) return RefuseDay();
  fileTime = static_cast<int64_t>(uint64_t{converted.dwHighDateTime} << 32 | converted.dwLowDateTime);
  return 0;
}

int32_t KstFileTimeToDateAndTime(int64_t fileTime, int32_t& year, int32_t& month, int32_t& day, int32_t& hour,
                                 int32_t& minute, int32_t& second, int32_t& nanos) {
  // A negative count has the top bit of its high half set, and the system call then refuses it.
  const FILETIME given{static_cast<DWORD>(fileTime), static_cast<DWORD>(static_cast<uint64_t>(fileTime) >> 32)};
  SYSTEMTIME t;
  if (!FileTimeToSystemTime(&given, &t)) return FailFromSystem();
  int32_t weekday;
  HandOut(FromSystem(t), year, month, day, weekday, hour, minute, second, nanos);
  return 0;
}

int32_t KstGetDateAndTimeFormatted(int32_t language, int32_t dateLayout, String& date, int32_t timeLayout,
                                   String& time) {
  const DateAndTime local = LocalNow();
  const DateAndTime utc = UtcNow();
  const std::optional<std::string> dateText = DateText(local, dateLayout, language);
  const std::optional<std::string> timeText = TimeText(local, utc, ZoneBias(), timeLayout);
  // Both strings are finished before either argument changes, so a failure while making the second
  // leaves both arguments alone. A layout that yields no text leaves its argument as it was, and
  // the call still returns 0.
  String madeDate, madeTime;
  const DestroyedOnUnwind guard(dateText, timeText, madeDate, madeTime);
  if (dateText) madeDate = std::string_view(*dateText);
  if (timeText) madeTime = std::string_view(*timeText);
  if (dateText) date = std::move(madeDate);
  if (timeText) time = std::move(madeTime);
  return 0;
}

}  // namespace kxl
