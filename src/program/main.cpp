// KELMAR's entry. Without arguments the program starts as it always has; `kelmar FILE` starts it
// with that pattern on the field; --help and --version answer on stdout before the terminal is
// touched, and anything else is a usage error.
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/dos.h"
#include "platform/install.h"
#include "platform/printable.h"
#include "platform/terminal/terminal.h"
#include "program/program.h"
#include "program/run_loop.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: kelmar [FILE | --library | --help | --version]\n"
    "KELMAR, Conway's Game of Life simulator and editor for the text screen.\n"
    "Started without arguments it takes over the terminal (at least 80 x 25) until Quit.\n"
    "Pattern files (*.LIF) are listed, loaded and saved in the current directory; a .LIF\n"
    "name holding a Life 1.05/1.06, RLE or plaintext pattern loads as its text says.\n"
    "On the main screen Space starts and stops the run, 0 to 9 set the speed (0 shows every\n"
    "generation, 9 is the slowest) and W warps: the field runs as fast as it can while the\n"
    "screen shows up to about 60 frames a second; a digit leaves warp.\n"
    "Beyond the PC original: Alt+U undoes and Alt+Y redoes changes to the field; in edit\n"
    "mode Alt+K copies the marked block to the clipboard as RLE, and a pasted RLE,\n"
    ".cells or Life 1.05/1.06 pattern is laid at the cursor. Elsewhere a paste is text, never\n"
    "a command or an answer: fields and lists take it up to its first line end, the rest\n"
    "ignores it.\n"
    "\n"
    "  FILE           start with this pattern on the field, at Generation 0: a .LIF file as\n"
    "                 it was saved, any other pattern centred. Formats, known by the\n"
    "                 contents whatever the name: RLE (LifeHistory's odd states live),\n"
    "                 plaintext (.cells), Life 1.05, Life 1.06, KELMAR's .LIF, and any of\n"
    "                 them gzip-packed; zip archives and macrocell files are refused. The\n"
    "                 screen is the smallest of 25, 43 and 50 lines that holds it and that\n"
    "                 the adapter and the terminal allow; the rule must be B3/S23 (Golly's\n"
    "                 B3/S23:T78,N starts with the WRAP border). Exit status 1 when it cannot.\n"
    "                 After the title box the main screen shows the pattern; its own name\n"
    "                 is the window's title where the terminal takes xterm's titles.\n"
    "  --library      start in your copy of the pattern library, $XDG_DATA_HOME/kelmar\n"
    "                 (~/.local/share/kelmar), made from the installed one on first use;\n"
    "                 patterns added by a later install join it, and your own files there\n"
    "                 are never replaced\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "Environment: KELMAR_ADAPTER (vga, ega, cga, mono), NO_COLOR, COMSPEC or SHELL, TERM,\n"
    "XDG_DATA_HOME and HOME (--library);\n"
    "KELMAR_MOUSE=0 leaves the mouse to the terminal (its own text selection).\n"
    "\n"
    "The same program runs in a browser tab: `make web` in the sources builds one page,\n"
    "kelmar.html, whose files live in the browser and whose links (kelmar.html#rle=...)\n"
    "open with a pattern.\n";

// Every message here names something from outside (an argument, a path, the environment), so
// each is written through Printable, never raw.
void Say(const std::string& message) {
  std::fprintf(stderr, "%s\n", platform::Printable(message).c_str());
}

// The pattern is read, and the screen chosen for it, before the terminal is taken: a file that
// cannot be shown is said on stderr where it stays readable.
// --library: KELMAR starts in the user's copy of the library, as if started there.
int StartInLibrary() {
  std::string problem;
  std::string directory = platform::PrepareUserLibrary(problem);
  if (directory.empty() || platform::ChangeDirectory(directory) != 0) {
    Say("kelmar: " + (problem.empty() ? "cannot change to " + directory : problem));
    return 1;
  }
  return -1;
}

int StartWithFile(const char* path) {
  platform::terminal::Offer offer = platform::terminal::LookBeforeTaking();
  std::string problem = program::PrepareStartFile(path, offer.adapter, offer.screenLines);
  if (!problem.empty()) {
    Say("kelmar: " + problem);
    return 1;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2) {
    std::string_view arg = argv[1];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage.data(), stdout);
      return 0;
    }
    if (arg == "--version" || arg == "-V") {
      std::printf("kelmar %s\n", KELMAR_VERSION);
      return 0;
    }
  }
  if (argc == 2 && std::string_view(argv[1]) == "--library") {
    if (int refused = StartInLibrary(); refused >= 0) return refused;
  } else if (argc == 2 && argv[1][0] != '-') {
    if (int refused = StartWithFile(argv[1]); refused >= 0) return refused;
  } else if (argc > 1) {
    Say("kelmar: unknown argument '" + std::string(argv[1]) + "'");
    std::fputs(kUsage.data(), stderr);
    return 2;
  }
  int code = platform::terminal::RunWithTerminal(program::RunKelmar, true);
  // Said once the terminal is back to the user, where it stays readable.
  if (!program::Program.ExitReport.empty()) Say(program::Program.ExitReport);
  return code;
}
