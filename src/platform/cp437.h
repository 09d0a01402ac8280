// Code page 437, the PC's character set, as Unicode: what each byte of video memory looks like.
#pragma once

#include <cstdint>

namespace platform {

// The glyph of a PC character code. All 256 codes have one, control codes included (01h ☺,
// 1Eh ▲); 00h and 20h are blanks.
char32_t Cp437ToUnicode(std::uint8_t code);

}  // namespace platform
