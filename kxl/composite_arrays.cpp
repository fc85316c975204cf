// The record functions over arrays of the run-time: the layout and the text forms come from the portable core, the
// numbers from the run-time's own conversions, and the files from its file functions.

#include "kxl/composite_arrays.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "kxl/core/back_string.h"
#include "kxl/core/edit.h"
#include "kxl/core/record_text.h"
#include "kxl/numbers.h"
#include "kxl/unwind_guard.h"
#include "kxl/whole_files.h"
#include "runtime/imports.h"

namespace kxl {
namespace {

using kvr::TypeNumber;

// Turns arrays of composite records into comma-separated text and back. In both directions a type
// text is parsed into fields with an offset, a size and a type, and the records are then walked
// field by field, with strings and numbers going to separate helpers. Saving hands the text to the
// caller's string or to a file; loading takes text or a file and fills a second array, which
// replaces the caller's at the end. The first fault found ends the call with its own code.
constexpr uint8_t kFirstCompositeType = 31;

// Emptiness is tested first, so the type information is asked only of an array that holds
// elements.
RecordCode CheckArray(const AnyArray& records) {
  if (records.empty()) return RecordCode::EmptyArray;
  if (!records.info().isArray() || records.info().hasSubArrays()) return RecordCode::NotOneDimension;
  if (static_cast<uint8_t>(records.info().type()) < kFirstCompositeType) return RecordCode::NotComposite;
  return RecordCode::Success;
}

// Gives one result in two forms: the exact code by reference, and 0 or -1 as the return value.
int32_t Finish(RecordCode result, int32_t& code) {
  code = static_cast<int32_t>(result);
  return result == RecordCode::Success ? 0 : -1;
}

// Writes the text to a new or emptied file: an open that fails is one fault, a write or close that fails another.
RecordCode WriteFile(std::string_view file, std::string_view text) {
  // Clears the old error, so that the one read after the write belongs to this file.
  kvr::ExchangeError(0);
  const int32_t number = kvr::dll::KrtOpen(file, 3);
  if (number < 3) return RecordCode::NoFile;
  uint32_t written = 0;
  // A count short of the text is a failure even when the call returns 0. An empty text needs no
  // write.
  const bool wrote =
      text.empty() || (kvr::dll::KrtWriteFile(number, reinterpret_cast<uintptr_t>(text.data()), text.size(),
                                              reinterpret_cast<uintptr_t>(&written), 0) == 0 &&
                       written == text.size());
  // Read before the close, which may set an error of its own, and put back after it when the write
  // failed.
  const int32_t cause = kvr::CurrentError();
  const bool closed = kvr::dll::KrtClose(number) == 0;
  if (!wrote && cause != 0) kvr::ExchangeError(cause);
  return wrote && closed ? RecordCode::Success : RecordCode::NotWritten;
}

}  // namespace

int32_t KstSaveCompositeDataArray(const AnyArray& records, String& fileOrText, std::string_view typeText,
                                  int32_t perLine, int32_t braces, int32_t& code) {
  if (typeText.empty()) return Finish(RecordCode::EmptyTypeText, code);
  if (const RecordCode fault = CheckArray(records); fault != RecordCode::Success) return Finish(fault, code);
  std::vector<Field> fields;
  const RecordCode layout =
      ParseLayout(base::ToUpper(typeText), records.info().elementSize(), RecordCode::UnknownFieldWhenSaving, fields);
  if (layout != RecordCode::Success) return Finish(layout, code);

  // A filled string names the file, and an empty one receives the text, so this must be settled
  // before the string is assigned.
  const bool toFile = !fileOrText.empty();
  const uint32_t size = records.info().elementSize();
  std::string text;
  for (size_t i = 0; i < records.size(); ++i) {
    const char* record = records.bytes().data() + i * size;
    if (braces) text += '{';
    for (size_t f = 0; f < fields.size(); ++f) {
      if (f > 0) text += ',';
      const char* at = record + fields[f].offset;
      if (fields[f].type == TypeNumber::String) {
        AppendFixedString(text, {at, fields[f].size}, toFile);
      } else {
        text += NumberText(fields[f].type, at);
      }
    }
    if (braces) text += '}';
    // The last record gets neither a comma nor a line break.
    if (i + 1 == records.size()) break;
    text += ',';
    // The first test also keeps the remainder from dividing by zero. With perLine 2 and five
    // records, breaks follow records 2 and 4.
    if (perLine > 0 && (i + 1) % perLine == 0) text += "\r\n";
  }
  if (!toFile) {
    fileOrText = std::string_view(text);
    return Finish(RecordCode::Success, code);
  }
  return Finish(WriteFile(fileOrText.view(), text), code);
}

int32_t KstLoadCompositeDataArray(AnyArray& records, std::string_view source, std::string_view typeText,
                                  int32_t& code) {
  if (source.empty()) return Finish(RecordCode::BadItemCount, code);
  if (typeText.empty()) return Finish(RecordCode::EmptyTypeText, code);
  if (records.empty()) return Finish(RecordCode::EmptyArray, code);
  if (Tally(source, "{") != Tally(source, "}")) return Finish(RecordCode::UnevenBraces, code);

  const std::string upperType = base::ToUpper(typeText);
  std::string data;
  // A comma marks the source as data; without one it is a file name, so a lone value cannot be
  // passed as text.
  if (source.find(',') == source.npos) {
    String loaded;
    if (LoadBytes(source, loaded) != 0) return Finish(RecordCode::NoFile, code);
    // The braces of a file are counted in what it holds, not in its name.
    if (Tally(loaded.view(), "{") != Tally(loaded.view(), "}")) return Finish(RecordCode::UnevenBraces, code);
    // Line breaks go before the escapes are resolved; the other way round, a CR or LF that a field
    // holds as an escape would be lost.
    data = StripChars(loaded.view(), "\r\n");
    if (upperType.find("STRING*") != std::string::npos) data = BackStringToBinString(data);
  } else {
    data = JoinedRecordLines(source);
  }
  if (const RecordCode fault = CheckArray(records); fault != RecordCode::Success) return Finish(fault, code);
  std::vector<Field> fields;
  const uint32_t size = records.info().elementSize();
  const RecordCode layout = ParseLayout(StripChars(upperType, "{}"), size, RecordCode::UnknownFieldWhenLoading, fields);
  if (layout != RecordCode::Success) return Finish(layout, code);

  std::string items;
  const std::vector<std::string_view> pieces = RecordItems(data, items);
  // The test for no fields comes first because the remainder would divide by zero. Seven pieces
  // for three fields are refused, and six make two records.
  if (fields.empty() || pieces.size() % fields.size() != 0) return Finish(RecordCode::BadItemCount, code);
  const size_t count = pieces.size() / fields.size();

  // Bytes between aligned fields keep what they held, so the new array starts as a copy of the old one.
  AnyArray loaded(count, records.info().ForCopy());
  const DestroyedOnUnwind guard(loaded, pieces, items, fields, data, upperType);
  // Only records present in both arrays are copied: going from five to eight copies five, going
  // from eight to five also copies five.
  if (count > 0) {
    std::memcpy(loaded.bytes().data(), records.bytes().data(), std::min(count, records.size()) * size);
  }
  for (size_t i = 0; i < count; ++i) {
    char* record = loaded.bytes().data() + i * size;
    for (size_t f = 0; f < fields.size(); ++f) {
      // Pieces lie record after record: with three fields, field 1 of record 2 is piece 2 * 3 + 1
      // = 7.
      const std::string_view item = pieces[i * fields.size() + f];
      if (fields[f].type == TypeNumber::String) {
        StoreFixedString(record + fields[f].offset, fields[f].size, item);
      } else {
        StoreNumber(fields[f].type, item, record + fields[f].offset);
      }
    }
  }
  // Nothing before this line changes the caller's array, so a fault leaves it as it was.
  records = std::move(loaded);
  return Finish(RecordCode::Success, code);
}

}  // namespace kxl
