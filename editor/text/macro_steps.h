// One step of a keyboard macro as the editor keeps it: the view's message, its wParam, and the text it carried.

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quade {

struct MacroStep {
  int message = 0;
  long wParam = 0;
  std::optional<std::string> text;  // for the messages whose lParam points to text

  bool operator==(const MacroStep&) const = default;
};

// "message,wParam,1,text" for a step with text, which is kept as it is, commas and all; "message,wParam,0" else.
std::string FormatMacroStep(const MacroStep& step);
MacroStep ParseMacroStep(std::string_view entry);

}  // namespace quade
