#include "benchmarks/editor/generated_source.h"

#include <string>

namespace bench {

std::string GeneratedSource(int lines) {
  std::string text = "CONSOLE\r\nDECLARE FUNCTION Entry ()\r\n";
  // Twelve lines to a function, each with a loop, a SELECT block, literals, constants and comments.
  for (int function = 0; text.size() < static_cast<size_t>(lines) * 30 && lines > 0; ++function) {
    const std::string name = "Work" + std::to_string(function);
    text += "FUNCTION SLONG " + name + " (SLONG n)\r\n";
    text += "  SLONG i, total  ' the running sum\r\n";
    text += "  FOR i = 1 TO n\r\n";
    text += "    total = total + i * $$STEP\r\n";
    text += "  NEXT i\r\n";
    text += "  SELECT CASE total\r\n";
    text += "    CASE 0 : PRINT \"none\", 'x'\r\n";
    text += "    CASE ELSE : PRINT \"some \\\"more\\\"\"; 3.14\r\n";
    text += "  END SELECT\r\n";
    text += "  DO WHILE total > 0 : total = total - 1 : LOOP\r\n";
    text += "  RETURN " + name + " (total)\r\n";
    text += "END FUNCTION\r\n";
  }
  // Cut at a whole line near the wanted count.
  size_t at = 0;
  for (int line = 0; line < lines && at != std::string::npos; ++line) at = text.find('\n', at + 1);
  return at == std::string::npos ? text : text.substr(0, at + 1);
}

}  // namespace bench
