// A mouse report as the keyboard buffer carries it: the key kMouseScan with the report in its
// mouse fields. For the backends, which queue reports, and the keyboard, which hands them out.
#pragma once

#include "platform/keyboard.h"
#include "platform/machine/machine.h"

namespace platform {

inline KeyEvent MouseKey(const MouseReport& report) {
  return {.code = kMouseScan,
          .extended = true,
          .mouse = true,
          .mouseAction = static_cast<std::uint8_t>(report.action),
          .mouseButton = static_cast<std::uint8_t>(report.button),
          .mouseColumn = report.column,
          .mouseLine = report.line};
}

inline MouseReport ReportOf(const KeyEvent& key) {
  return {static_cast<MouseAction>(key.mouseAction), static_cast<MouseButton>(key.mouseButton),
          key.mouseColumn, key.mouseLine};
}

}  // namespace platform
