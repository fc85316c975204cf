// The first row of the table that fits the version names it.

#include "kxl/core/os_name.h"

#include "kxl/core/edit.h"

namespace kxl {
namespace {

// Turns a version of Windows into the words that follow "Windows" in its name, by walking a table
// from top to bottom. A row fixes a platform and its numbers, with `kAny` where a number does not
// matter, and may add a test of its own. `OsNameSuffix` puts the rows to `Fits` in turn and
// returns at the first that passes, so the order of the rows is part of the logic.
constexpr uint32_t kAny = UINT32_MAX;

bool IsServer(const OsVersion& version) { return !version.workstation; }
bool IsHomeServer(const OsVersion& version) { return version.homeServer; }
bool IsSecondRelease(const OsVersion& version) { return version.secondRelease; }
bool HasPackA(const OsVersion& version) { return Trim(version.servicePack).starts_with('A'); }
// An empty service pack gives `npos`, so the test fails.
bool HasPackBOrC(const OsVersion& version) { return Trim(version.servicePack).find_first_of("BC") == 0; }

struct Edition {
  Platform platform;
  uint32_t major;
  uint32_t minor;
  std::string_view suffix;
  bool (*furtherTest)(const OsVersion&) = nullptr;
};

// Rows with a further test stand before the plain row for the same numbers, which would otherwise
// hide them. A 6.1 server stops at " Server 2008 R2"; a 6.1 workstation fails the `IsServer` rows
// and reaches " 7".
constexpr Edition kEditions[] = {
    {Platform::Windows, kAny, 0, " 95 OSR2", HasPackBOrC},
    {Platform::Windows, kAny, 0, " 95"},
    {Platform::Windows, kAny, 10, " 98 Second Edition", HasPackA},
    {Platform::Windows, kAny, 10, " 98"},
    {Platform::Windows, kAny, 90, " Millennium"},
    {Platform::Nt, 3, kAny, " NT 3.51"},
    {Platform::Nt, 4, kAny, " NT 4.0"},
    {Platform::Nt, 5, 0, " 2000"},
    {Platform::Nt, 5, 1, " XP"},
    {Platform::Nt, 5, 2, " Home Server", IsHomeServer},
    {Platform::Nt, 5, 2, " Server 2003 R2", IsSecondRelease},
    {Platform::Nt, 5, 2, " Server 2003"},
    {Platform::Nt, 6, 0, " Server 2008", IsServer},
    {Platform::Nt, 6, 1, " Server 2008 R2", IsServer},
    {Platform::Nt, 6, 2, " Server 2012", IsServer},
    {Platform::Nt, 6, 3, " Server 2012 R2", IsServer},
    {Platform::Nt, 6, kAny, " Server", IsServer},
    {Platform::Nt, 6, 0, " Vista"},
    {Platform::Nt, 6, 1, " 7"},
    {Platform::Nt, 6, 2, " 8"},
    {Platform::Nt, 6, 3, " 8.1"},
    {Platform::Nt, 10, kAny, " Server 2016", IsServer},
    {Platform::Nt, 10, kAny, " 10"},
};

bool Fits(const Edition& edition, const OsVersion& version) {
  return edition.platform == version.platform && (edition.major == kAny || edition.major == version.major) &&
         (edition.minor == kAny || edition.minor == version.minor) &&
         (!edition.furtherTest || edition.furtherTest(version));
}

}  // namespace

std::string_view OsNameSuffix(const OsVersion& version) {
  for (const Edition& edition : kEditions) {
    if (Fits(edition, version)) return edition.suffix;
  }
  // Reached, for instance, by Win32s, which has no row, and by a 6.4 workstation.
  return {};
}

}  // namespace kxl
