// Records of a user type as text: the field layout that a type text such as "TYPE,UBYTE,DOUBLE,STRING*5" describes,
// and the forms a fixed string takes in the text. The run-time keeps no description of user types, so the caller's
// type text is all there is to go by.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/type_number.h"

namespace kxl {

// Why a call failed, as the error-code argument of the record functions tells it.
enum class RecordCode : int32_t {
  Success = 0,
  EmptyTypeText = 1,
  EmptyArray = 2,
  NotOneDimension = 4,
  BadFirstWord = 5,
  ComplexField = 6,
  UnknownFieldWhenSaving = 7,
  SizeMismatch = 8,
  UnknownFieldWhenLoading = 9,
  NoFile = 10,
  NotWritten = 11,
  UnevenBraces = 12,
  NotComposite = 13,
  BadStringLength = 14,
  BadItemCount = 15,
};

struct Field {
  kvr::TypeNumber type;
  uint32_t size;
  uint32_t offset;
};

// The fields of an upper-cased type text whose total must come to `elementSize`, or the code of its first fault.
// A word that names no field type gives `unknownField`, since saving and loading report it by different codes.
RecordCode ParseLayout(std::string_view typeText, uint32_t elementSize, RecordCode unknownField,
                       std::vector<Field>& fields);

// The bytes of a fixed string as they stand in the text. Its commas and braces are written as the bytes 255, 254
// and 253, so that they cannot be taken for the text's own separators. A backslash is doubled only for a file, whose
// loader decodes escapes.
void AppendFixedString(std::string& text, std::string_view bytes, bool toFile);

// Fills the `size` bytes of a fixed string from its text, cut to that length and padded with zero bytes.
void StoreFixedString(char* field, uint32_t size, std::string_view item);

// Record text handed back by the writer may break its lines after a comma; this joins them again.
std::string JoinedRecordLines(std::string_view source);

// The field texts of a record text, whose braces are dropped into `text`, which the items view into.
std::vector<std::string_view> RecordItems(std::string_view data, std::string& text);

}  // namespace kxl
