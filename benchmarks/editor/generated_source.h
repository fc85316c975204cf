// A Kova source of any length that holds every kind of token and block that the editor colours and folds.

#pragma once

#include <string>

namespace bench {

std::string GeneratedSource(int lines);

}  // namespace bench
