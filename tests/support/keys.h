// The keys a test presses, by name. A test file says `using namespace test_keys;` once instead of
// listing every key it uses.
#pragma once

#include "platform/headless/headless.h"
#include "platform/keyboard.h"

namespace test_keys {

using platform::KeyEvent;
using platform::headless::Alt;
using platform::headless::FunctionKey;
using platform::headless::kBackspace;
using platform::headless::kDel;
using platform::headless::kDown;
using platform::headless::kEnd;
using platform::headless::kEnter;
using platform::headless::kEsc;
using platform::headless::kHome;
using platform::headless::kIns;
using platform::headless::kLeft;
using platform::headless::kPgDn;
using platform::headless::kPgUp;
using platform::headless::kRight;
using platform::headless::kSpace;
using platform::headless::kUp;
using platform::headless::Shifted;

}  // namespace test_keys
