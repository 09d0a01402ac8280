/*
 * Turns cells of video memory into strings and attribute lists that a test can compare. Text goes
 * through CharAt and colours through AttrAt, both reading the page as it stands at the call, so
 * nothing is kept between calls. Ranges include both ends.
 */
#include "support/screen.h"

#include "platform/cp437.h"
#include "platform/video.h"

namespace testing_support {
namespace {

// Three bytes at most, enough below 0x10000, where every code page 437 glyph lies: U+2588 becomes
// E2 96 88.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::uint8_t CharAt(int column, int line) {
  return platform::VideoMemory()[platform::CellOffset(column, line)];
}

// A cell is two bytes, the character first and its attribute right after.
std::uint8_t AttrAt(int column, int line) {
  return platform::VideoMemory()[platform::CellOffset(column, line) + 1];
}

std::string ScreenText(int line, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    AppendUtf8(text, platform::Cp437ToUnicode(CharAt(column, line)));
  }
  return text;
}

std::vector<std::string> ScreenLines(int firstLine, int lastLine) {
  std::vector<std::string> lines;
  for (int line = firstLine; line <= lastLine; ++line) lines.push_back(ScreenText(line));
  return lines;
}

std::vector<std::uint8_t> AttrRow(int line, int first, int last) {
  std::vector<std::uint8_t> attrs;
  for (int column = first; column <= last; ++column) attrs.push_back(AttrAt(column, line));
  return attrs;
}

// Stops at the first cell that differs; an empty range (first > last) gives true.
bool AllAttr(int line, int first, int last, std::uint8_t attr) {
  for (int column = first; column <= last; ++column) {
    if (AttrAt(column, line) != attr) return false;
  }
  return true;
}

std::string AttrText(int line, int first, int last, AttrLegend legend) {
  std::string picture;
  for (int column = first; column <= last; ++column) {
    char letter = '?';
    // The first entry with the attribute wins, so order matters if a legend repeats one.
    for (const AttrLetter& entry : legend) {
      if (entry.attr == AttrAt(column, line)) {
        letter = entry.letter;
        break;
      }
    }
    picture += letter;
  }
  return picture;
}

}  // namespace testing_support
