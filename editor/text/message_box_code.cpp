#include "editor/text/message_box_code.h"

#include <algorithm>
#include <vector>

#include "base/ascii.h"
#include "editor/text/lines.h"

namespace quade {
namespace {

using base::Concat;
using base::ReplaceAll;

struct Constant {
  std::string_view name;
  uint32_t value;
};

constexpr struct {
  Constant constant;
  int count;
} kButtons[] = {{{"$$MB_OK", 0}, 1},    {{"$$MB_OKCANCEL", 1}, 2},    {{"$$MB_ABORTRETRYIGNORE", 2}, 3},
                {{"$$MB_YESNO", 4}, 2}, {{"$$MB_YESNOCANCEL", 3}, 3}, {{"$$MB_RETRYCANCEL", 5}, 2}};

constexpr Constant kIcons[] = {{"$$MB_ICONINFORMATION", 0x40},
                               {"$$MB_ICONEXCLAMATION", 0x30},
                               {"$$MB_ICONQUESTION", 0x20},
                               {"$$MB_ICONERROR", 0x10},
                               {},
                               {"$$MB_USERICON", 0x80}};

constexpr std::string_view kResults[] = {"",          "$$IDOK",     "$$IDCANCEL", "$$IDABORT",
                                         "$$IDRETRY", "$$IDIGNORE", "$$IDYES",    "$$IDNO"};

std::vector<Constant> StyleConstants(const BoxDesign& design) {
  std::vector<Constant> constants;
  if (design.icon != BoxIcon::None) constants.push_back(kIcons[static_cast<int>(design.icon)]);
  constants.push_back(kButtons[static_cast<int>(design.buttons)].constant);
  if (design.defaultButton == 1) constants.push_back({"$$MB_DEFBUTTON2", 0x100});
  if (design.defaultButton == 2) constants.push_back({"$$MB_DEFBUTTON3", 0x200});
  if (design.applicationModal) constants.push_back({"$$MB_APPLMODAL", 0});
  if (design.systemModal) constants.push_back({"$$MB_SYSTEMMODAL", 0x1000});
  if (design.topMost) constants.push_back({"$$MB_TOPMOST", 0x40000});
  return constants;
}

std::string StyleText(const BoxDesign& design) {
  std::vector<std::string_view> names;
  for (const Constant& constant : StyleConstants(design)) names.push_back(constant.name);
  return Join(names, " | ");
}

// The user may type escapes, so a backslash stays as it is unless it would take a quote of ours with it.
std::string Quoted(std::string_view text) {
  std::string literal = "\"";
  bool escaping = false;
  for (const char c : text) {
    if (c == '"' && !escaping) literal += '\\';
    literal += c;
    escaping = c == '\\' && !escaping;
  }
  return literal += escaping ? "\\\"" : "\"";
}

std::string EscapedMessage(const BoxDesign& design) {
  return ReplaceAll(ReplaceAll(base::Trim(design.message), kLineEnd, "\\r\\n"), "|", "\\t");
}

// The system exports only the ANSI names of these two, so the code calls those: it must build as it is pasted.
std::string IndirectCode(const BoxDesign& design) {
  const bool ownIcon = design.icon == BoxIcon::Resource;
  const std::string lines[] = {
      "\tMSGBOXPARAMS mbp",
      ownIcon ? "\t$ID_ICON = " + std::to_string(kBoxIconResource) : "",
      "\tcaption$ = " + Quoted(design.caption),
      "\tmessage$ = " + Quoted(EscapedMessage(design)),
      "\tmbp.cbSize\t\t\t\t\t\t = SIZE (mbp)",
      "\tmbp.hwndOwner\t\t\t\t\t= hWnd",
      "\tmbp.hInstance\t\t\t\t\t= GetModuleHandleA (0)",
      "\tmbp.lpszCaption\t\t\t\t= &caption$",
      "\tmbp.lpszText\t\t\t\t\t = &message$",
      "\tmbp.dwStyle\t\t\t\t\t\t= " + StyleText(design),
      Concat("\tmbp.lpszIcon\t\t\t\t\t = ", ownIcon ? "$ID_ICON" : "0"),
      "\tmbp.dwContextHelpId\t\t= 0",
      "\tmbp.lpfnMsgBoxCallback = 0",
      "\tmbp.dwLanguageId\t\t\t = 0",
      "\tret = MessageBoxIndirectA (&mbp)",
  };
  return Join(lines, kLineEnd);
}

}  // namespace

int ButtonCount(BoxButtons buttons) { return kButtons[static_cast<int>(buttons)].count; }

void KeepConsistent(BoxDesign& design) {
  design.defaultButton = std::min(design.defaultButton, ButtonCount(design.buttons) - 1);
  if (design.icon == BoxIcon::Resource && !design.indirect) design.icon = BoxIcon::None;
}

std::string GenerateMsgBoxCode(const BoxDesign& design) {
  if (design.indirect) return IndirectCode(design);
  return Concat("ret = MessageBoxA (hWnd, &", Quoted(EscapedMessage(design)), ", &", Quoted(design.caption), ", ",
                StyleText(design), ')');
}

uint32_t BoxStyle(const BoxDesign& design) {
  uint32_t style = 0;
  for (const Constant& constant : StyleConstants(design)) style |= constant.value;
  return style;
}

std::string BoxMessage(const BoxDesign& design) {
  return ReplaceAll(ReplaceAll(EscapedMessage(design), "\\r\\n", kLineEnd), "\\t", "\t");
}

std::string_view BoxResultName(int result) {
  return result > 0 && result < std::ssize(kResults) ? kResults[result] : std::string_view();
}

}  // namespace quade
