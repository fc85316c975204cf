// Cuts a source's text into the lines that are tokenized.

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/frontend/line.h"

namespace kova {

struct SourceLine {
  std::string text;
  Origin origin;
};

// A line whose code ends in a blank and "_" goes on in the next. Such lines become comments and keep their numbers,
// and the last holds the whole statement. Blanks before a comment are dropped.
//
// In the output of m4, "#line" marks say where the lines came from, and are not lines themselves. The origins point
// into `text` and `start`, whose line is the one before the first.
std::vector<SourceLine> SplitSource(std::string_view text, Origin start, bool fromM4);
// The same lines one by one, without keeping them: a line's text lives only while `take` runs.
void ForEachSourceLine(std::string_view text, Origin start, bool fromM4,
                       const std::function<void(std::string_view text, const Origin& origin)>& take);

// The output of m4 as a source that compiles without it.
std::string WithoutLineMarks(std::string_view text);

}  // namespace kova
