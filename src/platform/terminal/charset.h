// The terminal's character set and how each PC character goes out in it. A UTF-8 terminal shows
// every code page 437 glyph as itself; an 8-bit one (a locale such as en_US.ISO-8859-1, or an
// ASCII one) gets the glyphs its set has as themselves, the rest (box drawing, shades, blocks,
// arrows) through the terminal's line-drawing set where terminfo lists the character (acsc), else
// as the nearest ASCII character. Nothing else goes out: never a byte 80h-9Fh, which an 8-bit
// terminal takes for a control.
#pragma once

#include <cstdint>
#include <string>

namespace platform::terminal {

enum class Charset : std::uint8_t {
  Utf8,
  Latin1,  // ISO-8859-1
  Ascii,   // ASCII, and every other 8-bit set: ASCII is what they surely share
};

// The set a locale's codeset names (nl_langinfo(CODESET): "UTF-8", "ISO-8859-1",
// "ANSI_X3.4-1968"), spelt in any of the usual ways.
Charset CharsetNamed(const char* codeset);

// Does `set` hold `character` as a character that prints? C0 and C1 controls and DEL never do.
bool SetHas(Charset set, char32_t character);

// What a PC character becomes in `set`: `character`, one the set has; or, where `lineDrawing`
// is not 0 and the terminal's line-drawing set has that character (the VT100 key of acsc, as
// 'q' for a horizontal line), that instead.
struct Glyph {
  char32_t character = U' ';
  char lineDrawing = 0;
};
Glyph GlyphFor(std::uint8_t code, Charset set);

// `character` (one `set` has) appended in the set's encoding.
void AppendEncoded(std::string& out, char32_t character, Charset set);

// Should the locale setlocale(LC_CTYPE, "") gave (`chosen`, null when the `requested` one is
// not installed) give way to C.UTF-8? CP437 looks best on a UTF-8 terminal, and a bare "C" or
// "POSIX" locale, or one that cannot be had, usually means nobody set one, not that the terminal
// cannot do it. A requested locale that names another character set ("en_US.ISO-8859-1") is
// kept, or the "C" locale with it when it is not installed: ASCII suits that terminal.
bool WantsUtf8Instead(const char* chosen, const char* requested);

// The locale the environment asks for character types: LC_ALL, else LC_CTYPE, else LANG.
const char* RequestedLocale();

// The terminal's set, chosen once the locale is (TakeTerminal); UTF-8 until then.
void UseCharset(Charset set);
Charset TerminalCharset();

// A PC character as the terminal in hand shows it: `character`, drawn in the line-drawing set
// when `lineDrawing`. For use while curses has the terminal, whose acsc it reads.
struct ShownGlyph {
  char32_t character = U' ';
  bool lineDrawing = false;
};
ShownGlyph ShownOnTerminal(std::uint8_t code);

}  // namespace platform::terminal
