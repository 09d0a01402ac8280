#include "platform/backend.h"

#include <cstdlib>
#include <utility>

#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/machine_state.h"

namespace platform {
namespace {
Backend* installed = nullptr;
}

void InstallBackend(Backend* backend) {
  installed = backend;
}

Backend& CurrentBackend() {
  if (installed == nullptr) std::abort();  // a program without a screen is a build fault
  return *installed;
}

void ResetMachine() {
  ResetKeyboard();
  SetTextMode(StartupVideoMode());
}

int RunNestedProgram(Program program) {
  // The caller's machine is kept aside whole; the nested program has what is left to itself.
  const state::VideoState video = state::video;
  const state::ConsoleState console = state::console;
  state::KeyboardState keyboard = std::move(state::keyboard);
  state::keyboard = {};
  int code = program();
  state::video = video;
  state::console = console;
  state::keyboard = std::move(keyboard);
  CurrentBackend().PageChanged();
  return code;
}

}  // namespace platform
