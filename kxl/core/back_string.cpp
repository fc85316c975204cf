// Both directions read one table of letter escapes; every other byte is written by its number.

#include "kxl/core/back_string.h"

#include <algorithm>

#include "base/ascii.h"

namespace kxl {
namespace {

// Translates between raw bytes and text with backslash escapes. Reading consumes a view from the
// front, one plain byte or one whole escape at a time. Writing runs through one shared loop, and
// the three public writers differ only in the test that picks the bytes to escape.
struct LetterEscape {
  char letter;
  char byte;
};

// Letters and bytes each occur once here, so a byte written by its letter reads back as the same
// byte.
constexpr LetterEscape kLetterEscapes[] = {{'a', '\a'},   {'b', '\b'}, {'t', '\t'}, {'n', '\n'},
                                           {'v', '\v'},   {'f', '\f'}, {'r', '\r'}, {'e', '\x1B'},
                                           {'d', '\x7F'}, {'"', '"'},  {'\\', '\\'}};

// One character can name any value from 0 to 31: '0' to '9' give 0 to 9, and 'A' to 'V' give 10 to
// 31. Case matters, since small letters go to the table.
char EscapeValue(char letter) {
  if (base::IsDigit(letter)) return static_cast<char>(letter - '0');
  if (letter >= 'A' && letter <= 'V') return static_cast<char>(letter - 'A' + 10);
  if (letter == 'z') return '\xFF';  // read, but never written
  const auto* escape = std::ranges::find(kLetterEscapes, letter, &LetterEscape::letter);
  return escape != std::end(kLetterEscapes) ? escape->byte : letter;
}

// Takes the digits that follow "\x" or "\o". Without any, the letter stands for itself.
char TakeNumber(std::string_view& text, char letter, int radix, size_t mostDigits) {
  int value = 0;
  size_t digits = 0;
  for (; digits < std::min(mostDigits, text.size()); ++digits) {
    const int digit = base::HexDigitValue(text[digits]);
    // The radix test also ends an octal number at 8, 9 or a letter, which then stays in the text.
    if (digit < 0 || digit >= radix) break;
    value = value * radix + digit;
  }
  text.remove_prefix(digits);
  // The cast keeps the low eight bits, so "\o777", which is 511, gives byte 255.
  return digits > 0 ? static_cast<char>(value) : letter;
}

// The text must not be empty; the caller checks that a byte follows the backslash.
char TakeEscape(std::string_view& text) {
  const char letter = text.front();
  text.remove_prefix(1);
  if (letter == 'x') return TakeNumber(text, letter, 16, 2);
  if (letter == 'o') return TakeNumber(text, letter, 8, 3);
  return EscapeValue(letter);
}

bool NeedsEscape(unsigned char byte) { return byte < ' ' || byte == '"' || byte == '\\'; }

void AppendEscape(std::string& text, unsigned char byte) {
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  text += '\\';
  const auto* escape = std::ranges::find(kLetterEscapes, static_cast<char>(byte), &LetterEscape::byte);
  if (escape != std::end(kLetterEscapes)) {
    text += escape->letter;
  } else {
    // Two digits are written even for small values, since the reader takes up to two: byte 1
    // before a '2' becomes "\x012" and reads back correctly.
    text += {'x', kHexDigits[byte / 16], kHexDigits[byte % 16]};
  }
}

template <typename Predicate>
std::string EscapeIf(std::string_view bytes, Predicate escaped) {
  std::string text;
  text.reserve(bytes.size());
  for (const char byte : bytes) {
    if (escaped(byte)) {
      AppendEscape(text, byte);
    } else {
      text += byte;
    }
  }
  return text;
}

}  // namespace

std::string BackStringToBinString(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  while (!text.empty()) {
    const char c = text.front();
    text.remove_prefix(1);
    // A backslash at the very end has nothing to escape and is kept as a byte.
    bytes += c == '\\' && !text.empty() ? TakeEscape(text) : c;
  }
  return bytes;
}

std::string BinStringToBackString(std::string_view bytes) { return EscapeIf(bytes, NeedsEscape); }

std::string BinStringToBackStringNL(std::string_view bytes) {
  return EscapeIf(bytes, [](unsigned char byte) { return byte != '\n' && NeedsEscape(byte); });
}

std::string BinStringToBackStringThese(std::string_view bytes, std::span<const int32_t> marks) {
  // Marks can also escape bytes that the usual rule leaves alone: a nonzero entry 127 writes that
  // byte as "\d".
  return EscapeIf(bytes,
                  [marks](unsigned char byte) { return byte < marks.size() ? marks[byte] != 0 : NeedsEscape(byte); });
}

}  // namespace kxl
