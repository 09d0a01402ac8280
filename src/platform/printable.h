// The one way text from outside (arguments, file and directory names, the environment, pattern
// comments, anything built from them) reaches the terminal or standard error: a name can hold
// any bytes, and some of them are commands to the terminal (set the clipboard, retitle the
// window).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// `text` with every character that prints as itself kept and every other byte shown as \xNN
// (two upper-case hex digits): C0 controls, DEL, C1 controls (also as UTF-8), bytes that are not
// well-formed UTF-8 (overlong forms, surrogates, beyond U+10FFFF, cut short), and the characters
// that move or reorder text without a glyph (line and paragraph separators, bidirectional
// controls). Called for every message that holds such text, just before it is written.
std::string Printable(std::string_view text);

}  // namespace platform
