// A fixture for tests that call the program's routines directly: a headless backend installed
// (no program thread) and every piece of state at its start-up value, main screen drawn.
#pragma once

#include <gtest/gtest.h>

#include "core/run_control.h"
#include "core/world.h"
#include "display/screen.h"
#include "platform/headless/headless.h"
#include "program/program.h"
#include "program/run_loop.h"
#include "support/field.h"

namespace testing_support {

class FreshProgram : public ::testing::Test {
 protected:
  explicit FreshProgram(platform::headless::Options options = {}) : backend_(options) {
    platform::InstallBackend(&backend_);
    program::StartUp();
  }
  ~FreshProgram() override { platform::InstallBackend(nullptr); }

  platform::headless::HeadlessBackend backend_;
};

}  // namespace testing_support
