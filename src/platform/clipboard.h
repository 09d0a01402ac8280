// The system clipboard, as far as a program in a terminal reaches it: text handed to the
// terminal, which puts it there (or ignores it when it does not take such text).
#pragma once

#include <string_view>

namespace platform {

// Puts `text` on the clipboard. Called by edit mode to copy a block.
void CopyToClipboard(std::string_view text);

}  // namespace platform
