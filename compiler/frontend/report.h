// Error reports: on the console for a person or in one line for the editor, and in the -log file.

#pragma once

#include "compiler/frontend/unit.h"

namespace kova {

// Reports and counts an error at the token read last. A user who answers the pause with "q" stops the compile.
void PrintError(Unit& unit, Error error);

// With -log, adds a line to the program's log file.
void Log(Unit& unit, std::string_view line);

// Says that an install file cannot be read: the title, then the run-time's words for why the host's last read
// failed. No error is counted.
void KrtTellRunError(const Unit& unit, std::string_view title);

// Writes one of the compile's products whole, or leaves the file as it was. A failure is reported with the file's
// name and counted, and abandons nothing.
void WriteProduct(Unit& unit, const std::string& path, std::string_view bytes);

}  // namespace kova
