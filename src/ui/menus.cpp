/*
 * Runs one pull-down menu from opening to choice. RunMenu takes a working copy of the table entry,
 * saves the screen in slot 1 and draws the box, then passes keys and mouse clicks to TakeMenuKey
 * until a step reports Closed. Closing goes through Close, which stores the box's place, restores
 * the screen and hands back the result. Items are numbered from 1 throughout, so item n sits at
 * index n - 1 and on line y + n.
 */
#include "ui/menus.h"

#include <algorithm>
#include <cassert>

#include "display/screen.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "ui/menu_tables.h"
#include "ui/window.h"

namespace ui {
namespace {

using platform::kDownScan, platform::kEndScan, platform::kEnterKey, platform::kEscKey,
    platform::kHomeScan, platform::kLeftScan, platform::kPgDnScan, platform::kPgUpScan,
    platform::kRightScan, platform::kUpScan, platform::UpperCase;
constexpr int kBoxWidth = 20;
constexpr int kRightmostColumn = 80 - kBoxWidth + 1;  // 61: the box's right edge on column 80

// One opening's working copy: the table with its dynamic labels filled in.
struct OpenMenu {
  // Index into MenuTables and, when the menu closes, into the arrays of Menus.
  std::uint8_t number;
  int count;
  std::array<MenuItem, kMaxMenuItems> items;
  // The top left corner of the frame, in screen columns and lines that count from 1.
  int x, y;
};

// The dynamic labels are looked up once here, so they stay as they were at opening while the menu
// is up.
OpenMenu TakeWorkingCopy(std::uint8_t number) {
  assert(number < kMenuCount);
  const MenuTable& table = MenuTables[number];
  OpenMenu menu{number, table.MenuItemCount, table.MenuItems, Menus.MenuColumn[number],
                Menus.MenuTopRow[number]};
  for (int i = 0; i < menu.count; ++i) {
    MenuItem& item = menu.items[i];
    if (item.Label.empty()) item.Label = DynamicLabel(number, item.HotKey);
  }
  return menu;
}

void DrawItem(const OpenMenu& menu, int item, bool highlighted) {
  assert(item >= 1 && item <= menu.count);
  const auto& s = display::Settings;
  const MenuItem& entry = menu.items[item - 1];
  platform::GotoXY(menu.x + 2, menu.y + item);
  platform::SetTextAttr(highlighted ? s.SelectAttr : s.HotKeyAttr);
  platform::Write(static_cast<std::uint8_t>(entry.HotKey));
  platform::SetTextAttr(highlighted ? s.SelectAttr : s.BoxAttr);
  platform::Write(entry.Label);
  // Puts the cursor back on the hot key, so it rests on the item drawn last.
  platform::GotoXY(menu.x + 2, menu.y + item);
}

void DrawMenuBox(const OpenMenu& menu) {
  int bottom = menu.y + menu.count + 1;
  ClearRectangle(menu.x, menu.y, menu.x + kBoxWidth - 1, bottom, display::Settings.BoxAttr);
  DrawBox(menu.x, menu.y, menu.x + kBoxWidth - 1, bottom, display::Settings.BoxAttr);
  for (int item = 1; item <= menu.count; ++item) DrawItem(menu, item, false);
}

// Answers the item number, or 0 when no item has this key.
int ItemWithHotKey(const OpenMenu& menu, std::uint8_t key) {
  for (int i = 0; i < menu.count; ++i) {
    if (static_cast<std::uint8_t>(menu.items[i].HotKey) == key) return i + 1;
  }
  return 0;
}

bool IsMoveKey(std::uint8_t scanCode) {
  constexpr std::uint8_t kMoveKeys[] = {kHomeScan,  kUpScan,  kPgUpScan, kLeftScan,
                                        kRightScan, kEndScan, kDownScan, kPgDnScan};
  return std::find(std::begin(kMoveKeys), std::end(kMoveKeys), scanCode) != std::end(kMoveKeys);
}

// With Scroll Lock on, the arrow keys drag the box instead of moving the highlight.
void MoveBox(OpenMenu& menu, std::uint8_t scanCode) {
  int lowestTop = display::Settings.ScreenLines - menu.count - 2;
  switch (scanCode) {
    case kUpScan:
      menu.y = std::max(menu.y - 1, 2);
      break;
    case kDownScan:
      if (menu.y + 1 <= lowestTop) ++menu.y;
      break;
    case kPgUpScan:
      menu.y = 2;
      break;
    case kPgDnScan:
      menu.y = lowestTop;
      break;
    case kLeftScan:
      menu.x = std::max(menu.x - 1, 1);
      break;
    case kRightScan:
      menu.x = std::min(menu.x + 1, kRightmostColumn);
      break;
    case kHomeScan:
      menu.x = 1;
      break;
    case kEndScan:
      menu.x = kRightmostColumn;
      break;
    default:
      break;
  }
}

void RememberPosition(const OpenMenu& menu) {
  Menus.MenuColumn[menu.number] = static_cast<std::uint8_t>(menu.x);
  Menus.MenuTopRow[menu.number] = static_cast<std::uint8_t>(menu.y);
}

// Every way out of the menu passes here, so a dragged box keeps its new place even after Esc. The
// restore also empties slot 1 for the next box.
void Close(const OpenMenu& menu, std::uint8_t& key, std::uint8_t result) {
  RememberPosition(menu);
  RestoreScreen(1);
  key = result;
}

// What one key did to the open menu.
enum class MenuStep { Stay, Redraw, Closed };

std::uint8_t HotKeyOf(const OpenMenu& menu, int item) {
  return static_cast<std::uint8_t>(menu.items[item - 1].HotKey);
}

MenuStep TakeExtendedKey(OpenMenu& menu, int& current, std::uint8_t scanCode, std::uint8_t& key) {
  if (IsMoveKey(scanCode) && ScrollLockOn()) {
    // The restore uncovers the screen at the box's old place but empties the slot, so the screen
    // is saved again for the next move or for Close.
    RestoreScreen(1);
    SaveScreen(1);
    MoveBox(menu, scanCode);
    return MenuStep::Redraw;  // the highlight starts again at the remembered item
  }
  if (scanCode == kUpScan || scanCode == kDownScan) {
    // Only the old highlight is removed here; RunMenu draws the new one before the next key. The
    // highlight stops at the first and last items and does not wrap.
    DrawItem(menu, current, false);
    if (scanCode == kUpScan && current > 1) --current;
    if (scanCode == kDownScan && current < menu.count) ++current;
  } else if (scanCode == kLeftScan || scanCode == kRightScan) {
    Close(menu, key, scanCode == kLeftScan ? '<' : '>');
    return MenuStep::Closed;
  }
  return MenuStep::Stay;
}

// A mouse report as the key it stands for: a click on an item is its hot key, a click outside
// the box is Esc; the frame, other buttons, releases, drags and the wheel are nothing (code 0).
platform::Key KeyOfMouse(const OpenMenu& menu, const platform::MouseReport& report) {
  if (!platform::IsClick(report)) return {};
  int item = report.line - menu.y;
  bool insideBox = report.column >= menu.x && report.column < menu.x + kBoxWidth && item >= 0 &&
                   item <= menu.count + 1;
  if (!insideBox) return {kEscKey};
  bool onItem = report.column > menu.x && report.column < menu.x + kBoxWidth - 1 && item >= 1 &&
                item <= menu.count;
  return {onItem ? HotKeyOf(menu, item) : std::uint8_t{0}};
}

MenuStep TakeMenuKey(OpenMenu& menu, int& current, std::uint8_t& key) {
  platform::Key whole = platform::ReadAnswerKey();  // pasted text chooses nothing
  if (whole.mouse) whole = KeyOfMouse(menu, *whole.mouse);
  if (whole.extended) return TakeExtendedKey(menu, current, whole.code, key);
  std::uint8_t typed = UpperCase(whole.code);
  // A hot key moves the highlight to its item first, so the comparison further down then matches
  // and chooses it at once.
  if (int item = ItemWithHotKey(menu, typed); item != 0) {
    DrawItem(menu, current, false);
    current = item;
  }
  // Enter becomes the hot key of the highlighted item and so takes the same path as typing it.
  if (typed == kEnterKey) typed = HotKeyOf(menu, current);
  if (typed == kEscKey) {
    Close(menu, key, kEscKey);
    return MenuStep::Closed;
  }
  if (typed == HotKeyOf(menu, current)) {
    // Only a choice is remembered; leaving by Esc, Left or Right keeps the earlier item.
    Menus.MenuCurrentItem[menu.number] = static_cast<std::uint8_t>(current);
    Close(menu, key, menu.items[current - 1].Result);
    return MenuStep::Closed;
  }
  return MenuStep::Stay;
}

}  // namespace

// AdjustHighlight has to run before the remembered item is read below, or the menu could open on
// an item that does nothing.
void RunMenu(std::uint8_t number, std::uint8_t& key) {
  AdjustHighlight(number);
  OpenMenu menu = TakeWorkingCopy(number);
  SaveScreen(1);
  // A box left low on a taller screen is pulled up to end above the status line.
  if (menu.y + menu.count + 1 > display::Settings.ScreenLines - 1) {
    menu.y = display::Settings.ScreenLines - menu.count - 2;
    Menus.MenuTopRow[number] = static_cast<std::uint8_t>(menu.y);
  }
  // Each round draws the whole box, at first and after every drag; the inner loop handles keys
  // that leave the box where it is.
  for (;;) {
    DrawMenuBox(menu);
    int current = Menus.MenuCurrentItem[number];
    assert(current >= 1 && current <= menu.count);
    MenuStep step = MenuStep::Stay;
    while (step == MenuStep::Stay) {
      DrawItem(menu, current, true);
      step = TakeMenuKey(menu, current, key);
    }
    if (step == MenuStep::Closed) return;
  }
}

}  // namespace ui
