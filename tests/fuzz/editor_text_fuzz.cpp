// The editor's text tools over any document: colouring, folding, the outline and the code rewriters.

#include "editor/text/block_comment.h"
#include "editor/text/completion.h"
#include "editor/text/file_search.h"
#include "editor/text/fold_levels.h"
#include "editor/text/format_text.h"
#include "editor/text/functions.h"
#include "editor/text/html_page.h"
#include "editor/text/indentation.h"
#include "editor/text/lexer.h"
#include "editor/text/lines.h"
#include "editor/text/macro_steps.h"
#include "editor/text/pieces.h"
#include "editor/text/sort_code.h"
#include "editor/text/source_line.h"
#include "editor/text/space_operators.h"
#include "editor/text/template_list.h"
#include "tests/fuzz/entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quade;
  const std::string_view text = fuzz::AsText(data, size);

  const Styles styles = LexText(text, LexerStyle{}, NameSet{"Main", "f"});
  if (styles.size() != text.size()) __builtin_trap();
  if (FoldLevels(text).size() != LinesOf(text).size()) __builtin_trap();
  const auto lookOf = [](LexerStyle style) {
    return HtmlLook{"Courier New", 10, style == LexerStyle{}, false, 0x102030u * static_cast<uint32_t>(style),
                    0xFFFFFF};
  };
  if (!text.empty()) (void)HtmlPage(text, styles, HtmlOptions{.title = "<t&>", .tabWidth = 4, .lookOf = lookOf});

  (void)OutlineOf(text);
  for (size_t at = 0; at <= text.size(); at += 1 + text.size() / 16) (void)FindFunctionBounds(text, at);
  (void)CommentLines(text, '\'');
  (void)UncommentLines(text, '\'');
  (void)FormatText(text);
  (void)SpaceOperators(text);
  (void)SortCode(text);
  (void)CutIntoPieces(text);
  (void)StripStrings(text);
  (void)BlanksAsTabs(text, 4);
  (void)TabsAsBlanks(text, 4);
  (void)WordsCompleting(text, "a");
  (void)ParseTemplateList(text);
  (void)ParseMacroStep(text);
  (void)Evaluate(ParseSearchExpression(text), text, true);
  for (const Line& line : LinesOf(text)) {
    (void)IndentAfter(line.text, 4, 2);
    (void)StripComment(line.text);
    (void)ParseFunctionName(line.text);
  }
  return 0;
}
