#include "kxl/system_info.h"

#include <windows.h>

#include <cpuid.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "kxl/core/arguments.h"
#include "kxl/core/edit.h"
#include "kxl/core/os_name.h"
#include "kxl/unwind_guard.h"

namespace kxl {
namespace {

// The argument list that calls with a mode of 0 or more hand out once it is set. The run-time's heap is gone when
// static destructors run, so the list is kept in the C++ heap and copied out.
struct ArgumentOverride {
  bool set = false;
  int32_t count = 0;
  std::vector<std::string> arguments;
};
ArgumentOverride* argumentOverride = nullptr;

ArgumentOverride& Override() {
  if (!argumentOverride) argumentOverride = new ArgumentOverride;
  return *argumentOverride;
}

uint32_t tickBase = 0;

// Whether a bit of the flags register can be turned over, which tells a 486 from a 386 and a CPUID processor from
// a 486.
bool FlagCanChange(uint32_t bit) {
  uint32_t before, after;
  asm volatile("pushfl\n pop %0\n mov %0, %1\n xor %2, %1\n push %1\n popfl\n pushfl\n pop %1\n push %0\n popfl"
               : "=&r"(before), "=&r"(after)
               : "r"(bit)
               : "cc");
  return ((before ^ after) & bit) != 0;
}

OSVERSIONINFOEXA ExtendedVersion(bool& known) {
  OSVERSIONINFOEXA version{};
  version.dwOSVersionInfoSize = sizeof version;
  SetLastError(0);
  known = GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&version));
  return version;
}

}  // namespace

String KxlVersion() { return String(std::string_view("0.024")); }

int32_t KstGetCommandLine(String& text) {
  text = std::string_view(GetCommandLineA());
  return 0;
}

int32_t KstGetCommandLineArguments(int32_t& count, StringArray& args) {
  const int32_t mode = count;
  ArgumentOverride& stored = Override();
  if (mode >= 0 && stored.set) {
    StringArray copy = MakeStringArray(stored.arguments);
    count = std::min<int32_t>(stored.count, stored.arguments.size());
    args = count == 0 ? StringArray() : std::move(copy);
    return 0;
  }
  std::vector<std::string> arguments = SplitCommandLine(GetCommandLineA());
  const DestroyedOnUnwind guard(arguments);
  args = MakeStringArray(arguments);
  count = static_cast<int32_t>(arguments.size());
  if (!stored.set) stored = {true, count, std::move(arguments)};
  return 0;
}

int32_t KstSetCommandLineArguments(int32_t count, const StringArray& args) {
  ArgumentOverride& stored = Override();
  stored.set = true;
  stored.count = std::min<int32_t>(count, args.size());
  stored.arguments.assign(args.begin(), args.end());
  return 0;
}

// Entries end at their zero bytes only: a line feed inside a value is part of it.
int32_t KstGetEnvironmentVariables(int32_t& count, StringArray& entries) {
  char* block = GetEnvironmentStringsA();
  std::vector<std::string_view> found;
  auto release = [&] {
    if (block) FreeEnvironmentStringsA(block);
    std::destroy_at(&found);
  };
  const UnwindGuard guard(release);
  for (const char* entry = block; entry && *entry; entry += found.back().size() + 1) found.emplace_back(entry);
  StringArray made = MakeStringArray(found);
  if (block) FreeEnvironmentStringsA(std::exchange(block, nullptr));
  entries = std::move(made);
  count = static_cast<int32_t>(entries.size());
  return 0;
}

int32_t KstSetEnvironmentVariable(std::string_view name, std::string_view value) {
  if (name.empty()) return -1;
  const std::string ownName(name), ownValue(value);
  const bool changed = SetEnvironmentVariableA(ownName.c_str(), value.empty() ? nullptr : ownValue.c_str());
  return changed ? 0 : FailFromSystem();
}

int32_t KstGetCPUName(String& vendor, int32_t& family, int32_t& model, int32_t& brand) {
  constexpr uint32_t kAlignmentCheck = 1u << 18, kCpuidFlag = 1u << 21;
  char name[12] = {};
  family = model = brand = 0;
  int32_t code = 386;
  if (FlagCanChange(kAlignmentCheck)) {
    code = 486;
    if (FlagCanChange(kCpuidFlag)) {
      uint32_t eax, ebx, ecx, edx;
      __cpuid(0, eax, ebx, ecx, edx);
      std::memcpy(name, &ebx, 4);
      std::memcpy(name + 4, &edx, 4);
      std::memcpy(name + 8, &ecx, 4);
      __cpuid(1, eax, ebx, ecx, edx);
      family = eax >> 8 & 0xF;
      model = eax >> 4 & 0xF;
      brand = ebx & 0xFF;
      code = static_cast<int32_t>(100 * (eax >> 8 & 0xFF) + 86);
    }
  }
  vendor = std::string_view(name, sizeof name);
  return code;
}

int32_t KstGetOSName(String& name) {
  HKEY key;
  const bool wine = RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Wine\\", 0, KEY_READ, &key) == ERROR_SUCCESS;
  if (wine) RegCloseKey(key);
  std::string made = wine ? "Wine" : "Windows";
  bool known;
  const OSVERSIONINFOEXA v = ExtendedVersion(known);
  if (!known) {
    name = Transferred(std::move(made));
    return FailFromSystem();
  }
  const OsVersion version{static_cast<Platform>(v.dwPlatformId),
                          v.dwMajorVersion,
                          v.dwMinorVersion,
                          v.wProductType == VER_NT_WORKSTATION,
                          (v.wSuiteMask & 0x8000) != 0,
                          GetSystemMetrics(SM_SERVERR2) != 0,
                          std::string_view(v.szCSDVersion)};
  made += OsNameSuffix(version);
  name = Transferred(std::move(made));
  return 0;
}

int32_t KstGetOSVersion(int32_t& major, int32_t& minor, int32_t& platformId, String& version, String& platform) {
  OSVERSIONINFOA v{};
  v.dwOSVersionInfoSize = sizeof v;
  if (!GetVersionExA(&v)) return FailFromSystem();
  major = static_cast<int32_t>(v.dwMajorVersion);
  minor = static_cast<int32_t>(v.dwMinorVersion);
  platformId = static_cast<int32_t>(v.dwPlatformId);
  constexpr std::string_view kPlatforms[] = {"Win32s", "Windows", "NT"};
  String madeVersion, madePlatform;
  const DestroyedOnUnwind guard(madeVersion, madePlatform);
  madeVersion = Transferred(std::to_string(major) + "." + std::to_string(minor));
  if (v.dwPlatformId < std::size(kPlatforms)) madePlatform = kPlatforms[v.dwPlatformId];
  version = std::move(madeVersion);
  if (v.dwPlatformId < std::size(kPlatforms)) platform = std::move(madePlatform);
  return 0;
}

int32_t KstGetEndian(int64_t& value) {
  const unsigned char bytes[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  std::memcpy(&value, bytes, sizeof value);
  return 0;
}

int32_t KstGetEndianName(String& name) {
  name = std::string_view("LittleEndian");
  return 0;
}

String KstGetProgramFileName() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), path.size());
    if (length < path.size()) {
      path.resize(length);
      return Transferred(std::move(path));
    }
    path.resize(path.size() * 2);
  }
}

int32_t KstGetSystemTime(int32_t& msec) {
  if (tickBase == 0) {
    tickBase = GetTickCount();
    if (static_cast<int32_t>(tickBase) > 0) --tickBase;
  }
  msec = static_cast<int32_t>(GetTickCount() - tickBase);
  return 0;
}

// A negative wait is taken as none.
int32_t KstSleep(int32_t msec) {
  const uint32_t wanted = std::max(msec, 0);
  const uint32_t start = GetTickCount();
  Sleep(wanted);
  for (uint32_t passed; (passed = GetTickCount() - start) < wanted;) Sleep(wanted - passed);
  return 0;
}

}  // namespace kxl
