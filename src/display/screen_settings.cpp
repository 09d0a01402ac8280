/*
 * Holds the display's colour sets, adapter check, cursor shapes and reset. These routines change
 * settings or the cursor but redraw nothing, so a caller that swaps the attribute set must repaint
 * the screen itself.
 */
#include "display/screen.h"
#include "platform/video.h"

namespace display {
namespace {

// The nine fields an attribute set writes; everything else in the record keeps its value.
struct AttributeSet {
  std::uint8_t status, go, bar, box, hotKey, select, autoDead, live, dead;
};
constexpr AttributeSet kColourSet{0x4F, 0x2F, 0x17, 0x70, 0x74, 0x0F, 0x08, 0x0F, 0x08};
constexpr AttributeSet kMonoSet{0x70, 0x70, 0x07, 0x07, 0x0F, 0x70, 0x07, 0x0F, 0x07};

void Apply(const AttributeSet& set) {
  Settings.StatusAttr = set.status;
  Settings.GoAttr = set.go;
  Settings.BarAttr = set.bar;
  Settings.BoxAttr = set.box;
  Settings.HotKeyAttr = set.hotKey;
  Settings.SelectAttr = set.select;
  Settings.AutoDeadAttr = set.autoDead;
  Settings.LiveAttr = set.live;
  Settings.DeadAttr = set.dead;
}

}  // namespace

std::uint8_t* Video() {
  return platform::VideoMemory();
}

void DetectExtendedLines() {
  platform::Adapter adapter = platform::DetectAdapter();
  Screen.ExtendedLines = 0;
  // Starts at 1 because height 0, the 25-line screen, is on every adapter. An EGA ends with 1 (43
  // lines), a VGA with 2 (50 lines); otherwise 0 stays and SwitchScreenMode does nothing.
  for (std::size_t mode = 1; mode < core::kFieldHeights.size(); ++mode) {
    if (core::Offers(adapter, core::kFieldHeights[mode])) {
      Screen.ExtendedLines = static_cast<std::uint8_t>(mode);
    }
  }
}

void UseColourAttributes() {
  Apply(kColourSet);
}
void UseMonoAttributes() {
  Apply(kMonoSet);
}

void HideCursor() {
  // Bit 5 of the start line turns the text cursor off.
  platform::SetCursorShape(0x20, 0);
}

void ShowCursor(std::uint8_t videoMode) {
  platform::SetCursorShape(0, videoMode == platform::kMonochromeTextMode ? 12 : 7);
}

void ResetDisplay() {
  Settings = {};
  Screen = {};
}

}  // namespace display
