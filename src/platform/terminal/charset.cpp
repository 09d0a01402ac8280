#include "platform/terminal/charset.h"

#include <curses.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/cp437.h"

namespace platform::terminal {
namespace {

// The nearest ASCII character to each PC character, sixteen codes a row: the double lines as
// '=' and '|', every corner and junction as '+'.
constexpr std::string_view kNearestAscii =
    " oo*****#o#oodd*"   // 00h ☺☻♥♦♣♠•◘○◙♂♀♪♫☼
    "><|!PS-|^v><L-^v"   // 10h ►◄↕‼¶§▬↨↑↓→←∟↔▲▼
    " !\"#$%&'()*+,-./"  // 20h
    "0123456789:;<=>?"   // 30h
    "@ABCDEFGHIJKLMNO"   // 40h
    "PQRSTUVWXYZ[\\]^_"  // 50h
    "`abcdefghijklmno"   // 60h
    "pqrstuvwxyz{|}~^"   // 70h ... ⌂
    "CueaaaaceeeiiiAA"   // 80h ÇüéâäàåçêëèïîìÄÅ
    "EaAooouuyOUcLYPf"   // 90h ÉæÆôöòûùÿÖÜ¢£¥₧ƒ
    "aiounNao?--//!<>"   // A0h áíóúñÑªº¿⌐¬½¼¡«»
    ".:#|++++++|+++++"   // B0h ░▒▓│┤╡╢╖╕╣║╗╝╜╛┐
    "++++-++++++++=++"   // C0h └┴┬├─┼╞╟╚╔╩╦╠═╬╧
    "+++++++++++#_[]\""  // D0h ╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀
    "aBGpEsutFOOd8fen"   // E0h αßΓπΣσµτΦΘΩδ∞φε∩
    "=+><()/~o..vn2# ";  // F0h ≡±≥≤⌠⌡÷≈°∙·√ⁿ²■
static_assert(kNearestAscii.size() == 256);

// The VT100 line-drawing character (its acsc key) that stands for a PC character, ' ' for none:
// double lines become single ones, the shades the checkerboard, the full block the solid block.
constexpr std::string_view kLineDrawing =
    "    `  ~        "   // 00h ♦ •
    "        -.+,    "   // 10h ↑↓→←
    "                "   // 20h
    "                "   // 30h
    "                "   // 40h
    "                "   // 50h
    "                "   // 60h
    "                "   // 70h
    "                "   // 80h
    "            }   "   // 90h £
    "                "   // A0h
    "aaaxuuukkuxkjjjk"   // B0h
    "mvwtqnttmlvwtqnv"   // C0h
    "vwwmmllnnjl0    "   // D0h
    "   {            "   // E0h π
    " gzy    f~~     ";  // F0h ±≥≤ °∙·
static_assert(kLineDrawing.size() == 256);

void AppendUtf8(std::string& out, char32_t glyph) {
  if (glyph < 0x80) {
    out.push_back(static_cast<char>(glyph));
  } else if (glyph < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (glyph >> 6)));
    out.push_back(static_cast<char>(0x80 | (glyph & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (glyph >> 12)));
    out.push_back(static_cast<char>(0x80 | ((glyph >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (glyph & 0x3F)));
  }
}

Charset terminalCharset = Charset::Utf8;

}  // namespace

bool SetHas(Charset set, char32_t character) {
  if (character < 0x20 || (character >= 0x7F && character < 0xA0)) return false;
  switch (set) {
    case Charset::Utf8:
      return true;
    case Charset::Latin1:
      return character <= 0xFF;
    case Charset::Ascii:
      return character < 0x7F;
  }
  return false;
}

Charset CharsetNamed(const char* codeset) {
  std::string name;
  for (const char* c = codeset; c != nullptr && *c != '\0'; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c)))
      name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*c))));
  }
  if (name == "UTF8") return Charset::Utf8;
  if (name == "ISO88591" || name == "LATIN1") return Charset::Latin1;
  return Charset::Ascii;
}

bool WantsUtf8Instead(const char* chosen, const char* requested) {
  if (chosen != nullptr) return std::strcmp(chosen, "C") == 0 || std::strcmp(chosen, "POSIX") == 0;
  // language_TERRITORY.codeset@modifier: a codeset named, and not UTF-8, is kept.
  std::string_view name = requested == nullptr ? "" : requested;
  std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return true;
  std::string codeset(name.substr(dot + 1, name.find('@', dot) - dot - 1));
  return codeset.empty() || CharsetNamed(codeset.c_str()) == Charset::Utf8;
}

const char* RequestedLocale() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') return value;
  }
  return "";
}

Glyph GlyphFor(std::uint8_t code, Charset set) {
  char32_t own = Cp437ToUnicode(code);
  if (SetHas(set, own)) return {own, 0};
  char key = kLineDrawing[code];
  return {static_cast<char32_t>(kNearestAscii[code]), key == ' ' ? '\0' : key};
}

void AppendEncoded(std::string& out, char32_t character, Charset set) {
  if (set == Charset::Utf8) {
    AppendUtf8(out, character);
  } else {
    out.push_back(static_cast<char>(character));
  }
}

void UseCharset(Charset set) {
  terminalCharset = set;
}

Charset TerminalCharset() {
  return terminalCharset;
}

ShownGlyph ShownOnTerminal(std::uint8_t code) {
  Glyph glyph = GlyphFor(code, terminalCharset);
  // curses marks the characters the terminal's acsc lists; the rest hold its own fallbacks.
  if (glyph.lineDrawing != 0 && (NCURSES_ACS(glyph.lineDrawing) & A_ALTCHARSET) != 0)
    return {static_cast<char32_t>(glyph.lineDrawing), true};
  return {glyph.character, false};
}

}  // namespace platform::terminal
