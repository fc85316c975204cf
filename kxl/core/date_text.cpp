// Each layout is a pattern in which "%" and a letter stand for a piece of the date or time.

#include "kxl/core/date_text.h"

#include <cstdlib>
#include <string_view>

#include "base/ascii.h"

namespace kxl {
namespace {

// Builds date and time texts by expanding small patterns. A layout number picks a pattern from a
// table, the pattern is copied byte by byte, and each "%" with its letter is replaced by a piece
// of the date, time or zone. Names come from the chosen language's table, and time layouts also
// say whether the local or the UTC time is read.
struct Language {
  std::string_view dayNames[7];
  std::string_view monthNames[12];
};

// The accented letters are Latin-1.
constexpr Language kLanguages[] = {{{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
                                    {"January", "February", "March", "April", "May", "June", "July", "August",
                                     "September", "October", "November", "December"}},
                                   {{"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"},
                                    {"Janvier", "F\351vrier", "Mars", "Avril", "Mai", "Juin", "Juillet", "Ao\373t",
                                     "Septembre", "Octobre", "Novembre", "D\351cembre"}}};
// All names are empty, so a name piece adds nothing while the punctuation around it stays.
constexpr Language kNoNames;

// The position in this table is the layout number that callers pass, so new rows belong at the
// end. Row 0 also serves numbers past the end.
constexpr std::string_view kDateLayouts[] = {"%Y/%m/%d", "%m/%d/%Y",     "%m/%d/%y",      "%A, %m/%d/%y", "%d/%m/%Y",
                                             "%d/%m/%y", "%A, %d/%m/%y", "%A, %B %e, %Y", "%B %e, %Y",    "%e %B, %Y",
                                             "%e-%b-%y", "%b-%y",        "%a, %e %b %Y",  "%Y-%m-%d",     "%e %B %Y"};

enum class Clock { Local, Utc };

struct TimeLayout {
  Clock clock;
  std::string_view pattern;
};

// The rows that read UTC have no "%z", so the bias affects only local layouts. Order matters here
// as it does for the dates.
constexpr TimeLayout kTimeLayouts[] = {{Clock::Utc, "%H:%M GMT"},         {Clock::Utc, "%H:%M:%S GMT"},
                                       {Clock::Local, "%H:%M %z GMT"},    {Clock::Local, "%H:%M:%S %z GMT"},
                                       {Clock::Local, "%H:%M"},           {Clock::Local, "%H:%M:%S"},
                                       {Clock::Utc, "%I:%M %p GMT"},      {Clock::Utc, "%I:%M:%S %p GMT"},
                                       {Clock::Local, "%I:%M %p %z GMT"}, {Clock::Local, "%I:%M:%S %p %z GMT"}};

// Callers refuse negative numbers first; converted to size_t, one would be huge and pick the first
// row.
template <typename T, size_t N>
const T& RowOrFirst(const T (&table)[N], size_t index) {
  return table[index < N ? index : 0];
}

std::string LastOf(const std::string& text, size_t count) {
  return text.substr(text.size() > count ? text.size() - count : 0);
}

// Longer numbers lose their front digits, which is how a year is shortened: 2024 becomes "02024"
// and then "24", while 7 becomes "07".
std::string TwoDigits(int32_t value) { return LastOf(base::Concat('0', std::to_string(value)), 2); }

// Only two zeros are put in front, so UTC itself reads "-000".
std::string ZoneText(int32_t bias) {
  // Packs hours and minutes into one decimal number: a bias of 330 gives 5 * 100 + 30 = 530 and
  // reads "-0530". Division and remainder both keep the sign, so -330 gives -530 and reads
  // "+0530".
  const int32_t offset = bias / 60 * 100 + bias % 60;
  return base::Concat(offset < 0 ? '+' : '-', LastOf(base::Concat("00", std::to_string(std::abs(offset))), 4));
}

// Months must be 1 to 12 and weekdays 0 to 6, as they index the name tables unchecked.
std::string Piece(char letter, const DateAndTime& time, const Language& language, int32_t bias) {
  constexpr size_t kShortName = 3;
  // clang-format off
  switch (letter) {
    case 'Y': return std::to_string(time.year);
    case 'y': return TwoDigits(time.year);
    case 'm': return TwoDigits(time.month);
    case 'B': return std::string(language.monthNames[time.month - 1]);
    // Cutting by bytes cannot split a letter, because Latin-1 uses one byte for each. An empty
    // name stays empty.
    case 'b': return std::string(language.monthNames[time.month - 1].substr(0, kShortName));
    case 'd': return TwoDigits(time.day);
    case 'e': return std::to_string(time.day);
    case 'A': return std::string(language.dayNames[time.weekday]);
    case 'a': return std::string(language.dayNames[time.weekday].substr(0, kShortName));
    case 'H': return TwoDigits(time.hour);
    case 'I': return TwoDigits(time.hour % 12);
    case 'p': return time.hour < 12 ? "AM" : "PM";
    case 'M': return TwoDigits(time.minute);
    case 'S': return TwoDigits(time.second);
    // Takes "%z" and any letter not listed above.
    default: return ZoneText(bias);
  }
  // clang-format on
}

std::string Expand(std::string_view pattern, const DateAndTime& time, const Language& language, int32_t bias = 0) {
  std::string text;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%') {
      // Steps over the letter as well, so a pattern must not end in "%".
      text += Piece(pattern[++i], time, language, bias);
    } else {
      text += pattern[i];
    }
  }
  return text;
}

}  // namespace

std::optional<std::string> DateText(const DateAndTime& date, int32_t layout, int32_t language) {
  if (layout < 0) return std::nullopt;
  // The negative language is caught here, before it could turn into a large index and come out as
  // English.
  return Expand(RowOrFirst(kDateLayouts, layout), date, language < 0 ? kNoNames : RowOrFirst(kLanguages, language));
}

std::optional<std::string> TimeText(const DateAndTime& local, const DateAndTime& utc, int32_t bias, int32_t layout) {
  if (layout < 0) return std::nullopt;
  const auto& [clock, pattern] = RowOrFirst(kTimeLayouts, layout);
  // No time layout asks for a day or month name, so the empty names suffice.
  return Expand(pattern, clock == Clock::Utc ? utc : local, kNoNames, bias);
}

// The two closing blanks keep the stamp apart from the text that follows.
std::string TimeStamp(const DateAndTime& time) { return Expand("%Y-%m-%d  %H:%M:%S  ", time, kNoNames); }

}  // namespace kxl
