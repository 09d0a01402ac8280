// The browser page as the PC's screen, keyboard, clock and speaker (Emscripten). The page's own
// script (web/screen.js) draws the page memory on a canvas with the VGA font and palette and
// queues the browser's key and mouse events as PC keys; every wait of the program returns to the
// browser's event loop (Asyncify) and none of them spins.
#pragma once

#include <string>

#include "platform/machine/machine.h"

namespace platform::web {

// Mounts the browser's storage (IndexedDB) as the current directory, with the files under
// `seed` given to it the first time it is opened. Called by the page's main() before the program
// runs; a browser that refuses storage leaves the directory in memory for this visit only.
void OpenStorage(const std::string& seed);

// The file dropped on the page (the page starts again with it), for the program to start with
// as `kelmar FILE` does; "" when none was. Called by the page's main().
std::string DroppedFile();

// The pattern the page's address carried (#rle=...), written to a file for the program to start
// with as `kelmar FILE` does; "" when there was none. Called by the page's main().
std::string PatternFromAddress();

// A line under the screen, for what the page cannot say in the program (it has no standard
// error). Called by the page's main() with text already made printable.
void SayOnPage(const std::string& message);

// Installs the backend, runs `program`, tells the page it ended; returns its exit code. About's
// document viewer is `viewer`, run inside the page over the program's screen, as the terminal
// runs it as a child program. Called by the page's main() only.
int RunInPage(Program program, Program viewer);

}  // namespace platform::web
