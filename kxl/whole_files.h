// Whole files into and out of strings and string arrays, raw bytes and counted strings on the run-time's numbered
// files, and the attributes of a name.

#pragma once

#include <cstdint>
#include <string_view>

#include "kxl/objects.h"

namespace kxl {

// The attribute bits that the library hands out, and the mark that it adds for programs.
inline constexpr uint32_t kAttributeMask = 0x3B7;
inline constexpr uint32_t kDirectoryBit = 0x10;
inline constexpr uint32_t kNormalBit = 0x80;
inline constexpr uint32_t kExecutableMark = 0x1000;

// The attribute word of a name that is already normalised: 0 when the system does not know it, with the error set.
uint32_t AttributeWord(std::string_view normalisedName);

// Whether an attribute word passes a filter: 0 asks for anything but folders, the folder bit for folders only, and
// any other filter for a word that shares a bit with it.
bool MatchFileAttributes(uint32_t word, uint32_t filter);

// The whole file as bytes. -1 with the error set, and an empty text, when it cannot all be read.
int32_t LoadBytes(std::string_view file, String& text);

int32_t KstLoadString(std::string_view file, String& text);
int32_t KstSaveString(std::string_view file, std::string_view text);
int32_t KstLoadStringArray(std::string_view file, StringArray& lines);
int32_t KstSaveStringArray(std::string_view file, const StringArray& lines);
int32_t KstSaveStringArrayCRLF(std::string_view file, const StringArray& lines);
int32_t KstBinRead(int32_t fileNumber, int32_t address, int32_t bytes);
int32_t KstBinWrite(int32_t fileNumber, int32_t address, int32_t bytes);
int32_t KstReadString(int32_t fileNumber, String& text);
int32_t KstWriteString(int32_t fileNumber, std::string_view text);
int32_t KstGetFileAttributes(std::string_view name, int32_t& attributes);
int32_t KstFileExists(std::string_view file);

// Writes the bytes to a new or emptied file. -1 with the cause in the error number when the file cannot be opened,
// written in full or closed, so that a short file is never taken for a saved one. With `namedOnly` a name that the
// run-time opens as one of its console numbers is refused too, so that the text never lands on standard output.
int32_t SaveBytes(std::string_view file, std::string_view bytes, bool namedOnly = false);

}  // namespace kxl
