#include "kxl/splitting.h"

#include "kxl/core/lines.h"
#include "kxl/string_lists.h"
#include "kxl/unwind_guard.h"

namespace kxl {
namespace {

std::vector<std::string_view> Section(const StringArray& lines, int32_t startPosition, int32_t startLine,
                                      int32_t endPosition, int32_t endLine) {
  if (lines.empty()) return {};
  const std::vector<std::string_view> views = Views(lines);
  return StringArraySection(views, {startLine, startPosition}, {endLine, endPosition});
}

// Modes 0 and 2 name their breaks; every other mode means a line feed.
std::string_view LineBreak(int32_t mode) {
  if (mode == 0) return "";
  return mode == 2 ? "\r\n" : "\n";
}

}  // namespace

int32_t KstParseStringToStringArray(std::string_view text, std::string_view delimiter, StringArray& pieces) {
  const std::vector<std::string_view> found = ParseStringToStringArray(text, delimiter);
  pieces = MakeStringArray(found);
  return found.size() > 1 ? 0 : -1;
}

int32_t KstStringToStringArray(std::string_view text, StringArray& lines) {
  lines = MakeStringArray(StringToStringArray(text));
  return 0;
}

int32_t KstStringArrayToString(const StringArray& lines, String& text) {
  text = Transferred(StringArrayToString(Views(lines)));
  return 0;
}

int32_t KstStringArrayToStringCRLF(const StringArray& lines, String& text) {
  text = Transferred(StringArrayToStringCRLF(Views(lines)));
  return 0;
}

int32_t KstStringArraySectionToString(const StringArray& lines, String& text, int32_t startPosition, int32_t startLine,
                                      int32_t endPosition, int32_t endLine, int32_t breakMode) {
  const std::vector<std::string_view> section = Section(lines, startPosition, startLine, endPosition, endLine);
  text = Transferred(StringArrayToString(section, LineBreak(breakMode)));
  return 0;
}

int32_t KstStringArraySectionToStringArray(const StringArray& lines, StringArray& section, int32_t startPosition,
                                           int32_t startLine, int32_t endPosition, int32_t endLine) {
  section = MakeStringArray(Section(lines, startPosition, startLine, endPosition, endLine));
  return 0;
}

int32_t KstReplaceLines(StringArray& destination, const StringArray& source, int32_t destinationStart,
                        int32_t destinationCount, int32_t sourceStart, int32_t sourceCount) {
  if (destination.data() == source.data()) return -1;
  const std::vector<std::string_view> destinationViews = Views(destination);
  const std::vector<std::string_view> sourceViews = Views(source);
  const Splice splice =
      ReplaceLines(destinationViews, sourceViews, {destinationStart, destinationCount}, {sourceStart, sourceCount});
  destination = Spliced(destination, splice);
  return 0;
}

}  // namespace kxl
