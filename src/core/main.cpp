// KELMAR's entry. The program itself takes no arguments; --help and --version answer on stdout
// before the terminal is touched, and anything else is a usage error.
#include <cstdio>
#include <string_view>

#include "core/program.h"
#include "core/run_loop.h"
#include "platform/terminal/terminal.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: kelmar [--help | --version]\n"
    "KELMAR, Conway's Game of Life simulator and editor for the text screen.\n"
    "Started without arguments it takes over the terminal (at least 80 x 25) until Quit.\n"
    "Pattern files (*.LIF) are listed, loaded and saved in the current directory.\n"
    "Beyond the PC original: Alt+U undoes and Alt+Y redoes changes to the field; in edit\n"
    "mode Alt+K copies the marked block to the clipboard as RLE, and a pasted RLE or\n"
    ".cells pattern is laid at the cursor.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "Environment: KELMAR_ADAPTER (vga, ega, cga, mono), NO_COLOR, COMSPEC or SHELL, TERM.\n";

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
  if (argc > 1) {
    std::fprintf(stderr, "kelmar: unknown argument '%s'\n", argv[1]);
    std::fputs(kUsage.data(), stderr);
    return 2;
  }
  int code = platform::terminal::RunWithTerminal(core::RunKelmar);
  // Said once the terminal is back to the user, where it stays readable.
  if (!core::Program.ExitReport.empty())
    std::fprintf(stderr, "%s\n", core::Program.ExitReport.c_str());
  return code;
}
