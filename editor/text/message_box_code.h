// The Message Box Builder's choices, and the Kova code that shows the box they describe.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quade {

// Both enumerations are in the order of the builder's radio buttons.
enum class BoxButtons { Ok, OkCancel, AbortRetryIgnore, YesNo, YesNoCancel, RetryCancel };
enum class BoxIcon { Information, Exclamation, Question, Error, None, Resource };

inline constexpr int kBoxIconResource = 100;

struct BoxDesign {
  std::string caption = "text";
  std::string message = "Message";  // "|" stands for a tab
  BoxButtons buttons = BoxButtons::Ok;
  BoxIcon icon = BoxIcon::None;
  int defaultButton = 0;  // counted from 0
  bool applicationModal = false;
  bool systemModal = false;
  bool topMost = false;
  bool indirect = false;  // a call of MessageBoxIndirect, which alone can show a resource icon
};

int ButtonCount(BoxButtons buttons);

// Takes back the choices that the buttons and the kind of call do not allow.
void KeepConsistent(BoxDesign& design);

std::string GenerateMsgBoxCode(const BoxDesign& design);

// What the generated code passes to the system.
uint32_t BoxStyle(const BoxDesign& design);
std::string BoxMessage(const BoxDesign& design);

// The constant for a message box's result; empty for any other number.
std::string_view BoxResultName(int result);

}  // namespace quade
