// Writes a Kova program of random, well-typed expressions and the output that it must print, worked out here by an
// independent model of the language's arithmetic and of its string and complex operations.
//
//   generate_expressions SEED COUNT BASE [OPTION...]
//
// writes BASE.k and BASE.out; with options, the program is also built and run with them.
//
// The expressions mix every integer and floating type, raise to powers and shift, nest deep enough to spill, call
// functions, read array elements, and half of them keep a value live in an accumulator while they are worked out. An
// expression whose value would trap (an overflow, a division by zero) or would depend on rounding is not written:
// floating values are kept to numbers that every precision holds exactly, so the model needs no floating-point of its
// own beyond exact sums and products.
//
// Text expressions join, cut, search, pad, case and compare strings, make them from numbers, pass them to a function
// and take them from an array, so that variables' strings and temporaries meet in every run-time routine. Their
// lengths, positions and comparisons come back into the numeric expressions. Complex expressions add, subtract,
// multiply and divide SCOMPLEX and DCOMPLEX variables on parts that stay exact, and their equality is a number too.
//
// Two in five of the lines are trials of conversions instead (see conversion_trials.h), which also take values
// beyond a type's range and print the overflow that they raise.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/compiler/differential/conversion_trials.h"

namespace {

enum class T { SLong, ULong, KLong, Giant, Single, Double, LongDouble, SComplex, DComplex };

bool IsFloat(T t) { return t == T::Single || t == T::Double || t == T::LongDouble; }
bool IsWord(T t) { return t == T::SLong || t == T::ULong || t == T::KLong; }

// An integer holds its value as the type reads it: SLONG and KLONG signed, ULONG unsigned, GIANT 64-bit.
struct Val {
  T type;
  int64_t i = 0;
  long double f = 0;
};

struct Node {
  std::string text;
  Val value;
};

constexpr long double kLargestFloat = 0x1p40L;

bool IsExact(long double v) {
  const long double scaled = v * 16;
  return std::fabs(v) < kLargestFloat && scaled == std::nearbyint(scaled);
}

int32_t Word(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

// The bits of a 32-bit value read as `as`.
int64_t Reinterpret(int64_t v, T as) {
  return as == T::ULong ? static_cast<int64_t>(static_cast<uint32_t>(v)) : static_cast<int64_t>(Word(v));
}

// Which type two operands are worked in: the widest floating type, else GIANT, else ULONG, else KLONG, else SLONG.
T Common(T a, T b) {
  if (a == T::LongDouble || b == T::LongDouble) return T::LongDouble;
  if (a == T::Double || b == T::Double) return T::Double;
  if (a == T::Single || b == T::Single) return T::Single;
  if (a == T::Giant || b == T::Giant) return T::Giant;
  if (a == T::ULong || b == T::ULong) return T::ULong;
  if (a == T::KLong || b == T::KLong) return T::KLong;
  return T::SLong;
}

// A value taken into another type. 32-bit types pass as bit patterns; a wider one is converted by value.
Val To(Val v, T to) {
  if (v.type == to) return v;
  Val r{to};
  if (IsFloat(to)) {
    r.f = IsFloat(v.type) ? v.f : static_cast<long double>(v.i);
  } else if (to == T::Giant) {
    r.i = v.i;
  } else {
    r.i = Reinterpret(v.i, to);
  }
  return r;
}

enum class Op {
  Add,
  Sub,
  Mul,
  Div,
  Mod,
  Power,
  ShiftLeft,
  ShiftRight,
  ShiftDown,
  Less,
  LessOrEqual,
  Greater,
  Equal,
  GreaterOrEqual,
  Unequal,
  And,
  Or,
  Xor
};

struct OpInfo {
  Op op;
  const char* text;
  bool integersOnly;
  bool comparison;
};

constexpr OpInfo kOps[] = {
    {Op::Add, "+", false, false},         {Op::Sub, "-", false, false},
    {Op::Mul, "*", false, false},         {Op::Div, "/", false, false},
    {Op::Mod, "MOD", true, false},        {Op::Less, "<", false, true},
    {Op::Equal, "=", false, true},        {Op::GreaterOrEqual, ">=", false, true},
    {Op::Unequal, "<>", false, true},     {Op::And, "AND", true, false},
    {Op::Or, "OR", true, false},          {Op::Xor, "XOR", true, false},
    {Op::Power, "**", false, false},      {Op::ShiftLeft, "<<", true, false},
    {Op::ShiftRight, ">>", true, false},  {Op::ShiftDown, ">>>", true, false},
    {Op::LessOrEqual, "<=", false, true}, {Op::Greater, ">", false, true},
};

std::optional<Val> Compare(const OpInfo& info, Val a, Val b) {
  bool holds = false;
  const auto test = [&](auto x, auto y) {
    switch (info.op) {
      case Op::Less:
        return x < y;
      case Op::LessOrEqual:
        return x <= y;
      case Op::Greater:
        return x > y;
      case Op::Equal:
        return x == y;
      case Op::GreaterOrEqual:
        return x >= y;
      default:
        return x != y;
    }
  };
  holds = IsFloat(a.type) ? test(a.f, b.f) : test(a.i, b.i);
  return Val{T::KLong, holds ? -1 : 0};
}

std::optional<Val> Floating(Op op, T type, long double a, long double b) {
  long double r = 0;
  switch (op) {
    case Op::Add:
      r = a + b;
      break;
    case Op::Sub:
      r = a - b;
      break;
    case Op::Mul:
      r = a * b;
      break;
    case Op::Div:
      if (!(b == 1 || b == 2 || b == 4 || b == -1 || b == -2 || b == -4)) return std::nullopt;
      r = a / b;
      break;
    case Op::Power: {
      // Worked out through logarithms, which are exact enough only for small whole exponents; a LONGDOUBLE has no
      // power at all.
      if (type == T::LongDouble || !(b == 0 || b == 1 || b == 2 || b == 3)) return std::nullopt;
      r = 1;
      for (int i = 0; i < b; ++i) r *= a;
      break;
    }
    default:
      return std::nullopt;
  }
  if (!IsExact(r)) return std::nullopt;
  return Val{type, 0, r};
}

std::optional<Val> Integer(Op op, T type, int64_t a, int64_t b) {
  const bool isGiant = type == T::Giant;
  // 32-bit values never overflow 64 bits here; a GIANT that does is refused.
  int64_t r = 0;
  bool overflows = false;
  switch (op) {
    case Op::Add:
      overflows = __builtin_add_overflow(a, b, &r);
      break;
    case Op::Sub:
      overflows = __builtin_sub_overflow(a, b, &r);
      break;
    case Op::Mul:
      overflows = __builtin_mul_overflow(a, b, &r);
      break;
    case Op::Div:
    case Op::Mod: {
      const int64_t smallest = isGiant ? INT64_MIN : INT32_MIN;
      if (b == 0 || (type != T::ULong && a == smallest && b == -1)) return std::nullopt;
      // A 64-bit quotient is worked out on the x87, which is exact only while the dividend fits its mantissa with
      // room to spare.
      if (isGiant && (a >= (int64_t{1} << 53) || a <= -(int64_t{1} << 53))) return std::nullopt;
      r = op == Op::Div ? a / b : a % b;
      break;
    }
    case Op::Power: {
      // The run-time works a power out as a DOUBLE and rounds it to the type, which is exact for small results.
      if (b < 0 || b > 3 || a >= (int64_t{1} << 20) || a <= -(int64_t{1} << 20)) return std::nullopt;
      r = 1;
      for (int i = 0; i < b; ++i) r *= a;
      if (r >= (int64_t{1} << 53) || r <= -(int64_t{1} << 53)) return std::nullopt;
      break;
    }
    case Op::And:
      r = a & b;
      break;
    case Op::Or:
      r = a | b;
      break;
    case Op::Xor:
      r = a ^ b;
      break;
    default:
      return std::nullopt;
  }
  if (overflows) return std::nullopt;
  const bool bitwise = op == Op::And || op == Op::Or || op == Op::Xor;
  // A power that its type cannot hold gives the FPU's indefinite integer, or traps for ULONG.
  if (op == Op::Power && type != T::Giant && (r < (type == T::ULong ? 0 : INT32_MIN) || r > INT32_MAX)) {
    return std::nullopt;
  }
  switch (type) {
    case T::SLong:
      if (!bitwise && (r < INT32_MIN || r > INT32_MAX)) return std::nullopt;
      return Val{type, Word(r)};
    case T::ULong:
      // Sums and differences trap on a carry; products wrap.
      if ((op == Op::Add || op == Op::Sub) && (r < 0 || r > UINT32_MAX)) return std::nullopt;
      return Val{type, static_cast<int64_t>(static_cast<uint32_t>(r))};
    case T::KLong:
      return Val{type, Word(r)};
    default:
      // Products are exact only some way below 2^63.
      if (op == Op::Mul && (r > (int64_t{1} << 62) || r < -(int64_t{1} << 62))) return std::nullopt;
      return Val{type, r};
  }
}

// A shift is worked in the type of the value shifted, whatever the type of the count.
std::optional<Val> Shift(Op op, Val a, Val b) {
  const bool isGiant = a.type == T::Giant;
  if (b.i < 0 || b.i > (isGiant ? 63 : 31)) return std::nullopt;
  const int count = static_cast<int>(b.i);
  if (isGiant) {
    const auto bits = static_cast<uint64_t>(a.i);
    const uint64_t r = op == Op::ShiftLeft    ? bits << count
                       : op == Op::ShiftRight ? bits >> count
                                              : static_cast<uint64_t>(a.i >> count);
    return Val{T::Giant, static_cast<int64_t>(r)};
  }
  const auto bits = static_cast<uint32_t>(a.i);
  const uint32_t r = op == Op::ShiftLeft    ? bits << count
                     : op == Op::ShiftRight ? bits >> count
                                            : static_cast<uint32_t>(Word(a.i) >> count);
  return Val{a.type, Reinterpret(r, a.type)};
}

std::optional<Val> Apply(const OpInfo& info, Val a, Val b) {
  if (info.integersOnly && (IsFloat(a.type) || IsFloat(b.type))) return std::nullopt;
  if (info.op == Op::ShiftLeft || info.op == Op::ShiftRight || info.op == Op::ShiftDown) return Shift(info.op, a, b);
  const T type = Common(a.type, b.type);
  // Between 32-bit types nothing is converted: the bits are read in the type of the operation.
  const Val x = IsWord(type) ? Val{type, Reinterpret(a.i, type)} : To(a, type);
  const Val y = IsWord(type) ? Val{type, Reinterpret(b.i, type)} : To(b, type);
  if (info.comparison) return Compare(info, x, y);
  if (IsFloat(type)) return Floating(info.op, type, x.f, y.f);
  return Integer(info.op, type, x.i, y.i);
}

struct TextNode {
  std::string text;
  std::string value;
  int declaredSize = 0;  // of a variable's fixed-length member read alone, which is what LEN gives for it
};

struct TextVariable {
  const char* name;
  const char* value;
};

struct ComplexNode {
  std::string text;
  T type;
  long double re = 0;
  long double im = 0;
};

struct ComplexVariable {
  const char* name;
  T type;
  long double re;
  long double im;
};

struct Variable {
  const char* name;
  Val value;
  const char* init;  // the source of its value
};

class Generator {
 public:
  explicit Generator(uint32_t seed) : random_(seed) {}

  std::optional<Node> Expression(int depth) {
    if (depth <= 0 || Chance(4)) return Leaf(depth);
    switch (Pick(9)) {
      case 0:
        return Unary(depth);
      case 1:
        return Call(depth);
      case 2:
        return FromText(depth);
      default:
        return Binary(depth);
    }
  }

  int Pick(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }
  bool Chance(int n) { return Pick(n) == 0; }

  static const std::vector<Variable>& Variables() {
    static const std::vector<Variable> variables = {
        {"s1&", {T::SLong, 1234}, "1234"},
        {"s2&", {T::SLong, -77}, "-77"},
        {"s3&", {T::SLong, 46341}, "46341"},
        {"u1&&", {T::ULong, 3000000000}, "3000000000"},
        {"u2&&", {T::ULong, 5}, "5"},
        {"k1", {T::KLong, 99}, "99"},
        {"k2", {T::KLong, -100000}, "-100000"},
        {"g1$$", {T::Giant, 123456789012}, "123456789012"},
        {"g2$$", {T::Giant, -6}, "-6"},
        {"f1!", {T::Single, 0, 1.25L}, "1.25"},
        {"f2!", {T::Single, 0, -3.5L}, "-3.5"},
        {"d1#", {T::Double, 0, -2.75L}, "-2.75"},
        {"d2#", {T::Double, 0, 1024.5L}, "1024.5"},
        {"l1##", {T::LongDouble, 0, 7.25L}, "7.25"},
        // The narrow types are worked in as SLONG.
        {"b1@", {T::SLong, -100}, "-100"},
        {"b2@@", {T::SLong, 200}, "200"},
        {"h1%", {T::SLong, -30000}, "-30000"},
        {"h2%%", {T::SLong, 60000}, "60000"},
    };
    return variables;
  }

  static constexpr int kArrayLength = 8;
  // Arrays of several element types; the narrow ones are read as SLONG.
  struct NumberArray {
    const char* name;
    T type;
    Val (*element)(int);
  };
  static const std::vector<NumberArray>& Arrays() {
    static const std::vector<NumberArray> arrays = {
        {"as&", T::SLong,
         [](int i) {
           return Val{T::SLong, 10 * i - 25};
         }},
        {"ad#", T::Double,
         [](int i) {
           return Val{T::Double, 0, 0.5L * i - 1};
         }},
        {"ab@", T::SLong,
         [](int i) {
           return Val{T::SLong, 30 * i - 120};
         }},
        {"aw%%", T::SLong,
         [](int i) {
           return Val{T::SLong, 9000 * i + 1};
         }},
        {"ag$$", T::Giant,
         [](int i) {
           return Val{T::Giant, (int64_t{1} << 36) * i - 3};
         }},
        {"af!", T::Single,
         [](int i) {
           return Val{T::Single, 0, 2.25L - i};
         }},
    };
    return arrays;
  }

 private:
  std::optional<Node> Leaf(int depth) {
    switch (Pick(depth > 0 ? 6 : 4)) {
      case 0: {
        const int64_t v = Pick(1000);
        return Node{std::to_string(v), {T::SLong, v}};
      }
      case 1: {
        constexpr const char* kTexts[] = {"0.5", "2.25", "8.0", "3.75"};
        constexpr long double kValues[] = {0.5L, 2.25L, 8.0L, 3.75L};
        const int k = Pick(4);
        return Node{kTexts[k], {T::Single, 0, kValues[k]}};
      }
      case 2:
      case 3: {
        const Variable& v = Variables()[Pick(static_cast<int>(Variables().size()))];
        return Node{v.name, v.value};
      }
      case 4:
        return Element(depth);
      default:
        return Member(depth);
    }
  }

  // A member of the record rec, of an element of the records' array recs, or an element of an array member.
  std::optional<Node> Member(int depth) {
    std::string record = "rec";
    int row = -1;
    if (Chance(2)) {
      const std::optional<Node> index = Count(depth, 0, kRecords - 1);
      if (!index) return std::nullopt;
      row = static_cast<int>(index->value.i);
      record = "recs[" + index->text + "]";
    }
    const std::vector<RecordMember>& members = RecordMembers();
    const RecordMember& member = members[Pick(static_cast<int>(members.size()))];
    if (!member.isArray) return Node{record + "." + member.name, member.value(row, 0)};
    const std::optional<Node> index = Count(depth, 0, kRecordArrayLength - 1);
    if (!index) return std::nullopt;
    return Node{record + "." + member.name + "[" + index->text + "]",
                member.value(row, static_cast<int>(index->value.i))};
  }

 public:
  static constexpr int kRecords = 3;
  static constexpr int kRecordArrayLength = 4;
  struct RecordMember {
    const char* name;
    const char* declaration;
    bool isArray;
    Val (*value)(int row, int index);  // row -1 is rec, any other an element of recs
  };
  // The narrow members are read as SLONG.
  static const std::vector<RecordMember>& RecordMembers() {
    static const std::vector<RecordMember> members = {
        {"a", "SLONG .a", false,
         [](int row, int) {
           return Val{T::SLong, 100 * row - 50};
         }},
        {"g", "GIANT .g", false,
         [](int row, int) {
           return Val{T::Giant, -7000000000 + row};
         }},
        {"d", "DOUBLE .d", false,
         [](int row, int) {
           return Val{T::Double, 0, 6.5L - row};
         }},
        {"b", "UBYTE .b", false,
         [](int row, int) {
           return Val{T::SLong, 200 + row};
         }},
        {"h", "SSHORT .h", false,
         [](int row, int) {
           return Val{T::SLong, -3000 * row - 1};
         }},
        {"v", "SLONG .v[3]", true,
         [](int row, int i) {
           return Val{T::SLong, 7 * i + row};
         }},
    };
    return members;
  }

 private:
  // as&[index] or ad#[index], with an index that is a literal, a variable or an expression.
  std::optional<Node> Element(int depth) {
    const NumberArray& array = Arrays()[Pick(static_cast<int>(Arrays().size()))];
    std::optional<Node> index;
    if (Chance(2)) {
      const int i = Pick(kArrayLength);
      index = Node{std::to_string(i), {T::SLong, i}};
    } else {
      for (int tries = 0; tries < 8 && !index; ++tries) {
        index = Expression(depth - 1);
        if (index && !(IsWord(index->value.type) && Reinterpret(index->value.i, T::SLong) >= 0 &&
                       Reinterpret(index->value.i, T::SLong) < kArrayLength)) {
          index.reset();
        }
      }
      if (!index) return std::nullopt;
    }
    const int i = static_cast<int>(Reinterpret(index->value.i, T::SLong));
    return Node{std::string(array.name) + "[" + index->text + "]", array.element(i)};
  }

  std::optional<Node> Unary(int depth) {
    const std::optional<Node> operand = Expression(depth - 1);
    if (!operand) return std::nullopt;
    const Val v = operand->value;
    if (Chance(2) && !IsFloat(v.type)) {
      Val r = v;
      r.i = v.type == T::Giant ? static_cast<int64_t>(~static_cast<uint64_t>(v.i)) : Reinterpret(~v.i, v.type);
      return Node{"(NOT " + operand->text + ")", r};
    }
    if (v.type == T::ULong) return std::nullopt;
    Val r = v;
    if (IsFloat(v.type)) {
      r.f = -v.f;
    } else {
      // Negation is never tested for overflow.
      r.i = v.type == T::Giant ? static_cast<int64_t>(0 - static_cast<uint64_t>(v.i)) : Word(-v.i);
    }
    return Node{"(-" + operand->text + ")", r};
  }

  // Fg(x) = x + 1 in GIANT, Fd(x) = x * 2 in DOUBLE, Fs(x) = x - 3 in SLONG.
  std::optional<Node> Call(int depth) {
    const std::optional<Node> argument = Expression(depth - 1);
    if (!argument) return std::nullopt;
    const Val v = argument->value;
    switch (Pick(3)) {
      case 0: {
        if (IsFloat(v.type)) return std::nullopt;
        const std::optional<Val> r = Integer(Op::Add, T::Giant, To(v, T::Giant).i, 1);
        if (!r) return std::nullopt;
        return Node{"Fg(" + argument->text + ")", *r};
      }
      case 1: {
        const long double x = IsFloat(v.type) ? v.f : static_cast<long double>(v.i);
        if (!IsExact(x) || !IsExact(x * 2)) return std::nullopt;
        return Node{"Fd(" + argument->text + ")", {T::Double, 0, x * 2}};
      }
      default: {
        // Only values that an SLONG holds as they are.
        if (IsFloat(v.type) || v.type == T::ULong) return std::nullopt;
        if (v.i < INT32_MIN || v.i > INT32_MAX) return std::nullopt;
        const std::optional<Val> r = Integer(Op::Sub, T::SLong, v.i, 3);
        if (!r) return std::nullopt;
        return Node{"Fs(" + argument->text + ")", *r};
      }
    }
  }

  std::optional<Node> Binary(int depth) {
    const std::optional<Node> left = Expression(depth - 1);
    // A power needs a small exponent and a shift a small count, which a random right operand seldom is.
    const int special = Pick(10);
    const OpInfo* info = &kOps[Pick(static_cast<int>(std::size(kOps)))];
    std::optional<Node> right;
    if (special == 0) {
      info = &*std::ranges::find(kOps, Op::Power, &OpInfo::op);
      const int exponent = Pick(4);
      right = Node{std::to_string(exponent), {T::SLong, exponent}};
    } else if (special == 1) {
      constexpr Op kShifts[] = {Op::ShiftLeft, Op::ShiftRight, Op::ShiftDown};
      info = &*std::ranges::find(kOps, kShifts[Pick(3)], &OpInfo::op);
      const int count = Pick(40);
      right = Chance(2) ? Node{std::to_string(count), {T::SLong, count}} : Count(depth, 0, 31);
    } else {
      right = Expression(depth - 1);
    }
    if (!left || !right) return std::nullopt;
    const std::optional<Val> value = Apply(*info, left->value, right->value);
    if (!value) return std::nullopt;
    return Node{"(" + left->text + " " + info->text + " " + right->text + ")", *value};
  }

 public:
  // ---- Text ----

  static const std::vector<TextVariable>& TextVariables() {
    static const std::vector<TextVariable> variables = {
        {"t1$", "abc"}, {"t2$", "Kova"}, {"t3$", ""}, {"t4$", "  x y  "}, {"t5$", "abcabc"},
    };
    return variables;
  }
  static constexpr int kTextArrayLength = 4;
  static const char* TextElement(int i) {
    constexpr const char* kElements[] = {"p", "qR", "", "stu"};
    return kElements[i];
  }

  std::optional<TextNode> Text(int depth) {
    std::optional<TextNode> t = depth <= 0 || Chance(4) ? TextLeaf(depth) : TextOperation(depth);
    if (t && t->value.size() > kLongestText) return std::nullopt;
    return t;
  }

  // A line of complex arithmetic: the type of its result, and the expression.
  std::optional<ComplexNode> Complex(int depth, T type) {
    if (depth <= 0 || Chance(3)) {
      const std::vector<ComplexVariable>& all = ComplexVariables();
      std::vector<const ComplexVariable*> ofType;
      for (const ComplexVariable& v : all) {
        if (v.type == type) ofType.push_back(&v);
      }
      const ComplexVariable& v = *ofType[Pick(static_cast<int>(ofType.size()))];
      return ComplexNode{v.name, type, v.re, v.im};
    }
    const std::optional<ComplexNode> left = Complex(depth - 1, type);
    const std::optional<ComplexNode> right = Complex(depth - 1, type);
    if (!left || !right) return std::nullopt;
    const long double a = left->re, b = left->im, c = right->re, d = right->im;
    long double re = 0, im = 0;
    const char* op = "+";
    switch (Pick(4)) {
      case 0:
        re = a + c, im = b + d;
        break;
      case 1:
        op = "-", re = a - c, im = b - d;
        break;
      case 2:
        op = "*";
        if (!IsExactPart(a * c) || !IsExactPart(b * d) || !IsExactPart(a * d) || !IsExactPart(b * c)) {
          return std::nullopt;
        }
        re = a * c - b * d, im = a * d + b * c;
        break;
      default: {
        // Only divisors whose squared magnitude is a power of two, with parts of equal size or one part zero, divide
        // exactly whichever way the quotient is worked out.
        op = "/";
        const long double size = std::max(std::fabs(c), std::fabs(d));
        const bool balanced = c == 0 || d == 0 || std::fabs(c) == std::fabs(d);
        if (size == 0 || !balanced || !IsPowerOfTwo(size)) return std::nullopt;
        const long double norm = c * c + d * d;
        re = (a * c + b * d) / norm, im = (b * c - a * d) / norm;
        break;
      }
    }
    if (!IsExactResult(re) || !IsExactResult(im)) return std::nullopt;
    return ComplexNode{"(" + left->text + " " + op + " " + right->text + ")", type, re, im};
  }

  // Two values of any types compared, or two texts.
  std::optional<Node> Comparison(int depth) {
    if (Chance(3)) return FromText(depth);
    const std::optional<Node> left = Expression(depth - 1), right = Expression(depth - 1);
    if (!left || !right) return std::nullopt;
    std::vector<const OpInfo*> comparisons;
    for (const OpInfo& info : kOps) {
      if (info.comparison) comparisons.push_back(&info);
    }
    const OpInfo& info = *comparisons[Pick(static_cast<int>(comparisons.size()))];
    const std::optional<Val> value = Apply(info, left->value, right->value);
    if (!value) return std::nullopt;
    return Node{"(" + left->text + " " + info.text + " " + right->text + ")", *value};
  }

  static const std::vector<ComplexVariable>& ComplexVariables() {
    static const std::vector<ComplexVariable> variables = {
        {"zs1", T::SComplex, 1.5L, 2}, {"zs2", T::SComplex, -1, 0.5L}, {"zs3", T::SComplex, 2, -2},
        {"zd1", T::DComplex, 3, 4},    {"zd2", T::DComplex, 0, -1},    {"zd3", T::DComplex, -0.25L, 8},
    };
    return variables;
  }

 private:
  static constexpr size_t kLongestText = 40;

  // A part of a complex value, or a product of two, that single precision holds exactly.
  static bool IsExactPart(long double v) {
    const long double scaled = v * 256;
    return std::fabs(v) < 0x1p14L && scaled == std::nearbyint(scaled);
  }
  static bool IsExactResult(long double v) { return std::fabs(v) < 0x1p12L && IsExact(v); }
  static bool IsPowerOfTwo(long double v) {
    int exponent = 0;
    return std::frexp(v, &exponent) == 0.5L;
  }

  // A 32-bit value from lo to hi, as an intrinsic's count or position: a literal, or an expression.
  std::optional<Node> Count(int depth, int lo, int hi) {
    if (depth <= 1 || Chance(2)) {
      const int v = lo + Pick(hi - lo + 1);
      return Node{std::to_string(v), {T::SLong, v}};
    }
    for (int tries = 0; tries < 8; ++tries) {
      const std::optional<Node> e = Expression(depth - 1);
      if (!e || !IsWord(e->value.type)) continue;
      const int64_t v = Reinterpret(e->value.i, T::SLong);
      if (v >= lo && v <= hi) return Node{e->text, {T::SLong, v}};
    }
    return std::nullopt;
  }

  std::optional<TextNode> TextLeaf(int depth) {
    switch (Pick(depth > 0 ? 6 : 3)) {
      case 0: {
        constexpr const char* kLiterals[] = {"", "a", "bc", "xyz", "b c", "ABC"};
        const char* literal = kLiterals[Pick(static_cast<int>(std::size(kLiterals)))];
        return TextNode{std::string("\"") + literal + "\"", literal};
      }
      case 1:
      case 2: {
        const TextVariable& v = TextVariables()[Pick(static_cast<int>(TextVariables().size()))];
        return TextNode{v.name, v.value};
      }
      case 3: {
        const std::optional<Node> index = Count(depth, 0, kTextArrayLength - 1);
        if (!index) return std::nullopt;
        return TextNode{"ts$[" + index->text + "]", TextElement(static_cast<int>(index->value.i))};
      }
      case 4:
        return Chance(2) ? Digits(depth) : FixedText(depth);
      default: {
        const int code = 'A' + Pick(26);
        if (Chance(3)) {
          const std::optional<Node> n = Count(depth, 0, 3);
          if (!n) return std::nullopt;
          if (Chance(2)) return TextNode{"SPACE$(" + n->text + ")", std::string(n->value.i, ' ')};
          return TextNode{"CHR$(" + std::to_string(code) + ", " + n->text + ")",
                          std::string(n->value.i, static_cast<char>(code))};
        }
        return TextNode{"CHR$(" + std::to_string(code) + ")", std::string(1, static_cast<char>(code))};
      }
    }
  }

  // The fixed-length text member of rec or of an element of recs, read as a new string.
  std::optional<TextNode> FixedText(int depth) {
    if (Chance(2)) return TextNode{"rec.nm", FixedTextOf(-1), kFixedTextSize};
    const std::optional<Node> index = Count(depth, 0, kRecords - 1);
    if (!index) return std::nullopt;
    // Of an element's member LEN gives the length of the text, as of any other string value.
    return TextNode{"recs[" + index->text + "].nm", FixedTextOf(static_cast<int>(index->value.i))};
  }

 public:
  // What the text member of a record holds, in its room of six bytes.
  static constexpr int kFixedTextSize = 6;
  static std::string FixedTextOf(int row) { return row < 0 ? "main" : "row " + std::to_string(row); }

 private:
  // STR$, STRING$ and HEX$ of an integer expression.
  std::optional<TextNode> Digits(int depth) {
    const std::optional<Node> e = Expression(depth - 1);
    if (!e || IsFloat(e->value.type)) return std::nullopt;
    const Val v = e->value;
    switch (Pick(3)) {
      case 0:
        return TextNode{"STR$(" + e->text + ")", (v.i < 0 ? "" : " ") + std::to_string(v.i)};
      case 1:
        return TextNode{"STRING$(" + e->text + ")", std::to_string(v.i)};
      default: {
        const bool isGiant = v.type == T::Giant;
        const uint64_t bits = isGiant ? static_cast<uint64_t>(v.i) : static_cast<uint32_t>(v.i);
        const size_t width = isGiant ? 16 : 8;
        const int digits = Chance(2) ? -1 : Pick(11);
        char text[24];
        std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(bits));
        std::string hex = text;
        if (digits > 0 && hex.size() < static_cast<size_t>(digits)) {
          hex.insert(0, std::min<size_t>(digits, width) - hex.size(), '0');
        }
        const std::string call =
            digits < 0 ? "HEX$(" + e->text + ")" : "HEX$(" + e->text + ", " + std::to_string(digits) + ")";
        return TextNode{call, hex};
      }
    }
  }

  std::optional<TextNode> TextOperation(int depth) {
    const std::optional<TextNode> s = Text(depth - 1);
    if (!s) return std::nullopt;
    const std::string& v = s->value;
    const size_t length = v.size();
    const auto counted = [&](const char* name, auto apply) -> std::optional<TextNode> {
      if (Chance(4)) return TextNode{std::string(name) + "(" + s->text + ")", apply(1)};
      const std::optional<Node> n = Count(depth, 0, static_cast<int>(length) + 2);
      if (!n) return std::nullopt;
      return TextNode{std::string(name) + "(" + s->text + ", " + n->text + ")", apply(static_cast<size_t>(n->value.i))};
    };
    switch (Pick(12)) {
      case 0:
      case 1: {
        const std::optional<TextNode> t = Text(depth - 1);
        if (!t) return std::nullopt;
        return TextNode{"(" + s->text + " + " + t->text + ")", v + t->value};
      }
      case 2:
        return counted("LEFT$", [&](size_t n) { return v.substr(0, n); });
      case 3:
        return counted("RIGHT$", [&](size_t n) { return v.substr(length - std::min(n, length)); });
      case 4:
        if (Chance(2)) return counted("LCLIP$", [&](size_t n) { return n >= length ? "" : v.substr(n); });
        return counted("RCLIP$", [&](size_t n) { return n >= length ? "" : v.substr(0, length - n); });
      case 5: {
        const std::optional<Node> start = Count(depth, 1, static_cast<int>(length) + 2);
        if (!start) return std::nullopt;
        const size_t from = static_cast<size_t>(start->value.i) - 1;
        if (Chance(3)) {
          return TextNode{"MID$(" + s->text + ", " + start->text + ")", from >= length ? "" : v.substr(from)};
        }
        const std::optional<Node> n = Count(depth, 0, 4);
        if (!n) return std::nullopt;
        return TextNode{"MID$(" + s->text + ", " + start->text + ", " + n->text + ")",
                        from >= length ? "" : v.substr(from, static_cast<size_t>(n->value.i))};
      }
      case 6: {
        std::string r = v;
        const bool upper = Chance(2);
        for (char& ch : r) ch = static_cast<char>(upper ? std::toupper(ch) : std::tolower(ch));
        return TextNode{std::string(upper ? "UCASE$(" : "LCASE$(") + s->text + ")", r};
      }
      case 7: {
        const size_t first = v.find_first_not_of(' '), last = v.find_last_not_of(' ');
        switch (Pick(3)) {
          case 0:
            return TextNode{"TRIM$(" + s->text + ")",
                            first == std::string::npos ? "" : v.substr(first, last - first + 1)};
          case 1:
            return TextNode{"LTRIM$(" + s->text + ")", first == std::string::npos ? "" : v.substr(first)};
          default:
            return TextNode{"RTRIM$(" + s->text + ")", last == std::string::npos ? "" : v.substr(0, last + 1)};
        }
      }
      case 8: {
        const std::optional<Node> w = Count(depth, 0, static_cast<int>(length) + 4);
        if (!w) return std::nullopt;
        const size_t width = static_cast<size_t>(w->value.i);
        const char* names[] = {"LJUST$", "RJUST$", "CJUST$"};
        const int k = Pick(3);
        std::string r;
        if (length >= width) {
          r = v.substr(0, width);
        } else {
          const size_t pad = width - length, before = k == 0 ? 0 : k == 1 ? pad : pad / 2;
          r = std::string(before, ' ') + v + std::string(pad - before, ' ');
        }
        return TextNode{std::string(names[k]) + "(" + s->text + ", " + w->text + ")", r};
      }
      case 9: {
        const std::optional<TextNode> insert = Text(depth - 1);
        const std::optional<Node> start = Count(depth, 1, static_cast<int>(length) + 2);
        if (!insert || !start) return std::nullopt;
        const size_t p = static_cast<size_t>(start->value.i) - 1;
        size_t n = SIZE_MAX;
        std::string call = "STUFF$(" + s->text + ", " + insert->text + ", " + start->text;
        if (Chance(2)) {
          const std::optional<Node> count = Count(depth, 0, 4);
          if (!count) return std::nullopt;
          n = static_cast<size_t>(count->value.i);
          call += ", " + count->text;
        }
        std::string r = v;
        if (p < length) {
          const size_t m = std::min({n, insert->value.size(), length - p});
          r.replace(p, m, insert->value.substr(0, m));
        }
        return TextNode{call + ")", r};
      }
      case 10: {
        const std::optional<TextNode> t = Text(depth - 1);
        if (!t) return std::nullopt;
        return TextNode{"Fj$(" + s->text + ", " + t->text + ")", v + "." + t->value};
      }
      default:
        return TextNode{"STRING$(" + s->text + ")", v};
    }
  }

  // A number worked out from text: a length, a search, a byte or a comparison; or the equality of complex values.
  std::optional<Node> FromText(int depth) {
    if (Chance(6)) {
      const T type = Chance(2) ? T::SComplex : T::DComplex;
      const std::optional<ComplexNode> a = Complex(depth - 1, type), b = Complex(depth - 1, type);
      if (!a || !b) return std::nullopt;
      const bool equal = a->re == b->re && a->im == b->im;
      const bool asked = Chance(2);
      return Node{"(" + a->text + (asked ? " = " : " <> ") + b->text + ")", {T::KLong, equal == asked ? -1 : 0}};
    }
    const std::optional<TextNode> s = Text(depth - 1);
    if (!s) return std::nullopt;
    const std::string& v = s->value;
    switch (Pick(5)) {
      case 0:
        return Node{"LEN(" + s->text + ")",
                    {T::KLong, s->declaredSize > 0 ? s->declaredSize : static_cast<int64_t>(v.size())}};
      case 1: {
        if (v.empty()) return std::nullopt;
        const std::optional<Node> p = Count(depth, 1, static_cast<int>(v.size()));
        if (!p) return std::nullopt;
        const auto byte = static_cast<unsigned char>(v[static_cast<size_t>(p->value.i) - 1]);
        return Node{"ASC(" + s->text + ", " + p->text + ")", {T::KLong, byte}};
      }
      case 2:
        return Search(depth, *s);
      default: {
        const std::optional<TextNode> t = Text(depth - 1);
        if (!t) return std::nullopt;
        struct Order {
          const char* text;
          bool (*holds)(int);
        };
        constexpr Order kOrders[] = {
            {"=", [](int r) { return r == 0; }}, {"<>", [](int r) { return r != 0; }},
            {"<", [](int r) { return r < 0; }},  {"<=", [](int r) { return r <= 0; }},
            {">", [](int r) { return r > 0; }},  {">=", [](int r) { return r >= 0; }},
        };
        const Order& order = kOrders[Pick(static_cast<int>(std::size(kOrders)))];
        // Bytes compare unsigned, and a string that is the start of another is the smaller.
        const int r = v.compare(t->value);
        return Node{"(" + s->text + " " + order.text + " " + t->text + ")", {T::KLong, order.holds(r) ? -1 : 0}};
      }
    }
  }

  // INSTR, INSTRI or RINSTR, with or without a start.
  std::optional<Node> Search(int depth, const TextNode& s) {
    const std::optional<TextNode> find = Text(depth - 1);
    if (!find) return std::nullopt;
    const int kind = Pick(3);
    const char* names[] = {"INSTR", "INSTRI", "RINSTR"};
    std::string call = std::string(names[kind]) + "(" + s.text + ", " + find->text;
    int64_t start = 0;
    if (Chance(2)) {
      const std::optional<Node> n = Count(depth, 0, static_cast<int>(s.value.size()) + 2);
      if (!n) return std::nullopt;
      start = n->value.i;
      call += ", " + n->text;
    }
    std::string text = s.value, pattern = find->value;
    if (kind == 1) {
      for (char& ch : text) ch = static_cast<char>(std::toupper(ch));
      for (char& ch : pattern) ch = static_cast<char>(std::toupper(ch));
    }
    int64_t found = 0;
    if (!text.empty() && !pattern.empty() && pattern.size() <= text.size()) {
      const auto length = static_cast<int64_t>(text.size());
      if (kind == 2) {
        const int64_t last = length - static_cast<int64_t>(pattern.size()) + 1;
        const int64_t from = start >= 1 && start <= last ? start : last;
        const size_t at = text.rfind(pattern, static_cast<size_t>(from - 1));
        found = at == std::string::npos ? 0 : static_cast<int64_t>(at) + 1;
      } else if (start <= length) {
        const size_t at = text.find(pattern, static_cast<size_t>(std::max<int64_t>(start, 1) - 1));
        found = at == std::string::npos ? 0 : static_cast<int64_t>(at) + 1;
      }
    }
    return Node{call + ")", {T::KLong, found}};
  }

  std::mt19937 random_;
};

// A number as the source writes it.
std::string SourceOf(Val v) { return IsFloat(v.type) ? std::to_string(static_cast<double>(v.f)) : std::to_string(v.i); }

std::string TextOf(Val v) {
  if (IsFloat(v.type)) return std::to_string(static_cast<int64_t>(std::nearbyint(v.f * 16)));
  return std::to_string(v.i);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: generate_expressions SEED COUNT BASE [OPTION...]\n", stderr);
    return 2;
  }
  const uint32_t seed = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10));
  const int count = std::atoi(argv[2]);
  const std::string base = argv[3];
  Generator g(seed);
  const TrialProgram trials = WriteConversionTrials(seed, count * 2 / 5);

  std::string source = "' Random expressions from seed " + std::to_string(seed) + ", with their values.\n";
  // The compiler's options for one more build of the same program.
  if (argc > 4) {
    source += "' also with:";
    for (int i = 4; i < argc; ++i) source += std::string(" ") + argv[i];
    source += '\n';
  }
  source += "CONSOLE\n" + trials.types + "TYPE Rec\n";
  for (const Generator::RecordMember& member : Generator::RecordMembers()) {
    source += std::string("  ") + member.declaration + "\n";
  }
  source += "  STRING * " + std::to_string(Generator::kFixedTextSize) + " .nm\nEND TYPE\nDECLARE FUNCTION Entry ()\n" +
            trials.declarations + "DECLARE FUNCTION GIANT Fg (GIANT x)\n";
  source += "DECLARE FUNCTION DOUBLE Fd (DOUBLE x)\nDECLARE FUNCTION SLONG Fs (SLONG x)\n";
  source += "DECLARE FUNCTION Fj$ (x$, y$)\n\nFUNCTION Entry ()\n";
  // Declarations come before the first statement.
  source += "  SCOMPLEX zs1, zs2, zs3, rs\n  DCOMPLEX zd1, zd2, zd3, rd\n  Rec rec\n  Rec recs[]\n";
  for (const Variable& v : Generator::Variables()) source += std::string("  ") + v.name + " = " + v.init + "\n";
  source += "  o = 12345\n";
  source += "  DIM recs[" + std::to_string(Generator::kRecords - 1) + "]\n";
  for (int row = -1; row < Generator::kRecords; ++row) {
    const std::string record = row < 0 ? "rec" : "recs[" + std::to_string(row) + "]";
    source += "  " + record + ".nm = \"" + Generator::FixedTextOf(row) + "\"\n";
    for (const Generator::RecordMember& member : Generator::RecordMembers()) {
      for (int i = 0; i < (member.isArray ? Generator::kRecordArrayLength : 1); ++i) {
        const std::string value = SourceOf(member.value(row, i));
        const std::string subscript = member.isArray ? "[" + std::to_string(i) + "]" : "";
        source += "  " + record + "." + member.name;
        source += subscript;
        source += " = " + value + "\n";
      }
    }
  }
  for (const Generator::NumberArray& array : Generator::Arrays()) {
    source += std::string("  DIM ") + array.name + "[" + std::to_string(Generator::kArrayLength - 1) + "]\n";
    for (int i = 0; i < Generator::kArrayLength; ++i) {
      const std::string value = SourceOf(array.element(i));
      source += std::string("  ") + array.name + "[" + std::to_string(i) + "] = " + value + "\n";
    }
  }

  for (const TextVariable& v : Generator::TextVariables()) {
    source += std::string("  ") + v.name + " = \"" + v.value + "\"\n";
  }
  source += "  DIM ts$[" + std::to_string(Generator::kTextArrayLength - 1) + "]\n";
  for (int i = 0; i < Generator::kTextArrayLength; ++i) {
    source += "  ts$[" + std::to_string(i) + "] = \"" + Generator::TextElement(i) + "\"\n";
  }
  for (const ComplexVariable& v : Generator::ComplexVariables()) {
    source += std::string("  ") + v.name + ".R = " + std::to_string(static_cast<double>(v.re)) + "\n";
    source += std::string("  ") + v.name + ".I = " + std::to_string(static_cast<double>(v.im)) + "\n";
  }

  std::string expected;
  std::string accumulated;  // what a$ holds
  for (int written = 0; written < count - count * 2 / 5;) {
    const int kind = g.Pick(10);
    if (kind >= 7) {
      if (kind == 9) {
        const T type = g.Chance(2) ? T::SComplex : T::DComplex;
        const std::optional<ComplexNode> z = g.Complex(1 + g.Pick(4), type);
        if (!z) continue;
        const std::string r = type == T::SComplex ? "rs" : "rd";
        source += "  " + r + " = " + z->text + "\n";
        source += "  PRINT STRING$(GIANT(" + r + ".R * 16)); \" \"; ";
        source += "STRING$(GIANT(" + r + ".I * 16))\n";
        expected += TextOf({T::Double, 0, z->re});
        expected += ' ';
        expected += TextOf({T::Double, 0, z->im});
        expected += '\n';
        ++written;
        continue;
      }
      const std::optional<TextNode> t = g.Text(1 + g.Pick(5));
      if (!t) continue;
      switch (g.Pick(4)) {
        case 0:
          source += "  PRINT \"<\"; " + t->text + "; \">\"\n";
          break;
        case 1:
          source += "  r$ = " + t->text + "\n  PRINT \"<\"; r$; \">\"\n";
          break;
        case 2: {
          // Appending to the variable that is assigned hands its string to the join, also when more joins of
          // plain operands follow, unless one of them is the variable itself.
          if (accumulated.size() > 100) {
            source += "  a$ = \"\"\n";
            accumulated.clear();
          }
          std::string line = "  a$ = a$";
          std::string added;
          const int joins = g.Chance(2) ? 1 : 2 + g.Pick(3);
          for (int j = 0; j < joins; ++j) {
            if (j == 0 && !g.Chance(4)) {
              line += " + " + t->text;
              added += t->value;
            } else if (g.Chance(5)) {
              line += " + a$";
              added += accumulated;
            } else {
              const TextVariable& v =
                  Generator::TextVariables()[g.Pick(static_cast<int>(Generator::TextVariables().size()))];
              line += std::string(" + ") + (g.Chance(2) ? v.name : "\"" + std::string(v.value) + "\"");
              added += v.value;
            }
          }
          source += line + "\n";
          accumulated += added;
          source += "  PRINT \"<\"; a$; \">\"\n";
          expected += "<" + accumulated + ">\n";
          ++written;
          continue;
        }
        default:
          source += "  PRINT \"<\" + " + t->text + " + \">\"\n";
      }
      expected += "<" + t->value + ">\n";
      ++written;
      continue;
    }
    std::optional<Node> e = g.Expression(2 + g.Pick(5));
    if (!e) continue;
    // A test jumps on the flags that a final comparison leaves, without making a value of them.
    if (!IsFloat(e->value.type) && g.Chance(4)) {
      const std::optional<Node> test = g.Chance(2) ? g.Comparison(2 + g.Pick(4)) : e;
      if (!test) continue;
      source += "  IF " + test->text + " THEN PRINT \"T\" ELSE PRINT \"F\"\n";
      expected += test->value.i != 0 ? "T\n" : "F\n";
      ++written;
      continue;
    }
    // A live outer value: (o - o) is worked out first and waits in an accumulator.
    if (g.Chance(2)) {
      const T type = Common(T::KLong, e->value.type);
      Val value = To(e->value, type);
      if (IsWord(type)) value = Val{type, Reinterpret(e->value.i, type)};
      e = Node{"((o - o) + " + e->text + ")", value};
    }
    const std::string text = IsFloat(e->value.type) ? "GIANT(" + e->text + " * 16)" : e->text;
    source += "  PRINT STRING$(" + text + ")\n";
    expected += TextOf(e->value) + "\n";
    ++written;
  }
  source += trials.calls;
  expected += trials.expected;
  source += "END FUNCTION\n" + trials.functions + "\nFUNCTION GIANT Fg (GIANT x)\n  RETURN x + 1\nEND FUNCTION\n";
  source += "\nFUNCTION DOUBLE Fd (DOUBLE x)\n  RETURN x * 2\nEND FUNCTION\n";
  source += "\nFUNCTION SLONG Fs (SLONG x)\n  RETURN x - 3\nEND FUNCTION\n";
  source += "\nFUNCTION Fj$ (x$, y$)\n  RETURN x$ + \".\" + y$\nEND FUNCTION\n";

  std::ofstream(base + ".k", std::ios::binary) << source;
  std::ofstream(base + ".out", std::ios::binary) << expected;
  return 0;
}
