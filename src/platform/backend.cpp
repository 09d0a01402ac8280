#include "platform/backend.h"

#include <cstdlib>

#include "platform/keyboard.h"
#include "platform/machine/machine.h"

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

}  // namespace platform
