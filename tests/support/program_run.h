// A fixture for scenario tests: the whole program on the headless backend, started and past its
// title box, waiting on the main screen.
#pragma once

#include <gtest/gtest.h>

#include "core/run_control.h"
#include "core/world.h"
#include "display/screen.h"
#include "platform/headless/headless.h"
#include "program/run_loop.h"
#include "support/field.h"

namespace testing_support {

class ProgramRun : public ::testing::Test {
 protected:
  explicit ProgramRun(platform::headless::Options options = {}) : run_(options) {}

  // Starts the program, closes the title box and the File menu that follows it: the main screen.
  void StartPastTitle() {
    run_.Start(program::RunKelmar);
    run_.Press(" ");
    run_.Press(platform::headless::kEsc);
  }

  platform::headless::Harness run_;
};

}  // namespace testing_support
