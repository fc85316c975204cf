// The four tables of names: symbols, functions, types and source labels. A token holds its entry's index.
// Entries are never removed or moved, so a reference to one stays good. A full table is Error::Overflow.

#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "compiler/frontend/token.h"

namespace kova {

enum class FunctionKind : uint8_t { Function = 1, SFunction, CFunction };

struct Signature;

struct Parameter {
  Type type;  // Type::Any takes any; a last Type::Etc stands for further arguments
  bool isArray;
  const Signature* prototype = nullptr;  // of a FUNCADDR parameter declared with one; see SymbolTable::Keep
};

struct Signature {
  FunctionKind kind = FunctionKind::Function;
  Type result = Type::KLong;
  std::vector<Parameter> parameters;
};

// How a numeric literal or constant, or the empty string, can be written as an immediate.
enum class ValueClass : uint8_t {
  None,           // a variable, or a string that lies in constant data
  Small,          // 0 to 65535
  SmallNegative,  // -65535 to -1
  Large,          // any other number
};

struct Symbol {
  std::string name;  // with its prefix and suffix, "!" as ".sgl"; a literal's source text
  Token token;       // what the token stream gives for the symbol; declarations change its scope and type
  Type type = Type::None;
  ValueClass valueClass = ValueClass::None;
  bool inFrame = false;  // it lies at ebp + offset, and not at the label m_addr
  int offset = 0;        // in the frame or in the data area
  std::string r_addr;    // the value text of a literal or constant
  std::string m_addr;    // "ebp-40", a data label, a string's "addr LABEL", or a mere mark; empty before allocation
  const Signature* signature = nullptr;  // of a FUNCADDR variable or array; see SymbolTable::Keep

  bool IsAllocated() const { return !m_addr.empty(); }
};

class SymbolTable {
 public:
  // The entries before these stand for registers. Nothing refers to them, but ALL ALL lists them.
  static constexpr Token kEmptyString{TokenKind::SharedConstant, Type::String, Scope::Shared, 36};
  static constexpr Token kTrue{TokenKind::SharedConstant, Type::KLong, Scope::Shared, 37};
  static constexpr Token kFalse{TokenKind::SharedConstant, Type::KLong, Scope::Shared, 38};
  static constexpr Token kRealPart{TokenKind::Component, Type::None, Scope::Auto, 39};
  static constexpr Token kImaginaryPart{TokenKind::Component, Type::None, Scope::Auto, 40};

  SymbolTable();

  // The token of the function's symbol of this name and of the pattern's kind, entered with the pattern's type and
  // scope if it is new. Components, literals and "$$" constants belong to function 0 whatever is passed.
  Token AddSymbol(std::string_view name, Token pattern, int function);

  Symbol& operator[](Token token) { return symbols_[token.index()]; }
  const Symbol& operator[](Token token) const { return symbols_[token.index()]; }
  const std::deque<Symbol>& all() const { return symbols_; }
  // In the order in which they were entered. Adding a symbol ends the life of the list.
  const std::vector<const Symbol*>& OfFunction(int function);

  const Signature* Keep(Signature signature) { return &signatures_.emplace_back(std::move(signature)); }

 private:
  // Every name of every line is looked up here, so the index is open: a slot holds the hash, which settles most
  // comparisons without a visit to the symbol, and a miss costs no walk along a chain of nodes.
  struct Slot {
    uint64_t hash = 0;
    const Symbol* symbol = nullptr;  // none in a free slot
    int function = 0;
    TokenKind kind{};
  };
  // The slot that holds the symbol, or the free slot where it belongs.
  Slot& SlotOf(uint64_t hash, std::string_view name, int function, TokenKind kind);
  void Grow();

  std::deque<Symbol> symbols_;
  std::vector<Slot> slots_;  // a power of two of them, never more than half used
  size_t used_ = 0;
  std::vector<std::vector<const Symbol*>> byFunction_;
  std::deque<Signature> signatures_;
};

enum class Linkage : uint8_t { External, Internal, Declare };

struct Function {
  std::string name;
  Token token;
  // A declaration fills these five.
  bool declared = false;
  Linkage linkage = Linkage::External;
  Signature signature;
  int argumentBytes = 0;
  std::string funcLabel;  // the assembly name

  bool defined = false;
  Type defaultType = Type::KLong;  // of its names that have no other
};

// Function 0 is the program level and has no name. Function 1 is the entry function.
class FunctionTable {
 public:
  static constexpr int kEntryFunction = 1;

  FunctionTable() : functions_(1) {}

  Token Add(std::string_view name, Type suffixType);

  Function& operator[](int number) { return functions_[number]; }
  const Function& operator[](int number) const { return functions_[number]; }
  Function& operator[](Token token) { return functions_[token.index()]; }
  const Function& operator[](Token token) const { return functions_[token.index()]; }
  int size() const { return static_cast<int>(functions_.size()); }

 private:
  std::deque<Function> functions_;
  std::unordered_map<std::string_view, Token> byName_;
};

struct Member {
  Token token;  // a component or an array component
  Type type;
  int offset = 0;
  int size = 0;          // of all its elements together
  int stringLength = 0;  // the n of STRING * n
  int upperBound = 0;
  const Signature* signature = nullptr;  // of a FUNCADDR member
};

struct TypeEntry {
  std::string name;
  int size = 4;
  int alignment = 0;
  Type baseType = Type::None;  // the type itself once it is defined, or the type that it is another name for
  std::vector<Member> members;

  const Member* FindMember(Token component) const;
};

class TypeTable {
 public:
  TypeTable();

  // Always a new type, though Find goes on giving the first of its name.
  Token Add(std::string_view name);
  // The name token of a composite type, or no token.
  Token Find(std::string_view name) const;

  static Token TokenOf(Type type) { return Token(TokenKind::TypeName, Type::None, Scope::Auto, Number(type)); }
  static Type TypeOf(Token name) { return static_cast<Type>(name.index()); }

  TypeEntry& operator[](Type type) { return types_[Number(type)]; }
  const TypeEntry& operator[](Type type) const { return types_[Number(type)]; }

 private:
  void Index(std::string_view name, Token token);

  std::deque<TypeEntry> types_;
  std::unordered_map<std::string_view, Token> byName_;
  // Bit n stands for names of length n, the last bit for all longer ones. The tokenizer asks about every word
  // that is no keyword, and most are not as long as any type's name.
  uint64_t lengths_ = 0;
};

// A target of GOTO, whose token has Type::GoAddr, or of GOSUB, with Type::SubAddr.
struct SourceLabel {
  std::string name;       // as written
  std::string labelName;  // in the listing: "%g%" or "%s%", the name, "%" and the function's number
  Token token;
  bool defined = false;
};

class LabelTable {
 public:
  Token AddLabel(std::string_view name, Type type, int function);

  SourceLabel& operator[](Token token) { return labels_[token.index()]; }
  const SourceLabel& operator[](Token token) const { return labels_[token.index()]; }
  const std::deque<SourceLabel>& all() const { return labels_; }

 private:
  std::deque<SourceLabel> labels_;
  std::unordered_map<std::string_view, Token> byName_;
};

struct Tables {
  SymbolTable symbols;
  FunctionTable functions;
  TypeTable types;
  LabelTable labels;
};

}  // namespace kova
