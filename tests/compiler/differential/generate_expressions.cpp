// Writes a Kova program of random, well-typed expressions and the output that it must print, worked out here by an
// independent model of the language's arithmetic.
//
//   generate_expressions SEED COUNT BASE      writes BASE.k and BASE.out
//
// The expressions mix every integer and floating type, nest deep enough to spill, call functions, read array
// elements, and half of them keep a value live in an accumulator while they are worked out. An expression whose
// value would trap (an overflow, a division by zero) or would depend on rounding is not written: floating values
// are kept to numbers that every precision holds exactly, so the model needs no floating-point of its own beyond
// exact sums and products.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

enum class T { SLong, ULong, KLong, Giant, Single, Double, LongDouble };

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

enum class Op { Add, Sub, Mul, Div, Mod, Less, Equal, GreaterOrEqual, Unequal, And, Or, Xor };

struct OpInfo {
  Op op;
  const char* text;
  bool integersOnly;
  bool comparison;
};

constexpr OpInfo kOps[] = {
    {Op::Add, "+", false, false},     {Op::Sub, "-", false, false},
    {Op::Mul, "*", false, false},     {Op::Div, "/", false, false},
    {Op::Mod, "MOD", true, false},    {Op::Less, "<", false, true},
    {Op::Equal, "=", false, true},    {Op::GreaterOrEqual, ">=", false, true},
    {Op::Unequal, "<>", false, true}, {Op::And, "AND", true, false},
    {Op::Or, "OR", true, false},      {Op::Xor, "XOR", true, false},
};

std::optional<Val> Compare(const OpInfo& info, Val a, Val b) {
  bool holds = false;
  const auto test = [&](auto x, auto y) {
    switch (info.op) {
      case Op::Less:
        return x < y;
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

std::optional<Val> Apply(const OpInfo& info, Val a, Val b) {
  if (info.integersOnly && (IsFloat(a.type) || IsFloat(b.type))) return std::nullopt;
  const T type = Common(a.type, b.type);
  // Between 32-bit types nothing is converted: the bits are read in the type of the operation.
  const Val x = IsWord(type) ? Val{type, Reinterpret(a.i, type)} : To(a, type);
  const Val y = IsWord(type) ? Val{type, Reinterpret(b.i, type)} : To(b, type);
  if (info.comparison) return Compare(info, x, y);
  if (IsFloat(type)) return Floating(info.op, type, x.f, y.f);
  return Integer(info.op, type, x.i, y.i);
}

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
    switch (Pick(8)) {
      case 0:
        return Unary(depth);
      case 1:
        return Call(depth);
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
  static int64_t SlongElement(int i) { return 10 * i - 25; }
  static long double DoubleElement(int i) { return 0.5L * i - 1; }

 private:
  std::optional<Node> Leaf(int depth) {
    switch (Pick(depth > 0 ? 5 : 4)) {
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
      default:
        return Element(depth);
    }
  }

  // as&[index] or ad#[index], with an index that is a literal, a variable or an expression.
  std::optional<Node> Element(int depth) {
    const bool isDouble = Chance(2);
    const char* name = isDouble ? "ad#" : "as&";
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
    const Val value = isDouble ? Val{T::Double, 0, DoubleElement(i)} : Val{T::SLong, SlongElement(i)};
    return Node{std::string(name) + "[" + index->text + "]", value};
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
    const std::optional<Node> right = Expression(depth - 1);
    if (!left || !right) return std::nullopt;
    const OpInfo& info = kOps[Pick(static_cast<int>(std::size(kOps)))];
    const std::optional<Val> value = Apply(info, left->value, right->value);
    if (!value) return std::nullopt;
    return Node{"(" + left->text + " " + info.text + " " + right->text + ")", *value};
  }

  std::mt19937 random_;
};

std::string TextOf(Val v) {
  if (IsFloat(v.type)) return std::to_string(static_cast<int64_t>(std::nearbyint(v.f * 16)));
  return std::to_string(v.i);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: generate_expressions SEED COUNT BASE\n", stderr);
    return 2;
  }
  const uint32_t seed = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10));
  const int count = std::atoi(argv[2]);
  const std::string base = argv[3];
  Generator g(seed);

  std::string source = "' Random expressions from seed " + std::to_string(seed) + ", with their values.\n";
  source += "CONSOLE\nDECLARE FUNCTION Entry ()\nDECLARE FUNCTION GIANT Fg (GIANT x)\n";
  source += "DECLARE FUNCTION DOUBLE Fd (DOUBLE x)\nDECLARE FUNCTION SLONG Fs (SLONG x)\n\nFUNCTION Entry ()\n";
  for (const Variable& v : Generator::Variables()) source += std::string("  ") + v.name + " = " + v.init + "\n";
  source += "  o = 12345\n  DIM as&[7]\n  DIM ad#[7]\n";
  for (int i = 0; i < Generator::kArrayLength; ++i) {
    source += "  as&[" + std::to_string(i) + "] = " + std::to_string(Generator::SlongElement(i)) + "\n";
    const std::string d = std::to_string(static_cast<double>(Generator::DoubleElement(i)));
    source += "  ad#[" + std::to_string(i) + "] = " + d + "\n";
  }

  std::string expected;
  for (int written = 0; written < count;) {
    std::optional<Node> e = g.Expression(2 + g.Pick(5));
    if (!e) continue;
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
  source += "END FUNCTION\n\nFUNCTION GIANT Fg (GIANT x)\n  RETURN x + 1\nEND FUNCTION\n";
  source += "\nFUNCTION DOUBLE Fd (DOUBLE x)\n  RETURN x * 2\nEND FUNCTION\n";
  source += "\nFUNCTION SLONG Fs (SLONG x)\n  RETURN x - 3\nEND FUNCTION\n";

  std::ofstream(base + ".k", std::ios::binary) << source;
  std::ofstream(base + ".out", std::ios::binary) << expected;
  return 0;
}
