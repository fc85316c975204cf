// Splitting texts into string arrays and joining them again, cutting sections out of a list of lines, and putting
// one run of lines in place of another.

#pragma once

#include <cstdint>
#include <string_view>

#include "kxl/objects.h"

namespace kxl {

int32_t KstParseStringToStringArray(std::string_view text, std::string_view delimiter, StringArray& pieces);
int32_t KstStringToStringArray(std::string_view text, StringArray& lines);
int32_t KstStringArrayToString(const StringArray& lines, String& text);
int32_t KstStringArrayToStringCRLF(const StringArray& lines, String& text);
int32_t KstStringArraySectionToString(const StringArray& lines, String& text, int32_t startPosition, int32_t startLine,
                                      int32_t endPosition, int32_t endLine, int32_t breakMode);
int32_t KstStringArraySectionToStringArray(const StringArray& lines, StringArray& section, int32_t startPosition,
                                           int32_t startLine, int32_t endPosition, int32_t endLine);
int32_t KstReplaceLines(StringArray& destination, const StringArray& source, int32_t destinationStart,
                        int32_t destinationCount, int32_t sourceStart, int32_t sourceCount);

}  // namespace kxl
