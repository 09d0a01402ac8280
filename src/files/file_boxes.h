// What the file dialogs share: placed text, box titles, keys read whole, the Y/N question and the
// box that reports a failed file operation. Internal to files/.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/keyboard.h"

namespace files {

void WriteAt(int column, int line, std::string_view text, std::uint8_t attr);

// Clears the rectangle in `attr` and frames it: the house box.
void OpenBox(int left, int top, int right, int bottom, std::uint8_t attr);

// " WorkingDirectory " on the top edge from one column right of the corner, in HotKeyAttr; a
// path too long for the edge keeps its end, behind "...".
void WriteBoxTitle(int left, int top, int right);

// A key read whole for a text field or a list (pasted text up to its first line end, so a paste
// never confirms), letters in upper case.
using platform::Key;
Key ReadUpperKey();

using platform::kBackspaceKey, platform::kEnterKey, platform::kEscKey;

// Type-ahead discarded before every read, until Y, N or Esc; answers 'Y', 'N' or Esc.
std::uint8_t AskYesNo();

// Type-ahead discarded before every read, until Esc. For the error boxes: a key meant for the
// dialog underneath must not close a message the user has not read.
void WaitForEsc();

// A failure in words ("Cannot save OLD.LIF - disc full"), in a StatusAttr box over the dimmed
// screen, with "Press ESC": only Esc closes it. Saves and restores slot 1 itself, so the caller
// must have restored its own screen first.
void ShowFileError(std::string_view message);

}  // namespace files
