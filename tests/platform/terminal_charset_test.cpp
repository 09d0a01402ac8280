// The terminal's character set: which one a locale gets, and what each PC character becomes in it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/terminal/charset.h"

namespace platform::terminal {
namespace {

constexpr std::string_view kVt100LineDrawing = "`afgjklmnopqrstuvwxyz{|}~+,-.0";

bool InSet(char32_t character, Charset set) {
  bool ascii = character >= 0x20 && character <= 0x7E;
  if (set == Charset::Latin1) return ascii || (character >= 0xA0 && character <= 0xFF);
  return ascii;
}

// Every PC code in every set: UTF-8 shows the glyph itself; an 8-bit set gets only characters it
// has (so never a C1 control), with a line-drawing key from the VT100 set where one is offered.
TEST(TerminalCharset, EveryCodeGoesOutInTheSet) {
  for (int code = 0; code < 256; ++code) {
    auto pc = static_cast<std::uint8_t>(code);
    Glyph utf8 = GlyphFor(pc, Charset::Utf8);
    EXPECT_EQ(utf8.character, Cp437ToUnicode(pc)) << code;
    EXPECT_EQ(utf8.lineDrawing, 0) << code;
    for (Charset set : {Charset::Latin1, Charset::Ascii}) {
      Glyph glyph = GlyphFor(pc, set);
      EXPECT_TRUE(InSet(glyph.character, set)) << code << " gives " << +glyph.character;
      if (InSet(Cp437ToUnicode(pc), set)) {
        EXPECT_EQ(glyph.character, Cp437ToUnicode(pc)) << code << ": the set has it";
        EXPECT_EQ(glyph.lineDrawing, 0) << code;
      }
      if (glyph.lineDrawing != 0) {
        EXPECT_NE(kVt100LineDrawing.find(glyph.lineDrawing), std::string_view::npos) << code;
      }
      std::string bytes;
      AppendEncoded(bytes, glyph.character, set);
      ASSERT_EQ(bytes.size(), 1u) << code;
      auto byte = static_cast<unsigned char>(bytes[0]);
      EXPECT_FALSE(byte < 0x20 || (byte >= 0x7F && byte <= 0x9F)) << code << " sends " << +byte;
    }
  }
}

struct GlyphCase {
  std::uint8_t code;
  char32_t latin1;
  char32_t ascii;
  char lineDrawing;  // in the sets that lack the glyph
};

// What the screens use: the boxes, the field's cells and border, the signs Latin-1 has.
constexpr GlyphCase kGlyphCases[] = {
    {'A', U'A', U'A', 0},         {0x00, U' ', U' ', 0},        {0xC9, U'+', U'+', 'l'},
    {0xCD, U'=', U'=', 'q'},      {0xBA, U'|', U'|', 'x'},      {0xBC, U'+', U'+', 'j'},
    {0xC4, U'-', U'-', 'q'},      {0xC2, U'+', U'+', 'w'},      {0xB0, U'.', U'.', 'a'},
    {0xDB, U'#', U'#', '0'},      {0xDC, U'_', U'_', 0},        {0x02, U'o', U'o', 0},
    {0x18, U'^', U'^', '-'},      {0xFA, U'\u00B7', U'.', '~'}, {0xF8, U'\u00B0', U'o', 'f'},
    {0xF1, U'\u00B1', U'+', 'g'}, {0xFD, U'\u00B2', U'2', 0},   {0xAB, U'\u00BD', U'/', 0},
    {0x81, U'\u00FC', U'u', 0},   {0x82, U'\u00E9', U'e', 0},   {0x9C, U'\u00A3', U'L', '}'},
    {0xE3, U'p', U'p', '{'},
};

TEST(TerminalCharset, NearestCharacters) {
  for (const GlyphCase& c : kGlyphCases) {
    Glyph latin1 = GlyphFor(c.code, Charset::Latin1);
    Glyph ascii = GlyphFor(c.code, Charset::Ascii);
    EXPECT_EQ(latin1.character, c.latin1) << +c.code;
    EXPECT_EQ(ascii.character, c.ascii) << +c.code;
    EXPECT_EQ(ascii.lineDrawing, c.lineDrawing) << +c.code;
    EXPECT_EQ(latin1.lineDrawing, latin1.character == c.ascii ? c.lineDrawing : 0) << +c.code;
  }
}

TEST(TerminalCharset, EncodesInTheSet) {
  std::string bytes;
  AppendEncoded(bytes, U'\u00B0', Charset::Utf8);
  AppendEncoded(bytes, U'\u2554', Charset::Utf8);
  AppendEncoded(bytes, U'\u00B0', Charset::Latin1);
  AppendEncoded(bytes, U'q', Charset::Ascii);
  EXPECT_EQ(bytes, "\xC2\xB0\xE2\x95\x94\xB0q");
}

TEST(TerminalCharset, NamesOfSets) {
  struct {
    const char* codeset;
    Charset set;
  } const cases[] = {
      {"UTF-8", Charset::Utf8},        {"utf8", Charset::Utf8},
      {"ISO-8859-1", Charset::Latin1}, {"ISO8859-1", Charset::Latin1},
      {"iso88591", Charset::Latin1},   {"ANSI_X3.4-1968", Charset::Ascii},
      {"US-ASCII", Charset::Ascii},    {"ISO-8859-15", Charset::Ascii},
      {"KOI8-R", Charset::Ascii},      {"", Charset::Ascii},
  };
  for (const auto& c : cases) EXPECT_EQ(CharsetNamed(c.codeset), c.set) << c.codeset;
}

// C.UTF-8 stands in for a locale nobody set; a locale that names its own set keeps it.
TEST(TerminalCharset, LocaleGivesWayToUtf8OnlyWhereNoneWasSet) {
  struct {
    const char* chosen;
    const char* requested;
    bool utf8Instead;
  } const cases[] = {
      {"C", "", true},
      {"POSIX", "POSIX", true},
      {"C.UTF-8", "C.UTF-8", false},
      {"en_US.UTF-8", "en_US.UTF-8", false},
      {"en_US.ISO-8859-1", "en_US.ISO-8859-1", false},
      {"en_US", "en_US", false},
      // Not installed: setlocale answered null and left "C".
      {nullptr, "en_US.UTF-8", true},
      {nullptr, "de_DE.utf8@euro", true},
      {nullptr, "de_DE", true},
      {nullptr, "", true},
      {nullptr, "en_US.ISO-8859-1", false},
      {nullptr, "de_DE.ISO-8859-15@euro", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WantsUtf8Instead(c.chosen, c.requested), c.utf8Instead)
        << (c.chosen ? c.chosen : "(none)") << " for " << c.requested;
  }
}

}  // namespace
}  // namespace platform::terminal
