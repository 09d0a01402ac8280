// The web page's Gunzip: Emscripten's zlib is a port it downloads at build time, which Debian's
// Emscripten does not allow, so the page reads no gzip file and says so.
#include "formats/formats.h"

namespace formats {

bool Gunzip(std::string_view, std::size_t, std::string& text, std::string& problem) {
  text.clear();
  problem = "the web page cannot unpack it: unpack it first";
  return false;
}

}  // namespace formats
