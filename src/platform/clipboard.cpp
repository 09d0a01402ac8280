/*
 * Passes the text to the installed backend, which may ignore it.
 */
#include "platform/clipboard.h"

#include "platform/backend.h"

namespace platform {

void CopyToClipboard(std::string_view text) {
  CurrentBackend().CopyToClipboard(text);
}

}  // namespace platform
