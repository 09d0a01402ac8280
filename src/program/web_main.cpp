// KELMAR's entry in the browser page: the storage is mounted as the current directory, a file
// dropped on the page or else a pattern in its address (#rle=...) is started with as
// `kelmar FILE` starts with a file, and the program runs on the web backend until Quit.
#include <string>

#include "platform/printable.h"
#include "platform/web/web.h"
#include "program/program.h"
#include "program/run_loop.h"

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
  return platform::web::RunInPage(program::RunKelmar);
}
