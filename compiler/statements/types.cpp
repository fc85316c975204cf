// TYPE and PACKED blocks, which lay out a composite type member by member, and TYPE name = type, which names an
// existing type anew. Files written by WRITE hold these layouts, so they must not change.

#include <algorithm>
#include <limits>

#include "compiler/emit/storage.h"
#include "compiler/expressions/literals.h"
#include "compiler/statements/statement.h"

namespace kova {
namespace {

constexpr int64_t kLargestType = std::numeric_limits<int32_t>::max();

int RoundUp(int value, int alignment) { return (value + alignment - 1) / alignment * alignment; }

// An integer literal or a named constant, as a count of bytes or elements.
int64_t CountValue(Compilation& c, Token token, Error otherwise, std::string_view probe) {
  if (!token.IsAnyOf(TokenKind::Literal, TokenKind::LocalConstant, TokenKind::SharedConstant) ||
      c.TokenType(token) == Type::String) {
    c.Fail(otherwise, probe);
  }
  AllocateStorage(c, token);
  return LiteralInteger(c.symbols[token].r_addr, c.TokenType(token));
}

void CloseUnion(OpenType& open) {
  const OpenType::UnionStart start = *open.openUnion;
  open.openUnion.reset();
  if (start.member == open.members.size()) return;
  int offset = 0, size = 0;
  for (size_t i = start.member; i < open.members.size(); ++i) {
    offset = std::max(offset, open.members[i].offset);
    size = std::max(size, open.members[i].size);
  }
  for (size_t i = start.member; i < open.members.size(); ++i) open.members[i].offset = offset;
  open.size = offset + size;
}

void CloseType(Compilation& c) {
  OpenType& open = *c.openType;
  int alignment = open.alignment;
  if (!open.packed) {
    alignment = alignment <= 4 ? 4 : 8;
    open.size = RoundUp(open.size, alignment);
  }
  TypeEntry& entry = c.types[open.type];
  entry.members = std::move(open.members);
  entry.alignment = alignment;
  entry.size = open.size;
  c.openType.reset();
}

// Places a member at the end of the members so far, or at the start of the open union.
void PlaceMember(Compilation& c, OpenType& open, Member member, int alignment) {
  open.alignment = std::max(open.alignment, alignment);
  const int start = open.openUnion ? open.openUnion->offset : open.size;
  const int offset = RoundUp(start, alignment);
  if (static_cast<int64_t>(offset) + member.size > kLargestType) c.Fail(Error::Overflow);
  const int end = offset + member.size;
  open.size = open.openUnion ? std::max(open.size, end) : end;
  member.offset = offset;
  open.members.push_back(member);
}

void CheckMemberName(Compilation& c, const OpenType& open, Token token) {
  if (!token.IsComponent()) c.Fail(Error::Component);
  if (!c.symbols[token].name.starts_with('.')) c.Fail(Error::Syntax);
  if (std::ranges::any_of(open.members, [&](const Member& m) { return m.token.index() == token.index(); })) {
    c.Fail(Error::DuplicateDefinition);
  }
}

// FUNCADDR signature: a pointer to a function, aligned to 4 even in a PACKED type.
Token CompileFunctionMember(Compilation& c, OpenType& open) {
  const TypeSpec spec = ParseTypeSpec(c);
  CheckMemberName(c, open, spec.name);
  const bool isArray = spec.name.kind() == TokenKind::ArrayComponent;
  if (isArray && spec.elements == 0) c.Fail(Error::NeedSubscript);
  Member member{.token = spec.name, .type = Type::FuncAddr, .size = isArray ? 4 * spec.elements : 4};
  member.upperBound = isArray ? spec.elements - 1 : 0;
  member.signature = c.symbols.Keep(spec.signature);
  PlaceMember(c, open, member, 4);
  return kEndOfLine;
}

// [STRING "*" length] type name ["[" bound "]"]
Token CompileMember(Compilation& c, Token first) {
  OpenType& open = *c.openType;
  Token token = first;
  int stringLength = 0;
  if (token == Keyword::String) {
    if (c.tokens.NextToken() != Keyword::Star) c.Fail(Error::Syntax);
    const Token length = c.tokens.NextToken();
    if (!length.IsAnyOf(TokenKind::Literal, TokenKind::LocalConstant, TokenKind::SharedConstant)) {
      c.Fail(Error::Syntax);
    }
    const int64_t bytes = CountValue(c, length, Error::Syntax, "");
    if (bytes == 0) c.Fail(Error::Component, "ccc0");
    if (bytes < 0 || bytes > kLargestType) c.Fail(Error::Overflow);
    stringLength = static_cast<int>(bytes);
  }
  const Type type = c.tokens.TypeKeywordType(token);
  if (type == Type::None || type == Type::Etc) c.Fail(Error::Syntax);
  if (type == Type::FuncAddr) {
    c.tokens.StepBack();
    return CompileFunctionMember(c, open);
  }
  // A STRING member is a fixed field wherever it is used, so it must say how long it is.
  if (type == Type::String && stringLength == 0) c.Fail(Error::Syntax);

  CheckMemberName(c, open, token);

  const int alignment = open.packed || stringLength != 0 ? 1 : c.types[type].alignment;
  int64_t size = stringLength != 0 ? stringLength : c.SizeOf(type);
  int upperBound = 0;
  if (token.kind() == TokenKind::ArrayComponent) {
    c.tokens.Expect(Keyword::OpenBracket);
    const int64_t bound = CountValue(c, c.tokens.NextToken(), Error::Component, "ccc2");
    if (bound < 0 || (bound + 1) * size > kLargestType) c.Fail(Error::Overflow);
    c.tokens.Expect(Keyword::CloseBracket);
    upperBound = static_cast<int>(bound);
    size *= bound + 1;
  }
  if (size == 0 || alignment == 0) c.Fail(Error::Compiler);
  PlaceMember(c, open,
              {.token = token,
               .type = type,
               .size = static_cast<int>(size),
               .stringLength = stringLength,
               .upperBound = upperBound},
              alignment);
  return kEndOfLine;
}

}  // namespace

// (TYPE | PACKED) name ["=" type]
Token CompileType(Compilation& c, Token first) {
  if (c.openType) {
    c.openType.reset();
    c.Fail(Error::Compiler, "typeNumber0");
  }
  const Token name = c.tokens.NextToken();
  if (name.kind() != TokenKind::TypeName) c.Fail(Error::Syntax);
  const Type type = TypeTable::TypeOf(name);
  if (type < Type::FirstUser) c.Fail(Error::Compiler, "typeNumber1");
  TypeEntry& entry = c.types[type];
  if (entry.baseType != Type::None) c.Fail(Error::DuplicateType);
  entry.baseType = type;
  c.header.closed = true;

  if (c.tokens.Accept(Keyword::Equal)) {
    Token other = c.tokens.NextToken();
    const Type aliased = c.tokens.TypeKeywordType(other);
    if (aliased == Type::None || aliased == Type::Etc) c.Fail(Error::Syntax);
    entry.baseType = aliased;
    entry.alignment = c.types[aliased].alignment;
    entry.size = c.SizeOf(aliased);
    return kEndOfLine;
  }
  c.openType = OpenType{.type = type, .packed = first == Keyword::Packed, .members = {}};
  return kEndOfLine;
}

// A line of an open TYPE block: a member, UNION, END UNION or END TYPE.
Token CompileTypeMember(Compilation& c, Token first) {
  OpenType& open = *c.openType;
  if (first == Keyword::Union) {
    if (open.openUnion) c.FailNesting();
    open.openUnion = OpenType::UnionStart{open.members.size(), open.size};
    return kEndOfLine;
  }
  if (first == Keyword::End) {
    if (open.members.empty()) c.Fail(Error::Syntax);
    const Token word = c.tokens.NextToken();
    if (open.openUnion) {
      if (word != Keyword::Union) c.Fail(Error::Syntax);
      CloseUnion(open);
      return kEndOfLine;
    }
    CloseType(c);
    return kEndOfLine;
  }
  return CompileMember(c, first);
}

}  // namespace kova
