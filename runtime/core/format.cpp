// FORMAT$. A numeric field is read into a Field, the value's STR$ text is taken apart into digits and the place of
// the point, and the digits are then padded, rounded and punctuated as the field asks.

#include "runtime/core/format.h"

#include "base/ascii.h"
#include "runtime/core/number_scanner.h"

namespace kvr {
namespace {

// Classes that decide where a field goes on: it takes the next character while that one's class is not lower.
int FieldClass(char c) {
  switch (c) {
    case '&':
      return 20;
    case '<':
    case '|':
    case '>':
      return 30;
    case '+':
    case '-':
    case '(':
      return 40;
    case '*':
      return 50;
    case '$':
      return 60;
    case '#':
      return 70;
    case ',':
      return 80;
    case '.':
      return 90;
    default:
      return 0;
  }
}

// The classes by which the opening run of a numeric field is checked.
int OpeningClass(char c) {
  switch (c) {
    case '+':
    case '-':
    case '(':
    case '*':
    case '$':
    case ',':
    case '.':
      return FieldClass(c);
    case '#':
      return 100;
    default:
      return 0;
  }
}

bool IsFieldStart(char c) { return c == '&' || c == '<' || c == '|' || c == '>' || c == '#'; }
bool IsDigitMark(char c) { return c == ',' || c == '.' || c == '#'; }

constexpr std::string_view kNumberWithAmpersand = "FORMAT$() : error : (numeric data with '&')";
constexpr std::string_view kNumberWithString = "FORMAT$() : error : (can't print number with string format)";
constexpr std::string_view kStringForNumber = "FORMAT$() : error : (string argument)";

struct Field {
  enum class Kind { Number, WholeString, Justified } kind = Kind::Number;
  char justify = 0;  // "<", "|" or ">"
  int width = 0;
  int integers = 0;
  int fractions = 0;
  bool point = false;
  bool commas = false;
  bool asterisks = false;
  bool currency = false;
  char leading = 0;   // "+" or "("
  char trailing = 0;  // "+", "-" or ")"
  int carets = 0;
};

// Copies literal text from `at`, and gives the index of the next field, or the end.
size_t CopyLiteral(std::string_view picture, size_t at, std::string& out) {
  while (at < picture.size()) {
    const char c = picture[at];
    if (c == '_') {
      if (at + 1 < picture.size()) out += picture[at + 1];
      at += 2;
      continue;
    }
    if (IsFieldStart(c) || (OpeningClass(c) != 0 && StartsNumericField(picture, at))) return at;
    out += c;
    ++at;
  }
  return picture.size();
}

// Reads the field at `at` and gives the index after it.
size_t ReadField(std::string_view picture, size_t at, Field& field) {
  const auto characterAt = [&](size_t i) { return i < picture.size() ? picture[i] : 'A'; };
  int currentClass = 0;
  char previous = 0;
  for (;;) {
    const char c = picture[at];
    char next = characterAt(at + 1);
    if (!(c == '#' && IsDigitMark(previous))) currentClass = FieldClass(c);
    const int nextClass = next == '#' && IsDigitMark(c) ? currentClass : FieldClass(next);
    ++at;
    if (c == '&') {
      field.kind = Field::Kind::WholeString;
      return at;
    }
    ++field.width;
    switch (c) {
      case '#':
        ++(field.point ? field.fractions : field.integers);
        break;
      case '.':
        field.point = true;
        break;
      case ',':
        ++field.integers;
        field.commas = true;
        break;
      case '*':
        ++field.integers;
        field.asterisks = true;
        break;
      case '$':
        field.currency = true;
        break;
      case '-':
        ++field.integers;
        break;
      case '+':
      case '(':
        field.leading = c;
        break;
      default:  // "<", "|" or ">"
        if (next != c) {
          field.kind = Field::Kind::Justified;
          field.justify = c;
          return at;
        }
    }
    if (next == '^') {
      int carets = 0;
      while (carets < 5 && characterAt(at + carets) == '^') ++carets;
      if (carets >= 4) {
        field.carets = carets;
        field.width += carets;
        at += carets;
        next = characterAt(at);
      }
    }
    if ((next == '-' || next == '+') && field.leading == 0) {
      field.trailing = next;
      ++field.width;
      return at + 1;
    }
    if (next == ')' && field.leading == '(') {
      field.trailing = ')';
      ++field.width;
      return at + 1;
    }
    if ((next == '.' && field.point) || field.carets != 0 || nextClass < currentClass) return at;
    previous = c;
  }
}

std::string Justify(std::string_view text, int width, char justify) {
  const size_t w = static_cast<size_t>(width);
  if (text.size() >= w) return std::string(text.substr(0, w));
  const size_t spaces = w - text.size();
  const size_t before = justify == '<' ? 0 : justify == '>' ? spaces : spaces / 2;
  return std::string(before, ' ') + std::string(text) + std::string(spaces - before, ' ');
}

// The value's digits without leading zeros, and how many of them stand before the point. Infinity and NaN have
// no digits: their word is kept as it stands.
struct Digits {
  bool negative = false;
  bool finite = true;
  std::string digits;
  int beforePoint = 0;
};

Digits DigitsOf(std::string_view text) {
  Digits d{.negative = !text.empty() && text.front() == '-'};
  std::string_view magnitude = text.empty() ? text : text.substr(1);
  if (!magnitude.empty() && magnitude.front() != '.' && !base::IsDigit(magnitude.front())) {
    d.finite = false;
    d.digits = magnitude;
    return d;
  }
  int exponent = 0;
  if (const size_t letter = magnitude.find_first_of("de"); letter != magnitude.npos) {
    exponent = ScanNumber(magnitude.substr(letter + 1)).asInt32();
    magnitude = magnitude.substr(0, letter);
  }
  const size_t point = magnitude.find('.');
  d.beforePoint = static_cast<int>(point == magnitude.npos ? magnitude.size() : point);
  for (const char c : magnitude) {
    if (c != '.') d.digits += c;
  }
  while (!d.digits.empty() && d.digits.front() == '0') {
    d.digits.erase(0, 1);
    --d.beforePoint;
  }
  d.beforePoint += exponent;
  return d;
}

struct Rounded {
  bool carriedOut = false;  // a carry went past the first digit, which is now "0"
  size_t carryStop = 0;     // where a carry stopped; the digit count when there was none
};

// Cuts or extends the digits to `count`, rounding half up.
Rounded RoundTo(std::string& digits, size_t count) {
  Rounded rounded{.carryStop = count};
  if (digits.size() <= count) {
    digits.resize(count, '0');
    return rounded;
  }
  const bool up = digits[count] >= '5';
  digits.resize(count);
  if (!up) return rounded;
  for (size_t i = count; i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      rounded.carryStop = i;
      return rounded;
    }
    digits[i] = '0';
  }
  rounded.carriedOut = true;
  return rounded;
}

// The digits of a field without an exponent part; sets `overflow` when they do not fit.
std::string FixedDigits(const Field& field, Digits d, bool& overflow) {
  const int integers = field.integers;
  int beforePoint = d.beforePoint;
  int pad = integers - beforePoint;
  if (pad > 0) d.digits.insert(0, static_cast<size_t>(pad), '0');
  const int count = pad < 0 ? beforePoint + field.fractions : integers + field.fractions;
  const Rounded rounded = RoundTo(d.digits, static_cast<size_t>(count));
  if (rounded.carriedOut) d.digits.insert(0, 1, '1');
  if (rounded.carriedOut || static_cast<int>(rounded.carryStop) < pad) {
    ++beforePoint;
    --pad;
  }
  const int wholeLength = integers > beforePoint ? integers : beforePoint;
  std::string whole = d.digits.substr(0, static_cast<size_t>(wholeLength));
  const std::string fraction = d.digits.substr(static_cast<size_t>(wholeLength));
  if (field.commas && beforePoint > 3) {
    for (int at = wholeLength - 3; at > wholeLength - beforePoint; at -= 3)
      whole.insert(static_cast<size_t>(at), 1, ',');
  }
  std::string text = field.point ? whole + "." + fraction : whole + fraction;
  if (beforePoint < integers && integers > 0) text.erase(0, static_cast<size_t>(beforePoint > 1 ? pad : integers - 1));
  overflow = static_cast<int>(text.size()) > integers + field.fractions + field.point;
  return text;
}

std::string ExponentDigits(const Field& field, Digits d, bool& overflow) {
  const int count = field.integers + field.fractions;
  if (RoundTo(d.digits, static_cast<size_t>(count)).carriedOut) {
    if (!d.digits.empty()) d.digits[0] = '1';
    ++d.beforePoint;
  }
  std::string text = d.digits;
  if (field.point) text.insert(static_cast<size_t>(field.integers), 1, '.');
  const int exponent = d.beforePoint - field.integers;
  const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
  const size_t room = static_cast<size_t>(field.carets - 2);
  std::string written(1, exponent < 0 ? '-' : '+');
  if (magnitude.size() < room) written.append(room - magnitude.size(), '0');
  written += magnitude;
  overflow = magnitude.size() > room;
  return text + "e" + written;
}

// The word of an infinity or a NaN, which no rounding or punctuation could make into digits.
std::string WordDigits(const Field& field, const Digits& d, bool& overflow) {
  overflow = static_cast<int>(d.digits.size()) > field.integers + field.fractions + field.point;
  return d.digits;
}

std::string SignedField(Field field, const Digits& d, const std::string& digits) {
  if (d.negative) {
    if (field.leading == 0 && field.trailing == 0) field.leading = '-';
    if (field.leading == '+') field.leading = '-';
    if (field.trailing == '+') field.trailing = '-';
  } else {
    if (field.leading == '(') field.leading = ' ';
    if (field.trailing == ')') field.trailing = ' ';
    if (field.trailing == '-') field.trailing = ' ';
  }
  std::string text;
  if (field.leading) text += field.leading;
  if (field.currency) text += '$';
  text += digits;
  if (field.trailing) text += field.trailing;
  if (text.size() < static_cast<size_t>(field.width)) {
    text.insert(0, static_cast<size_t>(field.width) - text.size(), field.asterisks ? '*' : ' ');
  }
  return text;
}

}  // namespace

bool StartsNumericField(std::string_view picture, size_t offset) {
  for (size_t at = offset; at + 1 < picture.size(); ++at) {
    const char next = picture[at + 1];
    if (OpeningClass(picture[at]) >= OpeningClass(next)) return false;
    if (next == '*' || next == '#' || next == ',') return true;
  }
  return false;
}

Formatted FormatPicture(std::string_view picture, const FormatValue& value) {
  Formatted out;
  size_t at = CopyLiteral(picture, 0, out.text);
  if (at >= picture.size()) return out;

  Field field;
  at = ReadField(picture, at, field);
  std::string marker;
  std::string text;
  if (field.kind == Field::Kind::WholeString) {
    if (!value.isString) return {out.text, kNumberWithAmpersand};
    text = value.text;
  } else if (field.kind == Field::Kind::Justified) {
    if (!value.isString) return {out.text, kNumberWithString};
    text = Justify(value.text, field.width, field.justify);
  } else {
    if (field.leading == '(' && field.trailing != ')') {
      out.text += '(';
      field.leading = 0;
      --field.width;
    }
    if (value.isString) return {out.text, kStringForNumber};
    const Digits d = DigitsOf(value.text);
    bool overflow = false;
    const std::string digits = !d.finite      ? WordDigits(field, d, overflow)
                               : field.carets ? ExponentDigits(field, d, overflow)
                                              : FixedDigits(field, d, overflow);
    if (overflow) marker = "%";
    text = SignedField(field, d, digits);
  }
  out.text += marker + text;
  CopyLiteral(picture, at, out.text);
  return out;
}

}  // namespace kvr
