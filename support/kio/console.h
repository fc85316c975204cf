// The console helpers of kio.dll. Loading the library opens no console and prints nothing.

#pragma once

#include <cstdint>

namespace kio {

int32_t StartLibrary();

// The handle of the process's standard output.
uint32_t KioGetStdOut();

// Makes the console buffer of `handle` `columns` wide (0 keeps the width) and at least `rows` high, never smaller
// than the window shows. Nonzero on success; 0, silently, when the handle is a pipe or a file.
int32_t KioSetConsoleBufferSize(uint32_t handle, int32_t columns, int32_t rows);

}  // namespace kio
