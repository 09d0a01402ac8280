// The console layer over the text page: a text window, a 1-based cursor in it, a current
// attribute, and writes that wrap at the window's right edge and scroll at its bottom.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Sets the text window (screen columns and lines from 1) and puts the cursor at its top left.
void Window(int left, int top, int right, int bottom);

// Moves the cursor to column x, line y of the window; positions outside it are ignored.
void GotoXY(int x, int y);

void SetTextAttr(std::uint8_t attr);
std::uint8_t TextAttr();

// The attribute the console found on the screen at start-up (restored at exit and for the shell).
std::uint8_t StartupTextAttr();

void ClrScr();  // the window in the current attribute; cursor to (1, 1)
void ClrEol();  // from the cursor to the window's right edge

// Writes at the cursor and advances it: 7 beeps, 8 steps back (not past the left edge),
// 10 feeds a line, 13 returns to the left edge; every other code is written as its glyph.
void Write(std::uint8_t ch);
void Write(std::string_view text);
// A number right-aligned in `width` columns (wider numbers are written in full).
void WriteNumber(std::int64_t value, int width = 0);

}  // namespace platform
