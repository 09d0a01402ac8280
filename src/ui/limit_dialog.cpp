/*
 * Asks for the generation limit in a one-line box and keeps asking until Enter gives an acceptable
 * number or Esc gives up. The digits live in a string that LineInput changes together with the
 * screen, so text and display stay in step. The caller's limit ends as the accepted number or as
 * its value at entry.
 */
#include <string>

#include "core/run_control.h"
#include "core/session.h"
#include "display/screen.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "ui/menus.h"
#include "ui/window.h"

namespace ui {
namespace {

using platform::kBackspaceKey, platform::kEnterKey, platform::kEscKey;
// Five digits reach 99999 at most, which keeps ValueOf far from overflowing 32 bits for typed
// text.
constexpr std::size_t kDigits = 5;

std::int32_t ValueOf(const std::string& text) {
  std::int32_t value = 0;
  for (char digit : text) value = value * 10 + (digit - '0');
  return value;  // empty text counts as 0
}

// The limit must lie ahead of the run: at generation 120, 120 is refused and 121 accepted.
bool Acceptable(std::int32_t value) {
  return value >= 1 && value <= core::kGenerationLimitMax && value > core::Run.Generation;
}

// Erasing by backspaces removes the digits from the screen too and leaves the cursor where the
// number began.
void EraseShown(std::string& text) {
  while (!text.empty()) LineInput(kBackspaceKey, text, kDigits);
}

}  // namespace

void NumberToText(std::string& text, std::int32_t value) {
  text = std::to_string(value);
}

void MaxGenerationsDialog(std::int32_t& limit) {
  const std::int32_t atEntry = limit;
  bool freshValue = true;
  SaveScreen(1);
  ClearRectangle(18, 2, 58, 4, display::Settings.BoxAttr);
  DrawBox(18, 2, 58, 4, display::Settings.BoxAttr);
  // The inside is 38 columns wide: 32 for the prompt, 5 for digits and one left for the cursor.
  platform::Window(20, 3, 57, 3);
  platform::SetTextAttr(display::Settings.BoxAttr);
  platform::Write("MAXIMUM NUMBER OF GENERATIONS - ");
  display::ShowCursor(core::Session.StartVideoMode);
  std::string text;
  NumberToText(text, core::Run.MaxGenerations);
  platform::Write(text);
  std::uint8_t key = 0;
  do {
    platform::Key typed = platform::ReadTextKey();
    key = typed.extended ? 0 : typed.code;  // an extended key means nothing here
    if (key >= '0' && key <= '9') {
      // The first digit replaces the number shown, while a Backspace first keeps it for editing.
      if (freshValue) EraseShown(text);
      LineInput(key, text, kDigits);
      freshValue = false;
    } else if (key == kBackspaceKey) {
      LineInput(key, text, kDigits);
      freshValue = false;
    } else if (key == kEnterKey) {
      limit = ValueOf(text);
      if (!Acceptable(limit)) {
        limit = atEntry;
        core::Beep(core::kRefusalHertz);
        EraseShown(text);
        NumberToText(text, limit);
        freshValue = true;
        platform::Write(text);
        key = 0;  // stay in the dialog
      }
    }
  } while (key != kEnterKey && key != kEscKey);
  display::HideCursor();
  if (key == kEnterKey) limit = ValueOf(text);
  if (key == kEscKey) limit = atEntry;
  RestoreScreen(1);
  FullScreenWindow();
}

}  // namespace ui
