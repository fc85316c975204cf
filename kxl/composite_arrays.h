// Arrays of a user type as records of comma-separated fields, described by a type text such as
// "TYPE,UBYTE,DOUBLE,STRING*5", since the run-time keeps no description of user types.

#pragma once

#include <cstdint>
#include <string_view>

#include "kxl/objects.h"

namespace kxl {

int32_t KstSaveCompositeDataArray(const AnyArray& records, String& fileOrText, std::string_view typeText,
                                  int32_t perLine, int32_t braces, int32_t& code);
int32_t KstLoadCompositeDataArray(AnyArray& records, std::string_view source, std::string_view typeText, int32_t& code);

}  // namespace kxl
