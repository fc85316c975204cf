// Laying the modules out as a 32-bit PE image: sections, relocations applied, headers.

#pragma once

#include <string>

#include "buildtools/linker/session.h"

namespace linker {

// The image's bytes, or empty with the session's errors telling why (undefined names, a missing entry point).
std::string WriteImage(Session& session);

}  // namespace linker
