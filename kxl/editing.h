// Replacing, counting, trimming, stripping and translating the bytes of a text, and replacing across the lines of a
// string array.

#pragma once

#include <cstdint>
#include <string_view>

#include "kxl/objects.h"

namespace kxl {

int32_t KstReplace(String& text, std::string_view find, std::string_view replacement, int32_t count);
int32_t KstReplaceArray(int32_t flags, StringArray& lines, std::string_view find, std::string_view replacement,
                        int32_t& line, int32_t& column, int32_t& found);
String KstMergeStrings(std::string_view text, std::string_view insert, int32_t start, int32_t count);
int32_t KstTally(std::string_view text, std::string_view find);
int32_t KstLTRIM(String& text, const AnyArray& table);
int32_t KstRTRIM(String& text, const AnyArray& table);
int32_t KstTRIM(String& text, const AnyArray& table);
int32_t KstStripChars(String& text, std::string_view set, int32_t keep);
int32_t KstTranslateChars(String& text, std::string_view from, std::string_view to);
String KstRemoveExcessDelimiters(std::string_view text, int32_t delimiter);

}  // namespace kxl
