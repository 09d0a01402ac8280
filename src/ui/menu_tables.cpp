/*
 * Holds the fixed contents of the pull-down menus and works out the parts that follow the current
 * settings. An empty label in the table marks an item whose text DynamicLabel supplies when the
 * menu opens. Before that, AdjustHighlight corrects the remembered item in the shared Menus state,
 * so the highlight starts on something useful. Both read the display, run and world settings but
 * change none of them.
 */
#include "ui/menu_tables.h"

#include <cassert>

#include "core/run_control.h"
#include "core/session.h"
#include "core/world.h"
#include "display/screen.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "ui/menus.h"

namespace ui {

// Edit results are the scan codes of the keys named at the end of each label, so edit mode
// treats a choice as that key.
namespace {

using platform::AltScanCode, platform::kDelScan, platform::kF7Scan, platform::kF8Scan,
    platform::kInsScan;

// The order must match MenuNumber, because the menu number is the index here and in the arrays of
// Menus. Each count must equal the items listed after it: the rest of the array is blank filler
// that a larger count would bring into the menu.
constexpr std::array<MenuTable, kMenuCount> kMenuTables{{
    {'F',
     12,
     {{{'L', "oad file       ", 'L'},
       {'S', "ave file       ", 'S'},
       {'D', "elete file     ", 'D'},
       {'C', "hange directory", 'C'},
       {'1', " Random life   ", '1'},
       {'2', " Still life    ", '2'},
       {'3', " Life cycles 1 ", '3'},
       {'4', " Life cycles 2 ", '4'},
       {'5', " Horiz lines   ", '5'},
       {'6', " Vert lines    ", '6'},
       {'7', " X-hatch lines ", '7'},
       {'O', "perating system", 'O'}}}},
    {'E',
     9,
     {{{'I', "ns cell INS/Rtn", kInsScan},
       {'D', "elete cell  DEL", kDelScan},
       {'S', "tart block   F7", kF7Scan},
       {'E', "nd block     F8", kF8Scan},
       {'P', "aste block AltP", AltScanCode('P')},
       {'M', "ove block  AltM", AltScanCode('M')},
       {'C', "lear block AltC", AltScanCode('C')},
       {'Z', "ap pop     AltZ", AltScanCode('Z')},
       {'R', "", AltScanCode('R')}}}},
    {'G', 2, {{{'R', "eset to zero   ", 'R'}, {'M', "ax generation  ", 'M'}}}},
    {'L',
     9,
     {{{'C', "", 'C'},
       {'L', "ive cell char  ", 'L'},
       {'D', "ead cell char  ", 'D'},
       {'T', "", 'T'},
       {'S', "", 'S'},
       {'B', "", 'B'},
       {'G', "ame rules      ", 'G'},
       {'A', "bout LIFE...   ", 'A'},
       {'V', "ersion details ", 'V'}}}},
    {'C',
     5,
     {{{'A', "", 'A'},
       {'L', "ive cell colour", 'L'},
       {'D', "ead cell colour", 'D'},
       {'S', "how colour set ", 'S'},
       {'M', "", 'M'}}}},
    {'Q', 2, {{{'N', "o              ", 'N'}, {'Y', "es             ", 'Y'}}}},
    // « (AEh) marks grow by one from digit 1 to digit 8.
    {'D',
     11,
     {{{'0', " Maximum speed ", '0'},
       {'1', " \xAE             ", '1'},
       {'2', " \xAE\xAE            ", '2'},
       {'3', " \xAE\xAE\xAE           ", '3'},
       {'4', " \xAE\xAE\xAE\xAE          ", '4'},
       {'5', " \xAE\xAE\xAE\xAE\xAE         ", '5'},
       {'6', " \xAE\xAE\xAE\xAE\xAE\xAE        ", '6'},
       {'7', " \xAE\xAE\xAE\xAE\xAE\xAE\xAE       ", '7'},
       {'8', " \xAE\xAE\xAE\xAE\xAE\xAE\xAE\xAE      ", '8'},
       {'9', " Maximum delay ", '9'},
       {'S', " Single step   ", 'S'}}}},
    {'S', 1, {{{'S', "", 'S'}}}},
}};

// Checked while compiling, so a stored label of the wrong width stops the build. Length 0 passes
// because it marks a label filled in later; the texts in DynamicLabel are not covered and must be
// kept at 15 characters by hand.
constexpr bool EveryStoredLabelIsFifteenWide() {
  for (const MenuTable& table : kMenuTables) {
    for (int i = 0; i < table.MenuItemCount; ++i) {
      std::size_t length = table.MenuItems[i].Label.size();
      if (length != 0 && length != kLabelLength) return false;
    }
  }
  return true;
}
static_assert(EveryStoredLabelIsFifteenWide());

std::string_view Pick(bool condition, std::string_view whenSet, std::string_view whenClear) {
  return condition ? whenSet : whenClear;
}

}  // namespace

const std::array<MenuTable, kMenuCount>& MenuTables = kMenuTables;

// The last return of a case serves whichever empty label is left over: 'B' in the Life menu, 'M'
// in the Colour menu. Another empty label in such a menu needs its own test above that return, or
// it would show the wrong setting.
std::string_view DynamicLabel(std::uint8_t menu, char hotKey) {
  switch (menu) {
    case EditMenu:
      return Pick(display::Screen.RulerOn, "uler  ON   AltR", "uler OFF   AltR");
    case LifeMenu:
      if (hotKey == 'C')
        return Pick(display::Screen.DefaultChars, "har set DEFAULT", "har set  SELECT");
      if (hotKey == 'T')
        return Pick(display::Screen.TutorMode, "utor         ON", "utor        OFF");
      if (hotKey == 'S')
        return Pick(display::Screen.ScreenMode == 0, "creen        25", "creen     43/50");
      return Pick(core::World.WrapBorder, "order      WRAP", "order      DEAD");
    case ColourMenu:
      if (hotKey == 'A')
        return Pick(display::Screen.AutoColour, "utomatic     ON", "utomatic    OFF");
      // Tested before MonoMode: after a start in the monochrome text mode the label is fixed and
      // shows no ON or OFF.
      if (core::Session.StartVideoMode == platform::kMonochromeTextMode) return "onochrome  HERC";
      return Pick(display::Screen.MonoMode, "onochrome    ON", "onochrome   OFF");
    case SpaceMenu:
      return Pick(core::Run.Running, "tatus        GO", "tatus      STOP");
    default:
      return "";
  }
}

void AdjustHighlight(std::uint8_t menu) {
  assert(menu < kMenuCount);
  std::uint8_t& item = Menus.MenuCurrentItem[menu];
  if (menu == LifeMenu) {
    // With the default characters in use, items 2 and 3, the live and dead cell characters, give
    // way to item 1, the character set.
    if (display::Screen.DefaultChars && (item == 2 || item == 3)) item = 1;
    // Runs after the line above and may move its result on: with both settings on, item 3 becomes
    // 1 and then 4, the tutor item.
    if (display::Screen.TutorMode && item >= 1 && item <= 3) item = 4;
  } else if (menu == ColourMenu) {
    // Automatic colour makes the live and dead cell colours idle, so the highlight goes to the
    // Automatic item.
    if (display::Screen.AutoColour && (item == 2 || item == 3)) item = 1;
  } else if (menu == DelayMenu) {
    // This menu opens on the setting in force, not on the last choice. Digit 3 sets 6 ticks, and 6
    // / 2 + 1 is 4, the place of '3' when '0' is item 1; single step is item 11.
    item = static_cast<std::uint8_t>(core::Run.SingleStep ? 11 : core::Run.DelayTicks / 2 + 1);
  }
}

// Takes the values from the initializers of MenuState: item 1 everywhere and each box at its first
// place under the bar.
void ResetMenus() {
  Menus = {};
}

}  // namespace ui
