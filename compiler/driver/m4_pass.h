// Expands a source with the m4 macro processor.

#pragma once

#include <optional>
#include <string>

#include "compiler/frontend/unit.h"

namespace kova {

// The expanded text with m4's "#line" marks, or nothing if m4 failed. A copy without the marks is left beside the
// source as NAME_m4.k.
std::optional<std::string> RunM4Pass(const Unit& unit);

}  // namespace kova
