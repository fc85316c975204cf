// The model works on exact values: every value that a trial uses is an integer, or a multiple of 1/16, that a
// LONGDOUBLE holds exactly, so the model needs no arithmetic that rounds except the two roundings that it states
// itself, to a whole number and to a mantissa of so many bits. The rules are those of the language: a store (an
// assignment, an argument, a RETURN) converts by value and raises the integer overflow outside the target's range;
// a type word does the same, except that between the 32-bit types it keeps the bit pattern as it is. A floating
// value is rounded to the nearest whole number, a half to the even one, before it is checked.
//
// A trial sets up its source, converts it into its landing place and prints what it finds there through one of the
// string intrinsics, so that the texts of the model's values go through joins, comparisons and cuts as well.

#include "tests/compiler/differential/conversion_trials.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

enum class N { SByte, UByte, SShort, UShort, SLong, ULong, KLong, Giant, Single, Double, LongDouble };

constexpr long double k2p31 = 0x1p31L, k2p32 = 0x1p32L, k2p63 = 0x1p63L;

struct NumType {
  N type;
  const char* word;       // the type word, which declares and converts
  const char* code;       // names the type's variables, arrays, members and functions
  long double low, high;  // an integer type's range
  int bits;               // a floating type's mantissa; 0 for an integer type
};

constexpr NumType kTypes[] = {
    {N::SByte, "SBYTE", "sb", -128, 127, 0},         {N::UByte, "UBYTE", "ub", 0, 255, 0},
    {N::SShort, "SSHORT", "ss", -32768, 32767, 0},   {N::UShort, "USHORT", "us", 0, 65535, 0},
    {N::SLong, "SLONG", "sl", -k2p31, k2p31 - 1, 0}, {N::ULong, "ULONG", "ul", 0, k2p32 - 1, 0},
    {N::KLong, "KLONG", "kl", -k2p31, k2p31 - 1, 0}, {N::Giant, "GIANT", "gi", -k2p63, k2p63 - 1, 0},
    {N::Single, "SINGLE", "fs", 0, 0, 24},           {N::Double, "DOUBLE", "fd", 0, 0, 53},
    {N::LongDouble, "LONGDOUBLE", "fl", 0, 0, 64},
};
constexpr int kTypeCount = static_cast<int>(std::size(kTypes));

const NumType& Info(N type) { return kTypes[static_cast<int>(type)]; }
bool IsFloat(N type) { return Info(type).bits != 0; }
bool IsNarrow(N type) { return type == N::SByte || type == N::UByte || type == N::SShort || type == N::UShort; }

long double RoundHalfEven(long double v) {
  const long double down = std::floor(v);
  const long double rest = v - down;
  if (rest != 0.5L) return rest < 0.5L ? down : down + 1;
  return std::fmod(down, 2) == 0 ? down : down + 1;
}

// v rounded to the nearest value with a mantissa of `bits` bits, a tie going to the even one.
long double RoundToBits(long double v, int bits) {
  if (v == 0) return v;
  int exponent = 0;
  std::frexp(v, &exponent);
  return std::ldexp(RoundHalfEven(std::ldexp(v, bits - exponent)), exponent - bits);
}

bool Holds(N type, long double v) {
  const NumType& t = Info(type);
  if (t.bits != 0) return RoundToBits(v, t.bits) == v;
  return v == std::floor(v) && v >= t.low && v <= t.high;
}

// A 32-bit pattern read signed, and read unsigned.
long double Signed32(long double v) { return v > k2p31 - 1 ? v - k2p32 : v; }
long double Unsigned32(long double v) { return v < 0 ? v + k2p32 : v; }

enum class Form { Store, TypeWord };

struct Outcome {
  bool overflows = false;
  long double value = 0;
};

Outcome Fit(long double v, N to) { return Holds(to, v) ? Outcome{false, v} : Outcome{true, 0}; }

Outcome Convert(N to, N from, long double v, Form form) {
  if (IsFloat(to)) return {false, form == Form::Store ? RoundToBits(v, Info(to).bits) : v};
  if (IsFloat(from)) {
    return Fit(RoundHalfEven(v), to);
  }
  if (from == N::Giant || to == N::Giant) return Fit(v, to);
  if (form == Form::TypeWord) {
    if (to == N::ULong) return {false, Unsigned32(v)};
    return Fit(Signed32(v), to);
  }
  if (to == N::KLong || (from == N::KLong && to == N::SLong)) return {false, Signed32(v)};
  if (from == N::KLong && to == N::ULong) return {false, Unsigned32(v)};
  return Fit(v, to);
}

// The type that a literal of this value has: the narrow literals count as SLONG, as every narrow value does.
N LiteralType(long double v) {
  if (v != std::floor(v)) return Holds(N::Single, v) ? N::Single : N::Double;
  if (v < k2p31) return N::SLong;
  return v < k2p63 ? N::Giant : N::Double;
}

std::string WholeText(long double v) {
  if (v >= k2p63) return std::to_string(static_cast<unsigned long long>(v));
  return std::to_string(static_cast<long long>(v));
}

// A value as the source writes it, without a sign: a whole number, or a decimal fraction that is exact.
std::string UnsignedText(long double v) {
  if (v == std::floor(v)) return WholeText(v);
  const long double whole = std::floor(v);
  std::string fraction = std::to_string(static_cast<long long>((v - whole) * 10000) + 10000).substr(1);
  while (fraction.back() == '0') fraction.pop_back();
  return WholeText(whole) + "." + fraction;
}

// The source of a value in an assignment: a negative one is the negation of its magnitude.
std::string SourceText(long double v) {
  if (v >= 0) return UnsignedText(v);
  if (v == -k2p63) return "(-9223372036854775807 - 1)";
  return "-" + UnsignedText(-v);
}

long long Whole(long double v) { return static_cast<long long>(v); }

// Where a trial's value lands.
enum class Place {
  TypeWord,
  Text,
  Scalar,
  Element,
  Member,
  MemberElement,
  RecordElementMember,
  NestedMember,
  NestedElementMember,
  ByValue,
  ByReference,
  WriteBack,
  Result,
};

// A kind of trial and its name in the comment that heads each trial.
template <typename Kind>
struct Named {
  Kind kind;
  const char* name;
};

constexpr Named<Place> kPlaces[] = {
    {Place::TypeWord, "type word"},
    {Place::Text, "text"},
    {Place::Scalar, "scalar"},
    {Place::Element, "element"},
    {Place::Member, "member"},
    {Place::MemberElement, "member element"},
    {Place::RecordElementMember, "record element"},
    {Place::NestedMember, "nested"},
    {Place::NestedElementMember, "nested element"},
    {Place::ByValue, "by value"},
    {Place::ByReference, "by reference"},
    {Place::WriteBack, "write-back"},
    {Place::Result, "result"},
};

// What holds the value that a trial converts.
enum class Holder { Variable, Expression, Element, Member, NestedElementMember, Call, Literal };

constexpr Named<Holder> kHolders[] = {
    {Holder::Variable, "variable"},
    {Holder::Expression, "expression"},
    {Holder::Element, "element"},
    {Holder::Member, "member"},
    {Holder::NestedElementMember, "nested element"},
    {Holder::Call, "call"},
    {Holder::Literal, "literal"},
};

struct Source {
  std::string setup;
  std::string text;
  N type;  // the type that the conversion starts from
};

class Trials {
 public:
  explicit Trials(uint32_t seed) : random_(seed) {}

  int Pick(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }
  bool Chance(int n) { return Pick(n) == 0; }

  // One trial's body and what it prints, or false when the values drawn do not make a trial.
  bool Write(std::string& body, std::string& expected) {
    const N to = kTypes[Pick(kTypeCount)].type;
    const N from = kTypes[Pick(kTypeCount)].type;
    const Named<Place>& placeName = kPlaces[Pick(static_cast<int>(std::size(kPlaces)))];
    const Place place = placeName.kind;
    // A failing trial names its kind in a comment.
    body += std::string("    ' ") + placeName.name;
    if (place == Place::Text) {
      body += std::string(" to ") + Info(to).word + "\n";
      return WriteText(to, body, expected);
    }
    const std::vector<long double> values = Candidates(from, to);
    if (values.empty()) return false;
    const long double v = values[static_cast<size_t>(Pick(static_cast<int>(values.size())))];

    const Named<Holder>& holderName = place == Place::ByReference || place == Place::WriteBack
                                          ? kHolders[0]
                                          : kHolders[Pick(static_cast<int>(std::size(kHolders)))];
    const Holder holder = holderName.kind;
    body += std::string(", ") + holderName.name + " " + Info(from).word + " to " + Info(to).word + "\n";
    const Source source = Hold(from, v, holder);
    const std::string code = Info(to).code;
    Outcome outcome;
    std::string shown;  // an expression of the landing place's value
    N shownType = to;
    body += source.setup;
    switch (place) {
      case Place::TypeWord:
        outcome = Convert(to, source.type, v, Form::TypeWord);
        if (IsFloat(to) && !Holds(to, v)) return false;
        shown = std::string(Info(to).word) + "(" + source.text + ")";
        break;
      case Place::ByValue:
        outcome = Convert(to, source.type, v, Form::Store);
        shown = "P" + code + "(" + source.text + ")";
        break;
      case Place::ByReference: {
        // The argument is converted to the parameter's type on the way in, and back to its own on the way out.
        outcome = Convert(to, from, v, Form::Store);
        if (!outcome.overflows) outcome = Convert(from, to, outcome.value, Form::Store);
        body += "    P" + code + " (@" + source.text + ")\n";
        shown = source.text;
        shownType = from;
        break;
      }
      case Place::WriteBack: {
        // The callee puts a value of its own into the parameter, which goes back converted to the argument's type.
        const std::vector<long double> news = Candidates(to, from);
        const long double stored = news[static_cast<size_t>(Pick(static_cast<int>(news.size())))];
        outcome = Convert(to, from, v, Form::Store);
        if (!outcome.overflows) outcome = Convert(from, to, stored, Form::Store);
        body += "    w" + code + " = " + SourceText(stored) + "\n";
        body += "    S" + code + " (@" + source.text + ", w" + code + ")\n";
        shown = source.text;
        shownType = from;
        break;
      }
      case Place::Result: {
        // The argument reaches the parameter, of the source's declared type, and RETURN converts it.
        outcome = Convert(from, source.type, v, Form::Store);
        if (IsFloat(to) && !Holds(to, outcome.value)) return false;
        if (!outcome.overflows) outcome = Convert(to, from, outcome.value, Form::Store);
        const std::string name = "F" + code + Info(from).code;
        results_.insert({to, from});
        shown = name + "(" + source.text + ")";
        break;
      }
      default: {
        outcome = Convert(to, source.type, v, Form::Store);
        shown = Landing(place, code);
        body += "    " + shown + " = " + source.text + "\n";
        break;
      }
    }
    // A literal that does not fit may be refused by the compiler instead.
    if (holder == Holder::Literal && outcome.overflows) return false;
    return Show(shown, shownType, outcome, body, expected);
  }

  // The functions that the trials call: for each type one that takes and gives it and one that stores its second
  // argument into its first, for the arguments, and one for each pair of types that a RETURN converts between.
  void WriteCallees(std::string& declarations, std::string& functions) const {
    for (const NumType& t : kTypes) {
      const std::string head = Declared(t.type, std::string("P") + t.code) + " (" + Parameter(t.type) + ")";
      declarations += "DECLARE FUNCTION " + head + "\n";
      functions += "\nFUNCTION " + head + "\n  RETURN p\nEND FUNCTION\n";
      const std::string setter =
          std::string("S") + t.code + " (" + Parameter(t.type) + ", " + Parameter(t.type, "q") + ")";
      declarations += "DECLARE FUNCTION " + setter + "\n";
      functions += "\nFUNCTION " + setter + "\n  p = q\nEND FUNCTION\n";
    }
    for (const auto& [to, from] : results_) {
      const std::string head =
          Declared(to, std::string("F") + Info(to).code + Info(from).code) + " (" + Parameter(from) + ")";
      declarations += "DECLARE FUNCTION " + head + "\n";
      functions += "\nFUNCTION " + head + "\n  RETURN p\nEND FUNCTION\n";
    }
  }

 private:
  // KLONG is the default type, which a function and a parameter get without a type word.
  static std::string Declared(N type, const std::string& name) {
    return type == N::KLong ? name : std::string(Info(type).word) + " " + name;
  }
  static std::string Parameter(N type, const char* name = "p") {
    return type == N::KLong ? name : std::string(Info(type).word) + " " + name;
  }

  // A subscript that is a literal, a variable or worked out, so that the element's address is in a register
  // while the value is converted, or is not.
  std::string Subscript(int literal, const char* variable, const char* worked) {
    const int k = Pick(3);
    return k == 0 ? "[" + std::to_string(literal) + "]" : std::string("[") + (k == 1 ? variable : worked) + "]";
  }

  std::string Landing(Place place, const std::string& code) {
    switch (place) {
      case Place::Scalar:
        return "w" + code;
      case Place::Element:
        return "a" + code + Subscript(2, "jx", "jx - 1");
      case Place::Member:
        return "m." + code;
      case Place::MemberElement:
        return (Chance(2) ? "m.x" : "ms[jx].x") + code + Subscript(1, "ix", "jx - 2");
      case Place::RecordElementMember:
        return "ms" + Subscript(3, "jx", "jx - 1") + "." + code;
      case Place::NestedMember:
        return "o.in." + code;
      default:
        return "os" + Subscript(0, "ix - 1", "jx - 3") + ".in." + code;
    }
  }

  // The source's value in its holder. Sources and landing places never share a slot: sources use the v
  // variables, elements 0 and 1, the record sr and the element 1 of os (ix is 1 and jx is 3).
  Source Hold(N type, long double v, Holder holder) {
    const std::string code = Info(type).code;
    const auto set = [&](const std::string& place) {
      return Source{"    " + place + " = " + SourceText(v) + "\n", place, type};
    };
    switch (holder) {
      case Holder::Variable:
        return set("v" + code);
      case Holder::Expression: {
        // Worked out, the narrow types are SLONG.
        Source source = set("v" + code);
        source.text = "(" + source.text + " + 0)";
        if (IsNarrow(type)) source.type = N::SLong;
        return source;
      }
      case Holder::Element:
        return set("a" + code + Subscript(0, "ix", "ix - 1"));
      case Holder::Member:
        return set("sr." + code);
      case Holder::NestedElementMember:
        return set("os[ix].in." + code);
      case Holder::Call: {
        // A result that comes back in a register or on the x87 stack. A narrow one reaches its caller as a KLONG,
        // so only the wider types come this way.
        if (IsNarrow(type)) return set("v" + code);
        Source source = set("v" + code);
        source.text = "P" + code + "(" + source.text + ")";
        return source;
      }
      default:
        // A literal is written without a sign, which would make it an expression.
        if (v < 0) return set("v" + code);
        return Source{"", UnsignedText(v), LiteralType(v)};
    }
  }

  // Values at and around the limits of both types, and a few drawn at random, that the source type holds and that
  // its literal writes exactly.
  std::vector<long double> Candidates(N from, N to) {
    std::vector<long double> values = {0, 1, -1, 0.5L, -0.5L, 1.5L, 2.5L, -2.5L, 100.25L, -7.0625L};
    const auto edges = [&](N type) {
      const NumType& t = Info(type);
      for (const long double d : {-1000.0L, -1.0L, -0.75L, -0.5L, 0.0L, 0.25L, 0.5L, 1.0L, 1000.0L}) {
        values.push_back(t.low + d);
        values.push_back(t.high + d);
      }
    };
    if (!IsFloat(to)) edges(to);
    if (!IsFloat(from)) edges(from);
    for (const long double big : {0x1p24L + 1, 3e9L, 0x1p31L, 0x1p32L, 1e10L, 0x1p53L + 1, 0x1p62L, 0x1p63L, 0x1p64L}) {
      values.push_back(big);
      values.push_back(-big);
    }
    for (int i = 0; i < 4; ++i) {
      const long double magnitude = std::ldexp(static_cast<long double>(random_()), Pick(40) - 8);
      values.push_back(std::floor(magnitude * 16) / 16 * (Chance(2) ? 1 : -1));
    }
    std::vector<long double> usable;
    for (const long double v : values) {
      if (!Holds(from, v) || std::fabs(v) >= 0x1p64L) continue;
      if (v != std::floor(v) && (std::fabs(v) >= 0x1p40L || v * 16 != std::floor(v * 16))) continue;
      // Beyond GIANT a literal is a DOUBLE, so only what a DOUBLE holds can be written.
      if (std::fabs(v) >= k2p63 && !Holds(N::Double, v)) continue;
      usable.push_back(v);
    }
    return usable;
  }

  // A type word applied to the text of a number: decimal, hexadecimal, a fraction or with an exponent, blanks before
  // it, written as a literal, held in a variable or joined from two pieces.
  bool WriteText(N to, std::string& body, std::string& expected) {
    std::vector<long double> values = Candidates(N::Giant, to);
    for (const long double v : Candidates(N::Double, to)) {
      if (v != std::floor(v)) values.push_back(v);
    }
    const long double v = values[static_cast<size_t>(Pick(static_cast<int>(values.size())))];
    std::string text;
    N scanned = N::Double;
    long double value = v;
    const char exponent = Chance(2) ? 'e' : 'd';
    if (v * 10 == std::floor(v * 10) && v != std::floor(v) && Chance(2)) {
      // Tenths and thousands with an exponent, which each scanner works out with its powers of ten.
      text = SourceText(v * 10) + exponent + "-1";
    } else if (v != std::floor(v)) {
      text = SourceText(v);
    } else if (std::fmod(v, 1000) == 0 && v != 0 && std::fabs(v) < 0x1p53L && Chance(3)) {
      text = SourceText(v / 1000) + exponent + "3";
      scanned = N::Double;
    } else if (std::fabs(v) < k2p31 + 2 && Chance(4)) {
      // Up to eight hexadecimal digits are a KLONG, whose pattern reads signed.
      if (!Holds(N::SLong, v) && !Holds(N::ULong, v)) return false;
      char hex[16];
      std::snprintf(hex, sizeof hex, "0x%llX", static_cast<unsigned long long>(Unsigned32(v)));
      text = hex;
      scanned = N::KLong;
      value = Signed32(v);
    } else {
      text = (v >= 0 && Chance(4) ? "+" : "") + SourceText(v);
      if (v == -k2p63) text = "-9223372036854775808";
      scanned = std::fabs(v) < k2p31 ? N::KLong : N::Giant;
    }
    if (Chance(3)) text.insert(0, static_cast<size_t>(Pick(3)) + 1, ' ');
    // LONGDOUBLE has a scanner of its own, which knows no prefixes: it reads the 0 and stops at the x.
    if (to == N::LongDouble && text.find('x') != std::string::npos) value = 0;
    const Outcome outcome = Convert(to, scanned, value, Form::TypeWord);
    if (IsFloat(to) && !Holds(to, value)) return false;

    std::string argument = "\"" + text + "\"";
    if (Chance(3)) {
      body += "    t$ = " + argument + "\n";
      argument = "t$";
    } else if (Chance(2) && text.size() > 1) {
      const size_t cut = static_cast<size_t>(Pick(static_cast<int>(text.size()) - 1)) + 1;
      argument = "(\"" + text.substr(0, cut) + "\" + \"" + text.substr(cut) + "\")";
    }
    return Show(std::string(Info(to).word) + "(" + argument + ")", to, outcome, body, expected);
  }

  // Prints the value of `e`, of type `type`, through a string intrinsic. A floating value is printed as GIANT of
  // sixteen times the value, which is a whole number for every value the trials use.
  bool Show(const std::string& e, N type, const Outcome& outcome, std::string& body, std::string& expected) {
    std::string integer = e;
    long double n = outcome.value;
    if (IsFloat(type)) {
      if (std::fabs(n) >= 0x1p58L) return false;
      integer = "GIANT(" + e + " * 16)";
      n *= 16;
    }
    const std::string digits = std::to_string(Whole(n));
    const std::string withSign = (n < 0 ? "" : " ") + digits;
    std::string text, value;
    switch (Pick(8)) {
      case 0:
        text = "STR$(" + integer + ")";
        value = withSign;
        break;
      case 1:
        text = "\"<\" + STRING$(" + integer + ") + \">\"";
        value = "<" + digits + ">";
        break;
      case 2:
        text = "STRING$(LEN(STRING$(" + integer + ")))";
        value = std::to_string(digits.size());
        break;
      case 3: {
        // Bytes compare unsigned, and a text that begins another is the smaller.
        const std::string other = std::to_string(Whole(n) + std::vector<long long>{-1, 0, 0, 1, 10}[Pick(5)]);
        const int order = digits.compare(other);
        constexpr const char* kOrders[] = {"=", "<", ">", "<>"};
        const int k = Pick(4);
        const bool holds = k == 0 ? order == 0 : k == 1 ? order < 0 : k == 2 ? order > 0 : order != 0;
        text = "STRING$(STRING$(" + integer + ") " + kOrders[k] + " \"" + other + "\")";
        value = holds ? "-1" : "0";
        break;
      }
      case 4:
        text = "RIGHT$(STRING$(" + integer + "), 2)";
        value = digits.substr(digits.size() - std::min<size_t>(2, digits.size()));
        break;
      case 5:
        text = "MID$(STR$(" + integer + "), 2, 3)";
        value = withSign.substr(1, 3);
        break;
      case 6: {
        const size_t at = digits.find('1');
        text = "STRING$(INSTR(STRING$(" + integer + "), \"1\"))";
        value = std::to_string(at == std::string::npos ? 0 : at + 1);
        break;
      }
      default:
        text = "STRING$(" + integer + ")";
        value = digits;
        break;
    }
    body += "    PRINT " + text + "\n";
    expected += outcome.overflows ? "fault 19\n" : value + "\n";
    return true;
  }

  std::mt19937 random_;
  std::set<std::pair<N, N>> results_;
};

constexpr int kTrialsPerFunction = 60;

// The locals of a function of trials, which its SUBs share.
std::string TrialLocals() {
  std::string locals = "  TRYINFO info\n";
  for (const NumType& t : kTypes) {
    locals += std::string("  ") + t.word + " v" + t.code + ", w" + t.code + "\n";
    locals += std::string("  ") + t.word + " a" + t.code + "[]\n";
  }
  locals += "  Nums m, sr\n  Nums ms[]\n  Outer o\n  Outer os[]\n  KLONG ix, jx, fault\n";
  for (const NumType& t : kTypes) locals += std::string("  DIM a") + t.code + "[3]\n";
  locals += "  DIM ms[3]\n  DIM os[1]\n  ix = 1\n  jx = 3\n";
  return locals;
}

}  // namespace

TrialProgram WriteConversionTrials(uint32_t seed, int count) {
  TrialProgram program;
  if (count <= 0) return program;
  Trials trials(seed);
  program.types = "IMPORT \"kst\"\nTYPE TRYINFO\n  SLONG .w[20]\nEND TYPE\nTYPE Nums\n";
  for (const NumType& t : kTypes) program.types += std::string("  ") + t.word + " ." + t.code + "\n";
  for (const NumType& t : kTypes) program.types += std::string("  ") + t.word + " .x" + t.code + "[2]\n";
  program.types += "END TYPE\nTYPE Outer\n  UBYTE .tag\n  Nums .in\nEND TYPE\n";

  std::string functions;
  for (int written = 0, function = 0; written < count; ++function) {
    const std::string name = "Trials" + std::to_string(function);
    program.declarations += "DECLARE FUNCTION " + name + " ()\n";
    program.calls += "  " + name + " ()\n";
    std::string tries, subs;
    for (int inFunction = 0; inFunction < kTrialsPerFunction && written < count;) {
      std::string body;
      if (!trials.Write(body, program.expected)) continue;
      const std::string sub = "T" + std::to_string(written);
      tries += "  IF KstTry (SUBADDRESS(";
      tries += sub + "), SUBADDRESS(Caught), &info) THEN PRINT \"fault\"; fault\n";
      subs += "  SUB " + sub + "\n";
      subs += body + "  END SUB\n";
      ++inFunction;
      ++written;
    }
    functions += "\nFUNCTION " + name + " ()\n";
    functions += TrialLocals();
    functions += tries;
    functions += subs;
    functions += "  SUB Caught\n    info.w[4] = 0\n    fault = info.w[0]\n  END SUB\nEND FUNCTION\n";
  }
  std::string callees;
  trials.WriteCallees(program.declarations, callees);
  program.functions = functions + callees;
  return program;
}
