// One pass from left to right. Each token's text is copied into the line as it is taken, with the white space
// after it, so the line's text and its tokens cannot disagree. Names are classed by what stands around them: the
// token before, the line's first token, and the next character that is not blank.

#include "compiler/frontend/tokenizer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/ascii.h"
#include "compiler/frontend/declaration_files.h"
#include "compiler/frontend/keyword_table.h"
#include "compiler/frontend/number_literal.h"
#include "runtime/core/conversion.h"

namespace kova {
namespace {

// Longer runs of white space come back shortened.
constexpr size_t kMostSpaces = 127, kMostTabs = 128;
constexpr size_t kLinePrefixLength = 3;

// The marks of several characters. Where one begins with another, the longer comes first.
constexpr Keyword kLongMarks[] = {Keyword::DoubleBang, Keyword::NotEqual,        Keyword::NotLessOrEqual,
                                  Keyword::NotUnequal, Keyword::NotLess,         Keyword::NotGreaterOrEqual,
                                  Keyword::NotGreater, Keyword::LogicalAnd,      Keyword::Power,
                                  Keyword::Unequal,    Keyword::LessOrEqual,     Keyword::ShiftUp,
                                  Keyword::ShiftLeft,  Keyword::DoubleEqual,     Keyword::GreaterOrEqual,
                                  Keyword::ShiftDown,  Keyword::ShiftRight,      Keyword::LogicalXor,
                                  Keyword::LogicalOr,  Keyword::OpenDoubleBrace, Keyword::Ellipsis};

// The token of each mark of one character. Of two keywords that are spelt alike, the first is meant, "~" apart.
const std::array<Token, 128>& CharTokens() {
  static const auto charToken = [] {
    std::array<Token, 128> tokens;
    for (int i = kKeywordCount - 1; i >= static_cast<int>(Keyword::Tilde); --i) {
      const auto keyword = static_cast<Keyword>(i);
      if (KeywordText(keyword).size() == 1) tokens[KeywordText(keyword)[0]] = KeywordToken(keyword);
    }
    return tokens;
  }();
  return charToken;
}

bool IsSuffixChar(char c) { return c != '\0' && std::string_view("!#$%&@~").find(c) != std::string_view::npos; }

class Tokenizer {
 public:
  Tokenizer(Unit& unit, std::string_view source) : unit_(unit), source_(source) {}

  Line Run() && {
    line_.text.reserve(source_.size());
    line_.lexemes.reserve(std::min<size_t>(source_.size() / 2, 16));
    ParseMargin();
    // A NUL byte is passed over like any other control character; it does not end the line.
    while (charPos_ < source_.size()) {
      const char c = Char();
      if (base::IsLetter(c) || c == '_' || c == '$' || c == '#' || (c == '.' && base::IsLetter(Char(1)))) {
        ParseSymbol();
      } else if (base::IsDigit(c) || (c == '.' && base::IsDigit(Char(1)))) {
        ParseNumber();
      } else if (base::IsBlank(c)) {
        ParseWhitespace();
      } else if (c > ' ' && static_cast<unsigned char>(c) < 128) {
        ParseChar();
      } else {
        ++charPos_;  // which also lets a byte-order mark pass
      }
    }
    return std::move(line_);
  }

 private:
  char Char(size_t ahead = 0) const { return charPos_ + ahead < source_.size() ? source_[charPos_ + ahead] : '\0'; }
  std::string_view Rest() const { return source_.substr(charPos_); }

  char NextNonBlank(size_t ahead) const {
    while (base::IsBlank(Char(ahead))) ++ahead;
    return Char(ahead);
  }

  size_t TokenCount() const { return line_.lexemes.size(); }
  Token TokenAt(size_t i) const { return i < TokenCount() ? line_.lexemes[i].token : kEndOfLine; }
  Token LastToken(size_t back = 0) const { return TokenAt(TokenCount() - 1 - back); }

  // Takes `length` characters of the source as the token, which the line shows as `text`.
  void AddToken(Token token, size_t length, std::string_view text) {
    line_.lexemes.push_back({token, static_cast<uint32_t>(line_.text.size())});
    line_.text += text;
    charPos_ += length;
    if (token == Keyword::FuncAddr && (IsScopeKeyword(TokenAt(0)) || IsTypeKeyword(TokenAt(0)))) funcaddrDecl_ = true;
    if (base::IsBlank(Char())) ParseWhitespace();
  }
  void AddToken(Token token, size_t length) { AddToken(token, length, Rest().substr(0, length)); }
  void AddKeyword(Keyword keyword) { AddToken(KeywordToken(keyword), KeywordText(keyword).size()); }
  void AddSymbol(Token pattern, size_t length) {
    AddToken(unit_.symbols.AddSymbol(Rest().substr(0, length), pattern, unit_.funcNumber), length);
  }

  // A line that begins with a digit has a line number of three characters, which means nothing to the compiler.
  void ParseMargin() {
    if (base::IsDigit(Char())) {
      charPos_ = std::min(kLinePrefixLength, source_.size());
      if (const int32_t number = kvr::TextToInteger<int32_t>(source_.substr(0, charPos_)).value_or(0)) {
        const std::string digits = Text("000", number);
        line_.text = digits.substr(digits.size() - kLinePrefixLength);
      }
    } else if (!base::IsBlank(Char())) {
      while (Char() > '\0' && Char() <= '\r') ++charPos_;
    }
  }

  void ParseWhitespace() {
    const char blank = Char();
    const size_t run = std::min(Rest().find_first_not_of(blank), Rest().size());
    line_.text.append(std::min(run, blank == ' ' ? kMostSpaces : kMostTabs), blank);
    charPos_ += run;
  }

  void ParseNumber() {
    const NumberLiteral number = ScanNumberLiteral(Rest());
    AddSymbol(Token(TokenKind::Literal, number.type), number.length);
  }

  void ParseChar() {
    if (Char() == '"') return ParseString();
    if (Char() == '\'') return ParseApostrophe();
    if (Char(1) > ' ' && !IsIdentifierChar(Char(1))) {
      for (const Keyword mark : kLongMarks) {
        if (Rest().starts_with(KeywordText(mark))) return AddKeyword(mark);
      }
      if (Rest().starts_with("><")) return AddToken(KeywordToken(Keyword::Unequal), 2, "<>");
      // The second of two dots never begins a number or a component.
      if (Rest().starts_with("..")) AddKeyword(Keyword::Dot);
    }
    AddToken(CharTokens()[Char()], 1);
  }

  // Escapes stay as they are written. A literal that the line ends in is closed.
  void ParseString() {
    const std::string_view rest = Rest();
    size_t end = 1;
    while (end < rest.size() && rest[end] != '"') end += rest[end] == '\\' ? 2 : 1;
    const std::string literal = Text(rest.substr(0, end), '"');
    const Token pattern(TokenKind::Literal, Type::String, Scope::External);
    const Token token = end == 1 ? SymbolTable::kEmptyString : unit_.symbols.AddSymbol(literal, pattern, 0);
    AddToken(token, std::min(end + 1, rest.size()), literal);
  }

  // 'x', '\x', or a comment
  void ParseApostrophe() {
    if (const size_t length = CharLiteralLength(Rest()); length != 0 && TokenCount() != 0) {
      return AddSymbol(Token(TokenKind::CharLiteral, Type::UByte, Scope::Shared), length);
    }
    line_.text += RTrim(Rest());
    charPos_ = source_.size();
  }

  // [$ | $$ | # | ## | .] identifier-characters
  std::string_view ScanIdentifier() const {
    size_t length = 0;
    if (Char() == '.') length = 1;
    if (Char() == '$' || Char() == '#') length = Char(1) == Char() ? 2 : 1;
    while (IsIdentifierChar(Char(length))) ++length;
    return Rest().substr(0, length);
  }

  void ParseSymbol() {
    const std::string_view word = ScanIdentifier();
    if (word == "#" || word == "##") return AddKeyword(Keyword::Hash);
    if (ParseReservedWord(word) || ParseLabel(word)) return;

    if (TokenCount() == 1 && LastToken().IsAnyOf(Keyword::Type, Keyword::Union, Keyword::Packed) &&
        base::IsLetter(word.front()) && base::IsLetterOrDigit(word.back())) {
      AddToken(unit_.types.Add(word), word.size());
    } else if (word.front() == '.') {
      AddSymbol(Token(NextNonBlank(word.size()) == '[' ? TokenKind::ArrayComponent : TokenKind::Component),
                word.size());
    } else if (word.front() == '$') {
      ParseConstant(word);
    } else {
      ParseName(word);
    }
  }

  // A keyword, or the name of a composite type. A "$" after the word counts as a part of it.
  bool ParseReservedWord(std::string_view word) {
    const std::string_view spelling = Rest().substr(0, word.size() + (Char(word.size()) == '$'));
    Token token = LookupKeyword(spelling);
    if (!token && !IsSuffixChar(Char(word.size()))) token = unit_.types.Find(word);
    if (!token) return false;
    AddToken(token, spelling.size());
    if (token == Keyword::Asm && !Rest().empty()) AddToken(Token(TokenKind::RawText), Rest().size());
    return true;
  }

  // name: in the first column | GOTO name | GOSUB name | SUB name | GOADDRESS (name | SUBADDRESS (name
  bool ParseLabel(std::string_view word) {
    const bool definition = charPos_ == 0 && Char(word.size()) == ':';
    const Token before = LastToken();
    const Token intrinsic = before == Keyword::OpenParen ? LastToken(1) : Token();
    const bool isGoto = definition || before == Keyword::Goto || intrinsic == Keyword::GoAddress;
    if (!isGoto && !before.IsAnyOf(Keyword::Gosub, Keyword::Sub) && intrinsic != Keyword::SubAddress) return false;
    AddToken(unit_.labels.AddLabel(word, isGoto ? Type::GoAddr : Type::SubAddr, unit_.funcNumber),
             word.size() + definition);
    return true;
  }

  // $name[$] | $$name[$]
  void ParseConstant(std::string_view word) {
    const bool shared = word.starts_with("$$");
    const TokenKind kind = shared ? TokenKind::SharedConstant : TokenKind::LocalConstant;
    if (Char(word.size()) == '$') {
      AddSymbol(Token(kind, Type::String, shared ? Scope::External : Scope::Shared), word.size() + 1);
    } else if (word == "$" || word == "$$") {
      AddKeyword(Keyword::Dollar);
    } else {
      AddSymbol(Token(kind), word.size());
    }
  }

  // [# | ##] name [suffix], as a function before "(", an array before "[", and else a variable
  void ParseName(std::string_view word) {
    const Scope scope = word.starts_with("##") ? Scope::External : word.starts_with('#') ? Scope::Shared : Scope::Auto;
    const BuiltInType& suffix = SuffixAt(word.size());
    const size_t length = word.size() + suffix.suffix.size();
    const std::string name = Text(word, suffix.type == Type::Single ? kSingleSuffix : suffix.suffix);

    const char next = NextNonBlank(length);
    if (next == '(' && scope == Scope::Auto && LastToken() != Keyword::At && !funcaddrDecl_ && !FollowsFuncAddr()) {
      return AddFunction(name, suffix.type, length);
    }
    TokenKind kind = next == '[' ? TokenKind::Array : TokenKind::Variable;
    // In the prolog, a plain name outside a variable declaration is a parameter's or a share group's.
    if (!unit_.funcHeaderFlag && scope == Scope::Auto && !DeclaresVariables()) {
      kind = next == '[' ? TokenKind::ArrayComponent : TokenKind::Component;
    }
    AddToken(unit_.symbols.AddSymbol(name, Token(kind, suffix.type, scope), unit_.funcNumber), length);
  }

  // The type of the longest suffix that stands there, or Type::None with its empty one.
  const BuiltInType& SuffixAt(size_t ahead) const {
    const BuiltInType* longest = &kBuiltInTypes[0];
    if (!IsSuffixChar(Char(ahead))) return *longest;
    for (const BuiltInType& type : kBuiltInTypes) {
      if (type.suffix.size() > longest->suffix.size() && Rest().substr(ahead).starts_with(type.suffix)) longest = &type;
    }
    return *longest;
  }

  void AddFunction(std::string_view name, Type suffixType, size_t length) {
    const Token function = unit_.functions.Add(name, suffixType);
    // The names that follow a definition's are that function's own.
    if (IsFunctionKeyword(TokenAt(0)) && !functionNamed_) {
      functionNamed_ = unit_.funcHeaderFlag = true;
      unit_.funcNumber = function.index();
    }
    AddToken(function, length);
  }

  // FUNCADDR [FUNCTION | SFUNCTION | CFUNCTION] [type] in a parameter list: the name that follows is a function
  // pointer's, with its prototype after it.
  // FUNCADDR is a type keyword itself, and a function declared to return one is no parameter.
  bool FollowsFuncAddr() const {
    size_t back = 0;
    if (LastToken(back) != Keyword::FuncAddr) {
      if (IsTypeKeyword(LastToken(back)) || LastToken(back).kind() == TokenKind::TypeName) ++back;
      if (IsFunctionKeyword(LastToken(back))) ++back;
    }
    return LastToken(back) == Keyword::FuncAddr && LastToken(back + 1).IsAnyOf(Keyword::OpenParen, Keyword::Comma);
  }

  bool DeclaresVariables() const {
    const Token first = TokenAt(0);
    return IsTypeKeyword(first) || first.IsAnyOf(TokenKind::TypeName, Keyword::Shared) ||
           (first == Keyword::External && !IsFunctionKeyword(TokenAt(1)));
  }

  Unit& unit_;
  const std::string_view source_;
  size_t charPos_ = 0;
  Line line_;
  bool funcaddrDecl_ = false;  // the line declares a FUNCADDR, whose name is no function's though "(" follows
  bool functionNamed_ = false;
};

}  // namespace

size_t CharLiteralLength(std::string_view text) {
  const size_t length = text.starts_with("'\\") ? 4 : 3;
  return text.size() >= length && text[length - 1] == '\'' ? length : 0;
}

Line ParseLine(Unit& unit, std::string_view text) {
  Line line = Tokenizer(unit, text).Run();
  if (!line.lexemes.empty() && line.lexemes[0].token.IsAnyOf(Keyword::Import, Keyword::Library)) {
    // "" is the empty string's constant, not a literal, and names no library either.
    const auto literal = std::ranges::find_if(line.lexemes, [](const Lexeme& lexeme) {
      return (lexeme.token.kind() == TokenKind::Literal && lexeme.token.type() == Type::String) ||
             lexeme.token == SymbolTable::kEmptyString;
    });
    if (literal != line.lexemes.end()) KrtParseLibrary(unit, unit.symbols[literal->token].name);
  }
  return line;
}

ForeignLines::ForeignLines(Unit& unit)
    : unit_(unit),
      tokens_(unit.tokens),
      origin_(unit.origin),
      currentLine_(std::exchange(unit.currentLine, 0)),
      funcNumber_(std::exchange(unit.funcNumber, 0)),
      funcHeaderFlag_(std::exchange(unit.funcHeaderFlag, false)) {}

ForeignLines::~ForeignLines() {
  unit_.tokens = tokens_;
  unit_.origin = origin_;
  unit_.currentLine = currentLine_;
  unit_.funcNumber = funcNumber_;
  unit_.funcHeaderFlag = funcHeaderFlag_;
}

void ForeignLines::Start(std::string_view text, Origin origin) {
  line_ = ParseLine(unit_, text);
  unit_.tokens.Start(line_);
  unit_.origin = origin;
}

}  // namespace kova
