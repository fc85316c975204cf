// Texts and lists of lines: splitting, joining, cutting a section out, and replacing a run of lines.

#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace kxl {

// A view of any indexed list of texts, be it a vector or a Kova string array. It must not outlive the list.
class Lines {
 public:
  template <typename List>
  Lines(const List& list)
      : list_(&list), size_(static_cast<int32_t>(list.size())), at_([](const void* viewed, int32_t index) {
          return std::string_view((*static_cast<const List*>(viewed))[index]);
        }) {}

  int32_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view operator[](int32_t index) const { return at_(list_, index); }

 private:
  const void* list_;
  int32_t size_;
  std::string_view (*at_)(const void* list, int32_t index);
};

// A place between two bytes of a list of lines. Both numbers count from 0.
struct Place {
  int32_t line = 0;
  int32_t column = 0;

  bool operator==(const Place&) const = default;
  std::strong_ordering operator<=>(const Place& other) const {
    return std::tie(line, column) <=> std::tie(other.line, other.column);
  }
};

// The pieces between occurrences of the delimiter, empty ones included; none for an empty text.
// An empty delimiter stands for one blank.
std::vector<std::string_view> ParseStringToStringArray(std::string_view text, std::string_view delimiter);

// Splits at each LF, with which a CR on either side belongs. A final LF begins an empty last line.
std::vector<std::string_view> StringToStringArray(std::string_view text);

// No line break follows the last line.
std::string StringArrayToString(Lines lines, std::string_view lineBreak = "\n");
inline std::string StringArrayToStringCRLF(Lines lines) { return StringArrayToString(lines, "\r\n"); }

// What lies between the two places, in whichever order they come. Places outside the lines move to the nearest end.
std::vector<std::string_view> StringArraySection(Lines lines, Place start, Place end);

// A change to a list of lines: from `first` on, `removed` lines make way for `inserted` and then `padding` empty ones.
// The list's owner carries it out, so the lines around it are never copied.
struct Splice {
  int32_t first = 0;
  int32_t removed = 0;
  std::vector<std::string> inserted;
  int32_t padding = 0;
};

// A negative count reaches to the end of the list.
struct LineRange {
  int32_t start;
  int32_t count;
};

// Puts a range of `source` in place of a range of `destination`. Places that the source cannot fill keep their old
// line, or are empty where there was none.
Splice ReplaceLines(Lines destination, Lines source, LineRange replaced, LineRange taken);

// Nothing unless the range is not empty and begins inside the list.
std::optional<Splice> DeleteLines(Lines lines, int32_t first, int32_t count);

}  // namespace kxl
