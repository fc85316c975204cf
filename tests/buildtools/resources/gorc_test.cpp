// The resource compiler, checked byte for byte against the cross toolchain's own resource compiler.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/ascii.h"
#include "base/file.h"
#include "buildtools/resources/res_file.h"
#include "buildtools/resources/script.h"
#include "tests/harness/scratch.h"

namespace {

// Compiles small scripts with resources::CompileScript and checks the outcome in three ways: the
// .res bytes against those of windres, the text and place of each fault, and the limits on length
// and nesting just below and just above them. CompileBoth puts the files that the scripts name
// into a scratch folder, which our compiler reads through a callback and windres by running inside
// it. The fault and limit tests need no reference compiler, because their expectations are written
// out by hand. Le supplies the little-endian fields of the icon and bitmap files.
std::string Le(uint32_t value, int bytes) {
  std::string out;
  // Le(0x1234, 2) gives 0x34 and then 0x12; the shift binds tighter than the mask.
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
  return out;
}

// An icon file of two small images; the image bytes are copied as they are, so they need not be pictures.
std::string IconFile() {
  const std::string first = "first image bytes", second = "the second, longer image";
  // A 6-byte header and two 16-byte entries put the first image at 38. It has 17 bytes, so the
  // second starts at 55, which is what the last field of each entry says.
  std::string file = Le(0, 2) + Le(1, 2) + Le(2, 2);
  // The explicit length 4 keeps the zero bytes, at which the string would otherwise end.
  file += std::string("\x10\x10\x00\x00", 4) + Le(1, 2) + Le(32, 2) + Le(first.size(), 4) + Le(6 + 32, 4);
  file +=
      std::string("\x20\x20\x10\x00", 4) + Le(1, 2) + Le(4, 2) + Le(second.size(), 4) + Le(6 + 32 + first.size(), 4);
  return file + first + second;
}

// A 14-byte file header and 12 bytes of body make 26, which is both the file's size and the offset
// of the pixels. The resource leaves out the file header, so the body is all that reaches the
// .res.
std::string BitmapFile() { return "BM" + Le(14 + 12, 4) + Le(0, 4) + Le(14 + 12, 4) + "infoandbits!"; }

// Whole files as raw bytes, so comparing them covers headers, padding and the order of resources
// as well.
struct Compiled {
  std::string ours;
  std::string reference;
};

// Our .res and the reference compiler's for the same script, in a folder that also holds the files it names.
Compiled CompileBoth(const test::Scratch& scratch, const std::string& script) {
  scratch.Write("app.ico", IconFile());
  scratch.Write("picture.bmp", BitmapFile());
  scratch.Write("app.manifest", "<assembly manifestVersion=\"1.0\"/>\r\n");
  scratch.Write("app.rc", script);
  const resources::Compiled compiled = resources::CompileScript(
      script, [&](const std::string& name) { return base::ReadWholeFile(scratch.Path(name)); });
  // The message is evaluated only when the check fails, and then there is a fault to read.
  EXPECT_FALSE(compiled.fault) << compiled.fault->text << " at " << compiled.fault->line;
  // The cd lets windres find the files by their bare names and affects only the child shell, not
  // the test's own folder.
  const std::string command =
      base::Concat("cd '", scratch.folder(), "' && '", KOVA_WINDRES, "' -J rc -O res -i app.rc -o reference.res 2>&1");
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return {resources::WriteResFile(compiled.resources), scratch.Read("reference.res")};
}

TEST(GoRC, WritesWhatTheReferenceCompilerWrites) {
  // The string table script spreads over blocks of 16 numbers, where a string's block is its
  // number / 16 + 1: 1 falls in block 1, 17 in block 2 and 33 in block 3. String 2 comes from a
  // second STRINGTABLE and has to join string 1 in block 1.
  const char* scripts[] = {
      "#define IDI_APP 101\n"
      "IDI_APP ICON \"app.ico\"\n"
      "second ICON app.ico\n",

      // The reference compiler knows the manifest type only by its number.
      "#define RT_MANIFEST 24\n"
      "7 BITMAP MOVEABLE PURE \"picture.bmp\"\n"
      "1 24 \"app.manifest\"\n"
      "2 RT_MANIFEST \"app.manifest\"\n",

      "LANGUAGE 9, 1\n"
      "data RCDATA\n"
      "BEGIN\n"
      "  1, 2L, \"bytes\", 0x7FFF, L\"wide\" /* a comment */\n"
      "END\n"
      "300 RCDATA { -1, 0x10 | 0x01, (3 + 4) } // another\n"
      "301 RCDATA \"app.manifest\"\n",

      "#define IDS_LAST 33\n"
      "STRINGTABLE\n"
      "BEGIN\n"
      "  1, \"one\"\n"
      "  IDS_LAST \"thirty-three \"\"quoted\"\" \\t tab\"\n"
      "  17 \"seventeen\\n\\x41\"\n"
      "END\n"
      "STRINGTABLE { 2 \"caf\xe9 \x80\" }\n",

      "1 VERSIONINFO\n"
      "FILEVERSION 1,2,3,4\n"
      "PRODUCTVERSION 1,2\n"
      "FILEFLAGSMASK 0x3fL\n"
      "FILEFLAGS 0x0L\n"
      "FILEOS 0x40004L\n"
      "FILETYPE 0x1L\n"
      "FILESUBTYPE 0x0L\n"
      "BEGIN\n"
      "  BLOCK \"StringFileInfo\"\n"
      "  BEGIN\n"
      "    BLOCK \"040904b0\"\n"
      "    BEGIN\n"
      "      VALUE \"CompanyName\", \"Kova\"\n"
      "      VALUE \"FileDescription\", \"A program of five\"\n"
      "      VALUE \"FileVersion\", \"1.2.3.4\"\n"
      "    END\n"
      "  END\n"
      "  BLOCK \"VarFileInfo\"\n"
      "  BEGIN\n"
      "    VALUE \"Translation\", 0x409, 1200\n"
      "  END\n"
      "END\n",
  };
  for (const char* script : scripts) {
    // A new folder for each script, so that a reference.res left by an earlier one can never be
    // compared.
    test::Scratch scratch;
    const Compiled compiled = CompileBoth(scratch, script);
    EXPECT_EQ(compiled.ours, compiled.reference) << script;
  }
}

TEST(GoRC, FaultsNameLineAndColumn) {
  // Lines and columns count from 1: in the WIDGET case two blanks, the 1 and another blank put the
  // type at column 5. What is missing at the end of a script is reported where the text ends, so
  // after a final newline it is on the next line. Literals that start with a byte order mark are
  // split, because the digit 1 would otherwise continue the hexadecimal escape.
  const struct {
    const char* script;
    int line, column;
    const char* text;
  } cases[] = {
      {"1 DIALOG 0, 0, 10, 10\nBEGIN\nEND\n", 1, 3, "DIALOG resources are not supported"},
      {"\n  1 WIDGET \"x\"\n", 2, 5, "there is no resource type WIDGET"},
      {"#include \"resource.h\"\n", 1, 1, "#include is not supported, only a numeric #define"},
      {"#define NAME \"text\"\n", 1, 14, "a number is missing here"},
      {"1 ICON \"missing.ico\"\n", 1, 8, "cannot read the file missing.ico"},
      {"1 ICON \"picture.bmp\"\n", 1, 8, "this is no icon file"},
      {"1 BITMAP \"app.ico\"\n", 1, 10, "this is no bitmap file"},
      {"1 RCDATA { 1, 2\n", 2, 1, "END or } is missing"},
      {"STRINGTABLE { 1 \"a\"\n 1 \"b\" }\n", 2, 2, "string 1 is given twice"},
      {"1 RCDATA \"unended\n", 1, 10, "this string has no closing quote"},
      {"/* open\n1 RCDATA {}\n", 1, 1, "this comment has no end"},
      {"70000 RCDATA {}\n", 1, 1, "a resource number must lie between 0 and 65535"},
      {"1 VERSIONINFO\nFILEVERSON 1\nBEGIN\nEND\n", 2, 1, "a VERSIONINFO statement or BEGIN is missing here"},
      {"1 RCDATA { UNDEFINED }\n", 1, 12, "UNDEFINED is not defined"},
      {"\xFF\xFE"
       "1\0",
       1, 1, "this script is UTF-16 text, save it as ANSI text"},
      {"\xEF\xBB\xBF"
       "1 RCDATA { 1 }\n2 ICON\n",
       3, 1, "a file name is missing here"},
  };
  test::Scratch scratch;
  scratch.Write("app.ico", IconFile());
  scratch.Write("picture.bmp", BitmapFile());
  for (const auto& [script, line, column, text] : cases) {
    const resources::Compiled compiled = resources::CompileScript(
        script, [&](const std::string& name) { return base::ReadWholeFile(scratch.Path(name)); });
    ASSERT_TRUE(compiled.fault) << script;
    EXPECT_EQ(compiled.fault->text, text) << script;
    EXPECT_EQ(compiled.fault->line, line) << script;
    EXPECT_EQ(compiled.fault->column, column) << script;
    // The executable prints the text after "app.rc(2): ", so this keeps that colon the only one
    // after the file name.
    EXPECT_FALSE(base::Contains(compiled.fault->text, ":")) << script;
  }
}

// The lengths of strings and of version information are words, and version blocks and expressions are parsed by
// recursion: what would not fit, or would nest without end, is a fault at its place, and what just fits is
// compiled.
TEST(GoRC, RefusesWhatItsWordLengthsCannotHold) {
  const auto nested = [](int depth) {
    std::string script = "1 VERSIONINFO\nBEGIN\n";
    for (int level = 0; level < depth; ++level) script += "BLOCK \"a\"\nBEGIN\n";
    // One END more than there are blocks, for the BEGIN of VERSIONINFO itself.
    for (int level = 0; level <= depth; ++level) script += "END\n";
    return script;
  };
  const auto table = [](size_t length) { return "STRINGTABLE { 1 \"" + std::string(length, 'a') + "\" }\n"; };
  // 70000 characters of two bytes each are far more than a 16-bit length can state.
  const std::string value = "1 VERSIONINFO\nBEGIN\nVALUE \"k\", \"" + std::string(70000, 'v') + "\"\nEND\n";
  const struct {
    std::string script;
    int line, column;
    const char* text;  // the fault's text begins so; none where the script must compile
  } cases[] = {
      {nested(16), 0, 0, nullptr},
      {nested(17), 35, 1, "blocks nest more than 16 deep here"},
      {nested(100000), 35, 1, "blocks nest more than 16 deep here"},
      {table(65535), 0, 0, nullptr},
      {table(65536), 1, 17, "this string is longer than the 65535 characters that a string table holds"},
      {value, 1, 3, "this version information is "},
      {"1 RCDATA { " + std::string(200, '(') + "1" + std::string(200, ')') + " }", 0, 0, nullptr},
      {"1 RCDATA { " + std::string(100000, '-') + "1 }", 1, 268, "this expression nests more than 256 deep"},
  };
  for (const auto& [script, line, column, text] : cases) {
    // No script here names a file, so the reader has nothing to give.
    const resources::Compiled compiled =
        resources::CompileScript(script, [](const std::string&) { return std::optional<std::string>(); });
    if (!text) {
      EXPECT_FALSE(compiled.fault) << compiled.fault->text;
      continue;
    }
    ASSERT_TRUE(compiled.fault) << script.substr(0, 60);
    EXPECT_TRUE(compiled.fault->text.starts_with(text)) << compiled.fault->text;
    EXPECT_EQ(compiled.fault->line, line) << compiled.fault->text;
    EXPECT_EQ(compiled.fault->column, column) << compiled.fault->text;
  }
}

}  // namespace
