// The normal form of every file name that a program opens: separators unified, environment references replaced,
// "." and ".." steps taken, doubled backslashes collapsed. Portable, so the look-up of variables is passed in.

#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kvr {

using VariableLookup = std::function<std::string(std::string_view name)>;

std::string NormalPath(std::string_view path, const VariableLookup& lookup);

}  // namespace kvr
