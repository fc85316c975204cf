// Writes a Kova program that runs the Message Box Builder's code for several choices. A timer presses Enter in
// each box as it comes up, so every box answers with its default button, and the program prints the answers.

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editor/text/message_box_code.h"

namespace {

using quade::BoxButtons;
using quade::BoxDesign;
using quade::BoxIcon;

// Builds the five boxes to run. Entry 0 keeps BoxDesign's own defaults, so the plainest code is
// run too; the others set only what they vary.
std::vector<BoxDesign> Designs() {
  std::vector<BoxDesign> designs(5);
  designs[1].buttons = BoxButtons::YesNoCancel;
  designs[1].icon = BoxIcon::Question;
  designs[1].defaultButton = 2;
  designs[2].buttons = BoxButtons::AbortRetryIgnore;
  designs[2].icon = BoxIcon::Error;
  designs[2].defaultButton = 1;
  designs[2].systemModal = true;
  // The quotes, the bar and the line break must come through being written into source text.
  designs[3].caption = "Say \"no\"";
  designs[3].message = "Two|columns\r\nand a second line";
  designs[3].buttons = BoxButtons::YesNo;
  designs[3].icon = BoxIcon::Information;
  designs[3].defaultButton = 1;
  designs[3].topMost = true;
  designs[3].indirect = true;
  designs[4].buttons = BoxButtons::RetryCancel;
  designs[4].icon = BoxIcon::Resource;
  designs[4].applicationModal = true;
  designs[4].indirect = true;
  return designs;
}

}  // namespace

int main() {
  const std::vector<BoxDesign> designs = Designs();
  std::string program =
      "CONSOLE\r\nIMPORT \"kernel32\"\r\nIMPORT \"user32\"\r\nDECLARE FUNCTION Entry ()\r\n"
      "DECLARE FUNCTION PressEnter (window, message, id, time)\r\n";
  for (size_t i = 0; i < designs.size(); ++i) program += "DECLARE FUNCTION Box" + std::to_string(i) + " (hWnd)\r\n";
  // With no window given, SetTimer picks the timer's id itself, so the id is kept for KillTimer.
  program += "\r\nFUNCTION Entry ()\r\n  timer = SetTimer (0, 0, 200, &PressEnter())\r\n";
  for (size_t i = 0; i < designs.size(); ++i) program += "  PRINT Box" + std::to_string(i) + " (0)\r\n";
  // The timer keeps ticking in the message loop of each box, and a tick that finds no box does
  // nothing. The key is posted, so PressEnter returns before the box closes.
  program +=
      "  KillTimer (0, timer)\r\nEND FUNCTION\r\n\r\n"
      "FUNCTION PressEnter (window, message, id, time)\r\n  class$ = \"#32770\"\r\n"
      "  box = FindWindowA (&class$, 0)\r\n  IF box THEN PostMessageA (box, $$WM_KEYDOWN, 13, 0)\r\nEND FUNCTION\r\n";
  for (size_t i = 0; i < designs.size(); ++i) {
    // The generated code has to leave the box's answer in ret, which the wrapper returns for Entry
    // to print.
    program += "\r\nFUNCTION Box" + std::to_string(i) + " (hWnd)\r\n" + GenerateMsgBoxCode(designs[i]) +
               "\r\n  RETURN ret\r\nEND FUNCTION\r\n";
  }
  // In text mode each \n would gain another \r, and the lines would end in \r\r\n.
  _setmode(_fileno(stdout), _O_BINARY);
  std::fwrite(program.data(), 1, program.size(), stdout);
  return 0;
}
