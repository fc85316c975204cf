// PRINT builds one line in the first accumulator, item by item, and hands it to a print routine with a file number;
// these are the routines that start, extend, write and free that line, and the thin entry points of the file
// statements.

#pragma once

#include <cstdint>

#include "runtime/client/thunks.h"

namespace kvr {

// A line of n - 1 spaces for TAB(n), with room to grow; null for n up to 1.
char* TabFirst(int32_t n);
// Pads the line to n - 1 characters; never shortens it or starts a new one.
char* Tab(char* line, int32_t n);
// The line padded to the next even length, with at least one space.
char* Comma(char* line);

void PrintTabFirstA0(Registers& r);
void PrintTabFirstA1(Registers& r);
void PrintFirstSpacesA0(Registers& r);
// SPC as the first item, with the count in ebx.
void PrintFirstSpacesA1(Registers& r);
void PrintAppendSpaces(Registers& r);
void PrintTabA0A1(Registers& r);
void PrintTabA1A0(Registers& r);
void PrintFirstComma(Registers& r);
void PrintAppendComma(Registers& r);
void PrintConsoleNewline(Registers& r);
void PrintFileNewline(Registers& r);
void Print(Registers& r);
void PrintThenFree(Registers& r);
void PrintWithNewlineThenFree(Registers& r);

// The file statements. The ".s" forms free their string when the service has returned.
int32_t OpenKept(const char* name, int32_t mode);
int32_t OpenTemporary(char* name, int32_t mode);
int32_t CloseFile(int32_t number);
int32_t EofOf(int32_t number);
int32_t LofOf(int32_t number);
int32_t PofOf(int32_t number);
int32_t SeekTo(int32_t number, int32_t position);
char* InfileLine(int32_t number);
char* InlineKept(const char* prompt);
char* InlineTemporary(char* prompt);
int32_t ShellKept(const char* command);
int32_t ShellTemporary(char* command);
void QuitWith(int32_t exitCode);
int32_t WriteBlock(int32_t number, const void* address, uint32_t count);
int32_t ReadObject(int32_t number, void* object);
int32_t WriteObject(int32_t number, void* object);

}  // namespace kvr

extern "C" {
int32_t __cdecl KrtReadWords(int32_t number, void* address, uint32_t count);
void KrtReadEntry();
}
