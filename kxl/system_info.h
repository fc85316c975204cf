// What a program learns of its surroundings: the library's version, the command line and its arguments, the
// environment, the processor, the operating system, its own file name, elapsed time, and sleeping.

#pragma once

#include <cstdint>

#include "kxl/objects.h"

namespace kxl {

String KxlVersion();
int32_t KstGetCommandLine(String& text);
int32_t KstGetCommandLineArguments(int32_t& count, StringArray& args);
int32_t KstSetCommandLineArguments(int32_t count, const StringArray& args);
int32_t KstGetEnvironmentVariables(int32_t& count, StringArray& entries);
int32_t KstSetEnvironmentVariable(std::string_view name, std::string_view value);
int32_t KstGetCPUName(String& vendor, int32_t& family, int32_t& model, int32_t& brand);
int32_t KstGetOSName(String& name);
int32_t KstGetOSVersion(int32_t& major, int32_t& minor, int32_t& platformId, String& version, String& platform);
int32_t KstGetEndian(int64_t& value);
int32_t KstGetEndianName(String& name);
String KstGetProgramFileName();
int32_t KstGetSystemTime(int32_t& msec);
int32_t KstSleep(int32_t msec);

}  // namespace kxl
