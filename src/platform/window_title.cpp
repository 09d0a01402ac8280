#include "platform/window_title.h"

#include <string>

#include "platform/backend.h"
#include "platform/printable.h"

namespace platform {
namespace {

// More than a title bar shows; the cut falls between two characters, never inside one.
constexpr std::size_t kLongestTitle = 120;

std::string Shortened(std::string text) {
  if (text.size() <= kLongestTitle) return text;
  std::size_t end = kLongestTitle;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

}  // namespace

void SetWindowTitle(std::string_view title) {
  CurrentBackend().SetWindowTitle(Shortened(Printable(title)));
}

}  // namespace platform
