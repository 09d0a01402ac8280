// The web page's Gunzip: Emscripten's zlib is a port it downloads at build time, which Debian's
// Emscripten does not allow, so the program unpacks no gzip file itself and says so. A file
// dropped on the page is unpacked by the browser before the program sees it (web/screen.js).
#include "formats/formats.h"

namespace formats {

bool Gunzip(std::string_view, std::size_t, std::string& text, std::string& problem) {
  text.clear();
  problem = "the web page cannot unpack it: unpack it first";
  return false;
}

}  // namespace formats
