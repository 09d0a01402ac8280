#include "core/run_control.h"
#include "ui/menus.h"
#include "ui/window.h"

namespace ui {

void DispatchCommand(std::uint8_t& key) {
  FlushKeyboard();
  if (key == ' ' || key == 'X') return;
  if (key >= '0' && key <= '9') {
    core::SingleStep = false;
    core::DelayTicks = static_cast<std::uint16_t>((key - '0') * 2);
  } else if (key == 'Q') {
    return;  // quits at once until the Quit menu arrives
  }
  key = 27;
}

}  // namespace ui
