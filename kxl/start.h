// Starting the library. Every module that imports it calls the start entry; the work is done once per process.

#pragma once

#include <cstdint>

namespace kxl {

int32_t StartLibrary();
int32_t Kxl();

}  // namespace kxl
