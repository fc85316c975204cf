// FORMAT$: one value laid out by a picture, as in a report. The literal text of the picture is copied, its first
// field is replaced by the value, and the text after the field is copied up to the next field, which is not used.
//
//   picture = literal* [field literal*]
//   field   = "&" | "<"+ | "|"+ | ">"+ | number
//   number  = [sign] ["*" | "$" | "-"]... digits ["^^^^" ["^"]] [trailing sign]

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kvr {

struct FormatValue {
  bool isString = false;
  std::string_view text;  // the string, or the number as STR$ writes it: a blank or "-", then the magnitude
};

struct Formatted {
  std::string text;
  std::string_view error;  // empty, or the message for standard output; the text is then what came before the field
};

Formatted FormatPicture(std::string_view picture, const FormatValue& value);

// Whether a numeric field starts at `offset`: a strictly rising run of sign, "*", "$", "," or "." characters
// that ends at "*", "#" or ",".
bool StartsNumericField(std::string_view picture, size_t offset);

}  // namespace kvr
