/*
 * Turns script text into a sorted list of resources by walking a token list once. CompileScript
 * lexes the text, lets Parser::Script read it statement by statement, and turns a thrown Stop into
 * a fault. The parsing methods share the position `at`, the defines and the current language, so
 * the order in which they read tokens decides which values apply. Strings gather in stringBlocks
 * until the script ends, while other statements append their resources at once. References to
 * tokens stay valid throughout, because the token vector does not change during parsing.
 */
#include "buildtools/resources/script.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

#include "base/ascii.h"
#include "buildtools/resources/layouts.h"
#include "buildtools/resources/lexer.h"

namespace resources {
namespace {

// Where the script goes wrong. Thrown inside this file only; CompileScript hands it on as a value.
struct Stop {
  CompileFault fault;
};

// `isLong` decides whether DataBlock and Value write a double word or a word; the arithmetic is
// 32-bit either way.
struct Number {
  uint32_t value;
  bool isLong;
};

// The `clear` bits are taken off before the `set` bits are put on.
struct MemoryOption {
  std::string_view name;
  uint16_t set, clear;
};
constexpr MemoryOption kMemoryOptions[] = {
    {"MOVEABLE", flags::kMoveable, 0},
    {"FIXED", 0, flags::kMoveable | flags::kDiscardable},
    {"PURE", flags::kPure, 0},
    {"IMPURE", 0, flags::kPure},
    {"PRELOAD", flags::kPreload, 0},
    {"LOADONCALL", 0, flags::kPreload},
    {"DISCARDABLE", flags::kDiscardable, 0},
};

// Resource types that a script may name but that we cannot compile: naming them gives a plainer message.
constexpr std::string_view kOtherTypes[] = {"ACCELERATORS", "CURSOR",      "DIALOG",  "DIALOGEX",  "DLGINCLUDE",
                                            "FONT",         "HTML",        "MENU",    "MENUEX",    "MESSAGETABLE",
                                            "TOOLBAR",      "TEXTINCLUDE", "DLGINIT", "ANICURSOR", "ANIICON"};

// The system ignores memory flags; these defaults are the ones that .res files commonly carry.
constexpr uint16_t kDataFlags = flags::kMoveable | flags::kPure | flags::kDiscardable;

// US English, unless the script says otherwise.
constexpr uint16_t kDefaultLanguage = 0x0409;

// Version information holds three levels of blocks; far deeper ones would exhaust the stack that parses them.
constexpr int kMaxVersionBlockDepth = 16;
// Terms nest by recursion too; no honest expression comes near this.
constexpr int kMaxTermDepth = 256;
// Lengths in string tables and version information are 16-bit words.
constexpr size_t kMaxWordLength = 0xFFFF;

// One string resource holds 16 neighbouring numbers in one language. An empty optional is a number
// that the script has not given, which differs from a given but empty text.
struct StringBlock {
  uint16_t language;
  uint16_t block;
  uint16_t memoryFlags;
  std::array<std::optional<std::u16string>, 16> strings;
};

struct Parser {
  std::vector<Token> tokens;
  // Held by reference, so the reader must outlive the parser.
  const FileReader& readFile;
  size_t at = 0;
  // Names are looked up in their exact spelling, whereas keywords are compared without regard to
  // case.
  std::map<std::string, uint32_t, std::less<>> defines;
  uint16_t language = kDefaultLanguage;
  // Runs on across all ICON statements, so that images of different groups get different numbers.
  // After 65535 it wraps to 0, which Icon takes to mean that none are left.
  uint16_t nextIconId = 1;
  int termDepth = 0;
  std::vector<Resource> resources;
  std::vector<StringBlock> stringBlocks;

  // A fault abandons the whole parse, so callers need not restore state such as `at` or
  // `termDepth`.
  [[noreturn]] void FailAt(const Token& token, std::string text) const {
    throw Stop{{token.line, token.column, std::move(text)}};
  }

  // #define NAME value, wherever it stands.
  void TakeDefine() {
    const Token& define = tokens[at++];
    if (tokens[at].kind == TokenKind::DefineEnd)
      FailAt(define, base::Concat("#define ", define.text, " needs a number"));
    const Number value = Expression(true);
    if (tokens[at].kind != TokenKind::DefineEnd) FailAt(tokens[at], "only a number may be defined");
    ++at;
    // Entered only after the value is worked out, so a value can use earlier defines and even the
    // name's own former value: with A at 1, "#define A A + 1" makes it 2.
    defines[define.text] = value.value;
  }

  // Works through the #define lines at the current position first, so a define takes effect when
  // the parser reaches it, even in the middle of a statement. The token returned is not consumed,
  // and calling again gives the same one.
  const Token& Peek() {
    while (tokens[at].kind == TokenKind::Define) TakeDefine();
    return tokens[at];
  }
  const Token& Next() {
    const Token& token = Peek();
    // End is not stepped over, so reading on at the end of the script gives End again and does not
    // leave the vector.
    if (token.kind != TokenKind::End) ++at;
    return token;
  }
  bool IsWord(const Token& token, std::string_view word) const {
    return token.kind == TokenKind::Name && base::EqualsIgnoringCase(token.text, word);
  }
  bool IsMark(const Token& token, char mark) const {
    return token.kind == TokenKind::Mark && token.text.size() == 1 && token.text[0] == mark;
  }
  bool TakeMark(char mark) {
    if (!IsMark(Peek(), mark)) return false;
    Next();
    return true;
  }
  bool IsBegin(const Token& token) const { return IsWord(token, "BEGIN") || IsMark(token, '{'); }
  bool IsEnd(const Token& token) const { return IsWord(token, "END") || IsMark(token, '}'); }
  void ExpectBegin() {
    if (!IsBegin(Peek())) FailAt(Peek(), "BEGIN or { is missing here");
    Next();
  }

  // In a #define the tokens come without Peek's handling of defines.
  const Token& Current(bool raw) { return raw ? tokens[at] : Peek(); }

  // Tells a number from a word before anything is consumed. A name counts only once it is defined,
  // so the same word can be a resource name above its #define and a number below it.
  bool StartsExpression(const Token& token) const {
    return token.kind == TokenKind::Number || IsMark(token, '(') || IsMark(token, '-') || IsMark(token, '~') ||
           (token.kind == TokenKind::Name && defines.contains(token.text));
  }

  // Every "(", "-" and "~" leads back here, so `termDepth` counts the levels that are open:
  // "((1))" reaches 3.
  Number Term(bool raw) {
    if (termDepth == kMaxTermDepth)
      FailAt(Current(raw), base::Concat("this expression nests more than ", std::to_string(kMaxTermDepth), " deep"));
    ++termDepth;
    const Number term = NestedTerm(raw);
    --termDepth;
    return term;
  }

  // term = number | defined-name | ( expression ) | - term | ~ term
  Number NestedTerm(bool raw) {
    const Token& token = Current(raw);
    // The branches below that recurse need the position to be past this token already.
    ++at;
    if (token.kind == TokenKind::Number) return {token.value, token.isLong};
    if (token.kind == TokenKind::Name) {
      const auto found = defines.find(token.text);
      if (found == defines.end()) FailAt(token, base::Concat(token.text, " is not defined"));
      // Only the value was stored, so a defined name is not long by itself, whatever its #define
      // held; X + 0L makes it long.
      return {found->second, false};
    }
    if (IsMark(token, '-')) {
      const Number inner = Term(raw);
      // Unsigned arithmetic wraps, so -1 is 0xFFFFFFFF. The sign covers one term only: -1 + 3 is
      // 2.
      return {0u - inner.value, inner.isLong};
    }
    if (IsMark(token, '~')) {
      const Number inner = Term(raw);
      return {~inner.value, inner.isLong};
    }
    if (IsMark(token, '(')) {
      const Number inner = Expression(raw);
      if (!IsMark(Current(raw), ')')) FailAt(Current(raw), ") is missing here");
      ++at;
      return inner;
    }
    --at;
    FailAt(token, "a number is missing here");
  }

  // expression = term { (| & + -) term }, from left to right
  Number Expression(bool raw = false) {
    // The four operators rank alike, so 1 | 1 + 1 is (1 | 1) + 1 = 2, where C would give 3.
    Number result = Term(raw);
    while (true) {
      const Token& token = Current(raw);
      // Any other token ends the expression and is left for the caller, be it a comma, a bracket
      // or another number.
      if (token.kind != TokenKind::Mark || std::string_view("|&+-").find(token.text[0]) == std::string_view::npos)
        return result;
      ++at;
      const Number right = Term(raw);
      switch (token.text[0]) {
        case '|':
          result.value |= right.value;
          break;
        case '&':
          result.value &= right.value;
          break;
        case '+':
          result.value += right.value;
          break;
        default:
          result.value -= right.value;
          break;
      }
      result.isLong = result.isLong || right.isLong;
    }
  }

  uint16_t Word(std::string_view what) {
    const Token& token = Peek();
    const uint32_t value = Expression().value;
    // The range applies to the finished result, so 65536 - 1 is accepted, while -1 is refused
    // because it has become 0xFFFFFFFF.
    if (value > 0xFFFF) FailAt(token, base::Concat(what, " must lie between 0 and 65535"));
    return static_cast<uint16_t>(value);
  }

  ResourceId Name() {
    const Token& token = Peek();
    if (StartsExpression(token)) return {Word("a resource number"), ""};
    if (token.kind != TokenKind::Name) FailAt(token, "a resource name or number is missing here");
    Next();
    // The text that is not empty is what marks this id as a name; the 0 is not read as a number.
    return {0, base::ToUpper(token.text)};
  }

  // Goes over the table until a whole pass takes nothing, so options may come in any order, and a
  // later word overrides an earlier one: from 0x1030, FIXED gives 0x0020, and MOVEABLE after it
  // 0x0030.
  uint16_t MemoryOptions(uint16_t memoryFlags) {
    for (bool found = true; found;) {
      found = false;
      for (const MemoryOption& option : kMemoryOptions)
        if (IsWord(Peek(), option.name)) {
          memoryFlags = static_cast<uint16_t>((memoryFlags & ~option.clear) | option.set);
          Next();
          found = true;
        }
    }
    return memoryFlags;
  }

  // "file" or a file name without quotes.
  std::string FileContents() {
    const Token& token = Next();
    if (token.kind != TokenKind::String && token.kind != TokenKind::Name) FailAt(token, "a file name is missing here");
    std::optional<std::string> bytes = readFile(token.text);
    if (!bytes) {
      // A fault's text must hold no colon, and a name with a drive letter would bring one in, so
      // such a name is left out of the message.
      const bool showable = !base::Contains(token.text, ":");
      FailAt(token, showable ? base::Concat("cannot read the file ", token.text) : "cannot read this file");
    }
    return std::move(*bytes);
  }

  // BEGIN { number | "bytes" | L"text" } [,] ... END
  std::string DataBlock() {
    ExpectBegin();
    std::string data;
    while (!IsEnd(Peek())) {
      const Token& token = Peek();
      if (token.kind == TokenKind::End) FailAt(token, "END or } is missing");
      if (token.kind == TokenKind::String) {
        data += Next().text;
      } else if (token.kind == TokenKind::WideString) {
        PutWide(data, Widen(Next().text));
      } else {
        // Commas are optional, but Expression takes a following sign as an operator: { 1, -2 } is
        // two numbers, { 1 -2 } is the single number 1 - 2.
        const Number number = Expression();
        if (number.isLong)
          PutDword(data, number.value);
        else
          PutWord(data, number.value);
      }
      TakeMark(',');
    }
    Next();
    return data;
  }

  // Stamps the resource with the language in force now, so it must be called while the statement
  // is being read.
  void Add(ResourceId typeId, ResourceId name, uint16_t memoryFlags, std::string data) {
    resources.push_back({std::move(typeId), std::move(name), memoryFlags, language, std::move(data)});
  }

  // One file becomes several resources: each image under a number of its own, then a group under
  // the script's name that lists those numbers in the same order.
  void Icon(const Token& where, ResourceId name) {
    const uint16_t memoryFlags = MemoryOptions(flags::kMoveable | flags::kDiscardable);
    // Kept before FileContents moves on, so that the fault can point at the file name.
    const Token& file = Peek();
    const std::optional<IconFile> icon = ReadIconFile(FileContents());
    if (!icon) FailAt(file, "this is no icon file");
    std::string group;
    // The group opens with a reserved zero, the type 1 for icons, and the count of images.
    PutWord(group, 0);
    PutWord(group, 1);
    PutWord(group, static_cast<uint32_t>(icon->images.size()));
    for (const IconFile::Image& image : icon->images) {
      if (nextIconId == 0) FailAt(where, "there are too many icon images");
      group += image.header;
      // The group must name the number that the image itself gets, so the counter is raised only
      // in the Add below.
      PutWord(group, nextIconId);
      Add({type::kIcon, ""}, {nextIconId++, ""}, memoryFlags, image.bytes);
    }
    Add({type::kGroupIcon, ""}, std::move(name), memoryFlags, group);
  }

  void Bitmap(ResourceId name) {
    const uint16_t memoryFlags = MemoryOptions(kDataFlags);
    const Token& file = Peek();
    std::string bytes = FileContents();
    // A bitmap resource is the file without its 14-byte file header. The size is tested first, so
    // that the reads of the signature and the cut at byte 14 stay within the data.
    if (bytes.size() < 14 || bytes[0] != 'B' || bytes[1] != 'M') FailAt(file, "this is no bitmap file");
    Add({type::kBitmap, ""}, std::move(name), memoryFlags, bytes.substr(14));
  }

  void Data(uint16_t typeNumber, ResourceId name) {
    const uint16_t memoryFlags = MemoryOptions(kDataFlags);
    // Only BEGIN or { starts data written in the script; anything else has to be a file name.
    std::string data = IsBegin(Peek()) ? DataBlock() : FileContents();
    Add({typeNumber, ""}, std::move(name), memoryFlags, std::move(data));
  }

  // FILEVERSION 1,0,0,0 and the like, before the blocks.
  std::string FixedVersionInfo() {
    // The layout is VS_FIXEDFILEINFO, which starts with its signature and structure version. The
    // other slots start at zero and stay so unless a statement sets them; no statement sets slots
    // 11 and 12.
    std::array<uint32_t, 13> fixed = {0xFEEF04BD, 0x00010000};
    struct Statement {
      std::string_view name;
      size_t slot;
      bool isVersion;
    };
    static constexpr Statement kStatements[] = {
        {"FILEVERSION", 2, true}, {"PRODUCTVERSION", 4, true}, {"FILEFLAGSMASK", 6, false}, {"FILEFLAGS", 7, false},
        {"FILEOS", 8, false},     {"FILETYPE", 9, false},      {"FILESUBTYPE", 10, false},
    };
    while (!IsBegin(Peek())) {
      const Token& token = Next();
      const Statement* statement = nullptr;
      for (const Statement& each : kStatements)
        if (IsWord(token, each.name)) statement = &each;
      // The end of the script lands here too, which keeps the loop from running on when BEGIN is
      // missing.
      if (!statement) FailAt(token, "a VERSIONINFO statement or BEGIN is missing here");
      if (!statement->isVersion) {
        fixed[statement->slot] = Expression().value;
        continue;
      }
      std::array<uint32_t, 4> parts = {};
      for (size_t i = 0; i < 4; ++i) {
        // Parts left out are zero: "FILEVERSION 1,2" gives 1, 2, 0, 0, stored as 0x00010002 and 0.
        if (i > 0 && !TakeMark(',')) break;
        parts[i] = Word("a version part");
      }
      fixed[statement->slot] = parts[0] << 16 | parts[1];
      fixed[statement->slot + 1] = parts[2] << 16 | parts[3];
    }
    std::string bytes;
    for (const uint32_t value : fixed) PutDword(bytes, value);
    return bytes;
  }

  std::string Key() {
    const Token& token = Next();
    if (token.kind != TokenKind::String) FailAt(token, "a quoted name is missing here");
    return token.text;
  }

  // VALUE "key", "text" ...  or  VALUE "key", number, ...
  VersionNode Value() {
    VersionNode node{.key = Key()};
    bool numbers = false;
    std::string text;
    // A comma leads to another round whatever follows it, so a comma right before } is a fault.
    // Without a comma the value ends at END, VALUE or BLOCK, and other items simply continue it.
    while (TakeMark(',') || (!IsEnd(Peek()) && !IsWord(Peek(), "VALUE") && !IsWord(Peek(), "BLOCK"))) {
      const Token& token = Peek();
      if (token.kind == TokenKind::End) FailAt(token, "END or } is missing");
      if (token.kind == TokenKind::String || token.kind == TokenKind::WideString) {
        if (numbers) FailAt(token, "a value holds either text or numbers");
        node.isText = true;
        text += Next().text;
        continue;
      }
      if (node.isText) FailAt(token, "a value holds either text or numbers");
      numbers = true;
      const Number number = Expression();
      if (number.isLong)
        PutDword(node.value, number.value);
      else
        PutWord(node.value, number.value);
    }
    if (node.isText) {
      // The pieces are joined before a single zero closes them: "a" "b" becomes "ab" and a zero,
      // so the length is 3. Text is counted in UTF-16 units, while the numbers below are counted
      // in bytes.
      const std::u16string wide = Widen(text) + u'\0';
      PutWide(node.value, wide);
      node.valueLength = static_cast<uint16_t>(wide.size());
    } else {
      node.valueLength = static_cast<uint16_t>(node.value.size());
    }
    return node;
  }

  // BEGIN { BLOCK "name" BEGIN ... END | VALUE ... } END
  std::vector<VersionNode> VersionBlock(int depth) {
    ExpectBegin();
    std::vector<VersionNode> nodes;
    while (!IsEnd(Peek())) {
      const Token& token = Next();
      if (IsWord(token, "BLOCK")) {
        // The outermost BEGIN has depth 0, so 16 blocks may stand inside one another and the 17th
        // is refused before it recurses.
        if (depth == kMaxVersionBlockDepth)
          FailAt(token, base::Concat("blocks nest more than ", std::to_string(kMaxVersionBlockDepth), " deep here"));
        VersionNode block{.key = Key(), .isText = true};
        block.children = VersionBlock(depth + 1);
        nodes.push_back(std::move(block));
      } else if (IsWord(token, "VALUE")) {
        nodes.push_back(Value());
      } else {
        FailAt(token, token.kind == TokenKind::End ? "END or } is missing" : "BLOCK, VALUE or END is missing here");
      }
    }
    Next();
    return nodes;
  }

  void VersionInfo(const Token& typeToken, ResourceId name) {
    const uint16_t memoryFlags = MemoryOptions(0);
    // FixedVersionInfo stops in front of BEGIN, and VersionBlock expects to find it there, so the
    // value has to be read before the children.
    VersionNode root{.key = "VS_VERSION_INFO", .value = FixedVersionInfo()};
    root.valueLength = static_cast<uint16_t>(root.value.size());
    root.children = VersionBlock(0);
    std::string data = EncodeVersionNode(root);
    // Every node's length is a word, and the whole is the longest.
    if (data.size() > kMaxWordLength)
      FailAt(typeToken, base::Concat("this version information is ", std::to_string(data.size()),
                                     " bytes long, more than the ", std::to_string(kMaxWordLength), " it may hold"));
    Add({type::kVersion, ""}, std::move(name), memoryFlags, std::move(data));
  }

  // STRINGTABLE [options] BEGIN number [,] "text" ... END
  void StringTable() {
    const uint16_t memoryFlags = MemoryOptions(kDataFlags);
    ExpectBegin();
    while (!IsEnd(Peek())) {
      const Token& idToken = Peek();
      if (idToken.kind == TokenKind::End) FailAt(idToken, "END or } is missing");
      const uint16_t id = Word("a string number");
      TakeMark(',');
      const Token& text = Next();
      if (text.kind != TokenKind::String && text.kind != TokenKind::WideString)
        FailAt(text, "a quoted text is missing here");
      // The reference points into `stringBlocks`, which the next new block may move, so it must
      // not be kept beyond this round.
      StringBlock& block = BlockFor(id, memoryFlags);
      std::optional<std::u16string>& slot = block.strings[id % 16];
      // Blocks are kept apart by language, so a number may be given once in each language, and a
      // repeat is found even when it stands in another table.
      if (slot) FailAt(idToken, base::Concat("string ", std::to_string(id), " is given twice"));
      if (text.text.size() > kMaxWordLength)
        FailAt(text, base::Concat("this string is longer than the ", std::to_string(kMaxWordLength),
                                  " characters that a string table holds"));
      slot = Widen(text.text);
    }
    Next();
  }

  // Blocks are numbered from 1: string 100 goes to block 100 / 16 + 1 = 7, slot 100 % 16 = 4. A
  // block keeps the memory flags of the table that opened it, even when later tables add strings
  // to it.
  StringBlock& BlockFor(uint16_t id, uint16_t memoryFlags) {
    const auto block = static_cast<uint16_t>(id / 16 + 1);
    for (StringBlock& each : stringBlocks)
      if (each.block == block && each.language == language) return each;
    stringBlocks.push_back({language, block, memoryFlags, {}});
    return stringBlocks.back();
  }

  // Has to wait for the last statement, as any STRINGTABLE may still fill an earlier block. It
  // uses the language stored in the block, since the current one may have changed by now.
  void AddStringBlocks() {
    for (const StringBlock& block : stringBlocks)
      resources.push_back({{type::kString, ""},
                           {block.block, ""},
                           block.memoryFlags,
                           block.language,
                           EncodeStringBlock(block.strings)});
  }

  // name type ...
  void ResourceStatement() {
    const ResourceId name = Name();
    const Token& typeToken = Peek();
    // Tested before the keywords, so a defined word is read as its number: after "#define
    // RT_MANIFEST 24" the type is 24, which leads to the same resource as the keyword.
    if (StartsExpression(typeToken)) return Data(Word("a resource type"), name);
    Next();
    if (IsWord(typeToken, "ICON")) return Icon(typeToken, name);
    if (IsWord(typeToken, "BITMAP")) return Bitmap(name);
    if (IsWord(typeToken, "RCDATA")) return Data(type::kRcData, name);
    if (IsWord(typeToken, "RT_MANIFEST")) return Data(type::kManifest, name);
    if (IsWord(typeToken, "VERSIONINFO")) return VersionInfo(typeToken, name);
    if (typeToken.kind == TokenKind::Name) {
      for (const std::string_view other : kOtherTypes)
        if (IsWord(typeToken, other)) FailAt(typeToken, base::Concat(other, " resources are not supported"));
      FailAt(typeToken, base::Concat("there is no resource type ", typeToken.text));
    }
    FailAt(typeToken, "a resource type is missing here");
  }

  void Script() {
    while (Peek().kind != TokenKind::End) {
      if (IsWord(Peek(), "LANGUAGE")) {
        Next();
        const uint16_t primary = Word("a language");
        if (!TakeMark(',')) FailAt(Peek(), "a comma and the sublanguage are missing here");
        const uint16_t sub = Word("a sublanguage");
        // The sublanguage sits above the low ten bits: "LANGUAGE 9, 1" gives 1 << 10 | 9 = 0x0409,
        // the default.
        language = static_cast<uint16_t>(sub << 10 | primary);
      } else if (IsWord(Peek(), "STRINGTABLE")) {
        Next();
        StringTable();
      } else {
        ResourceStatement();
      }
    }
    AddStringBlocks();
  }
};

}  // namespace

// A fault in lexing or parsing comes back with an empty list, so the caller does not get the
// resources read before it.
Compiled CompileScript(std::string_view text, const FileReader& readFile) {
  Lexed lexed = Lex(text);
  if (!lexed.error.empty()) return {{}, CompileFault{lexed.line, lexed.column, lexed.error}};
  Parser parser{std::move(lexed.tokens), readFile};
  try {
    parser.Script();
  } catch (const Stop& stop) {
    return {{}, stop.fault};
  }
  // In the order of a resource directory: by type, name and language, each text before every number.
  const auto key = [](const ResourceId& id) { return std::tuple(id.text.empty(), id.number, id.text); };
  // False sorts before true, so a name such as APP comes before the number 1, and 2 comes before
  // 10. Resources alike in type, name and language keep their order in the script, because the
  // sort is stable.
  std::stable_sort(parser.resources.begin(), parser.resources.end(), [&](const Resource& a, const Resource& b) {
    return std::tuple(key(a.type), key(a.name), a.language) < std::tuple(key(b.type), key(b.name), b.language);
  });
  return {std::move(parser.resources), std::nullopt};
}

}  // namespace resources
