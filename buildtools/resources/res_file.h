// The .res file: compiled resources one after another, as linkers and other resource tools read them.
//
// It opens with an empty entry that marks the 32-bit format. Each entry is a header (data size, header size, type,
// name, data version, memory flags, language, version, characteristics) and the data, each padded to 4 bytes.
// A type or name is 0xFFFF and a number, or a text in UTF-16 ended by a zero.

#pragma once

#include <string>
#include <vector>

#include "buildtools/resources/script.h"

namespace resources {

std::string WriteResFile(const std::vector<Resource>& resources);

}  // namespace resources
