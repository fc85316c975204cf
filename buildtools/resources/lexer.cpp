#include "buildtools/resources/lexer.h"

#include "base/ascii.h"

namespace resources {
namespace {

bool IsNameStart(char c) { return base::IsLetter(c) || c == '_'; }
bool IsNameCharacter(char c) { return base::IsLetterOrDigit(c) || c == '_' || c == '.'; }

struct Lexer {
  std::string_view text;
  size_t at = 0;
  int line = 1;
  size_t lineStart = 0;
  bool atLineStart = true;  // only blanks and comments since the last line end
  Lexed out;

  int Column() const { return static_cast<int>(at - lineStart) + 1; }
  char Peek(size_t ahead = 0) const { return at + ahead < text.size() ? text[at + ahead] : '\0'; }

  bool Fail(std::string message) { return FailAt(Column(), std::move(message)); }
  bool FailAt(int column, std::string message) {
    out.error = std::move(message);
    out.line = line;
    out.column = column;
    return false;
  }

  void NewLine() {
    ++at;
    ++line;
    lineStart = at;
    atLineStart = true;
  }

  // Blanks and comments, but no line end when `stopAtLineEnd`, since a #define ends with its line.
  bool SkipSpace(bool stopAtLineEnd) {
    while (at < text.size()) {
      const char c = text[at];
      if (c == '\n') {
        if (stopAtLineEnd) return true;
        NewLine();
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        ++at;
      } else if (c == '/' && Peek(1) == '/') {
        while (at < text.size() && text[at] != '\n') ++at;
      } else if (c == '/' && Peek(1) == '*') {
        const int startLine = line, startColumn = Column();
        at += 2;
        while (at < text.size() && !(text[at] == '*' && Peek(1) == '/')) {
          if (text[at] == '\n')
            NewLine();
          else
            ++at;
        }
        if (at >= text.size()) {
          line = startLine;
          return FailAt(startColumn, "this comment has no end");
        }
        at += 2;
      } else {
        return true;
      }
    }
    return true;
  }

  Token Make(TokenKind kind, std::string word, int column) const {
    return Token{kind, std::move(word), 0, false, line, column};
  }

  bool ReadString(TokenKind kind) {
    const int column = Column();
    if (kind == TokenKind::WideString) ++at;
    ++at;
    std::string bytes;
    while (true) {
      if (at >= text.size() || text[at] == '\n') return FailAt(column, "this string has no closing quote");
      const char c = text[at++];
      if (c == '"') {
        if (Peek() != '"') break;
        bytes += '"';
        ++at;
      } else if (c == '\\' && at < text.size()) {
        const char escaped = text[at++];
        switch (escaped) {
          case 'n':
            bytes += '\n';
            break;
          case 'r':
            bytes += '\r';
            break;
          case 't':
            bytes += '\t';
            break;
          case 'a':
            bytes += '\a';
            break;
          case '0':
            bytes += '\0';
            break;
          case '\\':
            bytes += '\\';
            break;
          case '"':
            bytes += '"';
            break;
          case 'x': {
            int value = 0, digits = 0;
            while (digits < 2 && base::HexDigitValue(Peek()) >= 0)
              value = value * 16 + base::HexDigitValue(text[at++]), ++digits;
            if (digits == 0) return Fail("\\x needs a hexadecimal digit");
            bytes += static_cast<char>(value);
            break;
          }
          default:
            return Fail(std::string("there is no escape \\") + escaped);
        }
      } else {
        bytes += c;
      }
    }
    out.tokens.push_back(Make(kind, std::move(bytes), column));
    return true;
  }

  bool ReadNumber() {
    Token token = Make(TokenKind::Number, "", Column());
    const size_t start = at;
    uint64_t value = 0;
    if (Peek() == '0' && (Peek(1) == 'x' || Peek(1) == 'X')) {
      at += 2;
      if (base::HexDigitValue(Peek()) < 0) return Fail("0x needs a hexadecimal digit");
      while (base::HexDigitValue(Peek()) >= 0) value = value * 16 + base::HexDigitValue(text[at++]);
    } else {
      while (base::IsDigit(Peek())) value = value * 10 + (text[at++] - '0');
    }
    while (Peek() == 'L' || Peek() == 'l' || Peek() == 'U' || Peek() == 'u') {
      if (base::ToUpper(text[at]) == 'L') token.isLong = true;
      ++at;
    }
    if (IsNameCharacter(Peek())) return Fail("this number runs into a name");
    if (at - start > 18 || value > UINT32_MAX) return Fail("this number is too large");
    token.value = static_cast<uint32_t>(value);
    token.text = text.substr(start, at - start);
    out.tokens.push_back(std::move(token));
    return true;
  }

  // One token; false after a fault.
  bool ReadToken() {
    const char c = Peek();
    const int column = Column();
    if (c == '"') return ReadString(TokenKind::String);
    if ((c == 'L' || c == 'l') && Peek(1) == '"') return ReadString(TokenKind::WideString);
    if (base::IsDigit(c)) return ReadNumber();
    if (IsNameStart(c)) {
      const size_t start = at;
      while (IsNameCharacter(Peek())) ++at;
      out.tokens.push_back(Make(TokenKind::Name, std::string(text.substr(start, at - start)), column));
      return true;
    }
    if (std::string_view(",{}()|&+-~").find(c) != std::string_view::npos) {
      ++at;
      out.tokens.push_back(Make(TokenKind::Mark, std::string(1, c), column));
      return true;
    }
    return Fail(std::string("the character ") + c + " has no meaning here");
  }

  // # directive ...   Only #define with a value is known.
  bool ReadDirective() {
    const int column = Column();
    ++at;
    while (Peek() == ' ' || Peek() == '\t') ++at;
    const size_t start = at;
    while (base::IsLetter(Peek())) ++at;
    const std::string directive(text.substr(start, at - start));
    if (directive != "define")
      return FailAt(column, base::Concat("#", directive, " is not supported, only a numeric #define"));
    if (!SkipSpace(true)) return false;
    if (!IsNameStart(Peek())) return Fail("#define needs a name");
    const size_t nameStart = at;
    while (IsNameCharacter(Peek())) ++at;
    out.tokens.push_back(Make(TokenKind::Define, std::string(text.substr(nameStart, at - nameStart)), column));
    while (SkipSpace(true) && at < text.size() && text[at] != '\n')
      if (!ReadToken()) return false;
    if (!out.error.empty()) return false;
    out.tokens.push_back(Make(TokenKind::DefineEnd, "", Column()));
    return true;
  }

  bool Run() {
    while (SkipSpace(false) && at < text.size()) {
      const bool directive = atLineStart && text[at] == '#';
      atLineStart = false;
      if (!(directive ? ReadDirective() : ReadToken())) return false;
    }
    if (!out.error.empty()) return false;
    out.tokens.push_back(Make(TokenKind::End, "", Column()));
    return true;
  }
};

}  // namespace

Lexed Lex(std::string_view text) {
  // Some editors put a byte order mark before UTF-8 text. Scripts in UTF-16 we cannot read, and say so.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
    return {{}, "this script is UTF-16 text, save it as ANSI text", 1, 1};
  Lexer lexer{text};
  lexer.Run();
  return std::move(lexer.out);
}

}  // namespace resources
