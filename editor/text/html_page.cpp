#include "editor/text/html_page.h"

#include <algorithm>
#include <set>

#include "base/ascii.h"
#include "editor/text/hex_dump.h"
#include "editor/text/lines.h"

namespace quade {
namespace {

using base::Concat;

constexpr size_t kFallbackTabWidth = 4;

constexpr struct {
  char byte;
  std::string_view entity;
} kEntities[] = {{'<', "&lt;"},        {'>', "&gt;"},      {'&', "&amp;"},    {'"', "&quot;"},
                 {'\xE9', "&eacute;"}, {'\xA9', "&copy;"}, {'\xAE', "&reg;"}, {'\'', "&#39;"}};

void AppendEscaped(std::string& page, char c) {
  for (const auto& [byte, entity] : kEntities) {
    if (c != byte) continue;
    page += entity;
    return;
  }
  page += c;
}

std::string ClassName(LexerStyle style) { return Concat('S', std::to_string(static_cast<int>(style))); }
std::string OpenSpan(LexerStyle style) { return Concat("<span class=\"", ClassName(style), "\">"); }

std::string ClassBlock(std::string_view selector, const HtmlLook& look) {
  std::string block = Concat(selector, " {\r\n");
  if (look.italic) block += "\tfont-style: italic;\r\n";
  if (look.bold) block += "\tfont-weight: bold;\r\n";
  block += Concat("\tfont-family: '", look.fontName, "';\r\n");
  block += Concat("\tfont-size: ", std::to_string(look.fontSize), "pt;\r\n");
  block += Concat("\tcolor: ", ColorToHtml(look.foreColor), ";\r\n");
  block += Concat("\tbackground: ", ColorToHtml(look.backColor), ";\r\n");
  return block + "}\r\n";
}

void AppendHead(std::string& page, const Styles& styles, const HtmlOptions& options) {
  page +=
      "<!DOCTYPE html\tPUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" \"DTD/xhtml1-strict.dtd\">\r\n"
      "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n"
      "<head>\r\n"
      "  <meta name=\"GENERATOR\" content=\"Kova - https://kova.example\" />\r\n"
      "  <title>";
  for (const char c : options.title) AppendEscaped(page, c);
  page += "</title>\r\n  <style type=\"text/css\">\r\n";
  for (const LexerStyle style : std::set<LexerStyle>(styles.begin(), styles.end())) {
    page += ClassBlock(" ." + ClassName(style), options.lookOf(style));
  }
  page += ClassBlock("span", options.lookOf(LexerStyle::Default));
  page += "</style>\r\n</head>\r\n";
}

// White space never changes the span: it takes the class of the one that is open.
void AppendText(std::string& page, std::string_view text, const Styles& styles, size_t tabWidth) {
  LexerStyle current = styles.front();
  page += OpenSpan(current);
  size_t column = 0;
  for (size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (base::IsBlank(c)) {
      const size_t count = std::min(text.find_first_not_of(c, at), text.size()) - at;
      const size_t width = c == ' ' ? count : count * tabWidth - column % tabWidth;
      page += ' ';
      for (size_t i = 1; i < width; ++i) page += "&nbsp;";
      column += width;
      at += count;
    } else if (IsLineEnd(c)) {
      page += "<br />\r\n";
      column = 0;
      at += text.substr(at).starts_with(kLineEnd) ? kLineEnd.size() : 1;
    } else {
      if (styles[at] != current) page += "</span>" + OpenSpan(styles[at]);
      current = styles[at++];
      AppendEscaped(page, c);
      ++column;
    }
  }
  page += "</span>\r\n";
}

}  // namespace

std::string ColorToHtml(uint32_t color) {
  std::string text = "#";
  for (const int shift : {0, 8, 16}) AppendHex(text, color >> shift, 2);
  return text;
}

std::string HtmlPage(std::string_view text, const Styles& styles, const HtmlOptions& options) {
  std::string page;
  AppendHead(page, styles, options);
  page += Concat("<body bgcolor=\"", ColorToHtml(options.lookOf(LexerStyle::Default).backColor), "\">\r\n");
  page += "\r\n<p>\r\n<code>\r\n";
  AppendText(page, text, styles, options.tabWidth < 1 ? kFallbackTabWidth : options.tabWidth);
  return page += "</code>\r\n</p>\r\n\r\n</body>\r\n</html>\r\n";
}

}  // namespace quade
