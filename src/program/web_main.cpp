// KELMAR's entry in the browser page: the storage is mounted as the current directory, a file
// dropped on the page or else a pattern in its address (#rle=...) is started with as
// `kelmar FILE` starts with a file, and the program runs on the web backend until Quit, with the
// document viewer built in for About.
#include <emscripten.h>

#include <string>

#include "core/world.h"
#include "formats/formats.h"
#include "formats/lif.h"
#include "platform/printable.h"
#include "platform/web/web.h"
#include "program/program.h"
#include "program/run_loop.h"
#include "viewer/viewer.h"

namespace {

// The field as the page's download buttons give it: KELMAR's .LIF, or RLE (cut to its cells).
std::string FieldFile(bool rle) {
  const core::Plane& grid = core::World.CellGrid;
  if (!rle) {
    formats::LifBytes bytes{};
    std::size_t size = formats::EncodeLif(grid, core::World.CellRows, bytes);
    return {reinterpret_cast<const char*>(bytes.data()), size};
  }
  return formats::WriteRle(formats::TakeFromField(grid, core::World.CellRows, false));
}

std::string fieldFile;  // the last FieldFile the page asked for

}  // namespace

// Called by the page (web/screen.js) between two of the program's waits: the file's bytes stay
// as they are, and its size is kelmar_field_size(), until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kelmar_field_file(int rle) {
  fieldFile = FieldFile(rle != 0);
  return fieldFile.data();
}
extern "C" EMSCRIPTEN_KEEPALIVE int kelmar_field_size() {
  return static_cast<int>(fieldFile.size());
}

int main() {
  platform::web::OpenStorage("/seed");
  std::string start = platform::web::DroppedFile();
  std::string from = "The dropped file: ";
  if (start.empty()) {
    start = platform::web::PatternFromAddress();
    from = "The link: ";
  }
  if (!start.empty()) {
    // A page has no standard error: a pattern that cannot be shown is said under the screen,
    // and KELMAR starts as it always has.
    std::string problem = program::PrepareStartFile(start, platform::Adapter::Vga, 0);
    if (!problem.empty()) platform::web::SayOnPage(platform::Printable(from + problem));
  }
  return platform::web::RunInPage(program::RunKelmar, viewer::RunViewer);
}
