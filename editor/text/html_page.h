// Styled text as an XHTML page: a CSS class for each style that occurs, and the text in spans of those classes.

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "editor/text/lexer.h"

namespace quade {

// Colours hold red in their low byte.
struct HtmlLook {
  std::string fontName;
  int fontSize;
  bool bold, italic;
  uint32_t foreColor, backColor;
};

struct HtmlOptions {
  std::string title;
  int tabWidth;  // below 1 it counts as 4
  std::function<HtmlLook(LexerStyle)> lookOf;
};

std::string ColorToHtml(uint32_t color);

// There is one style for each byte of the text, which is not empty.
std::string HtmlPage(std::string_view text, const Styles& styles, const HtmlOptions& options);

}  // namespace quade
