// Text for the clipboard as terminals take it: OSC 52 (ESC ] 52 ; c ; base64 BEL), which xterm,
// tmux (with set-clipboard on), kitty, WezTerm, foot and most emulators put on the system
// clipboard. Pure: the caller writes the bytes.
#pragma once

#include <string>
#include <string_view>

namespace platform::terminal {

std::string Base64(std::string_view bytes);
std::string ClipboardSequence(std::string_view text);

// Writes ClipboardSequence(text) to the terminal, between presents.
void SendToClipboard(std::string_view text);

}  // namespace platform::terminal
