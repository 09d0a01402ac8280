#include "core/program.h"
#include "platform/terminal/terminal.h"

int main() { return platform::terminal::RunWithTerminal(core::RunKelmar); }
