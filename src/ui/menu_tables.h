// The eight menu tables and the state each menu remembers for the rest of the run.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace ui {

inline constexpr int kMaxMenuItems = 12;
inline constexpr int kMenuCount = 8;
inline constexpr int kLabelLength = 15;

// An item reads as its hot key followed by its label ("L" + "oad file       "). An empty label
// is filled in at every opening from the setting it shows.
struct MenuItem {
  char HotKey;
  std::string_view Label;
  std::uint8_t Result;
};

struct MenuTable {
  char BarLetter;  // the title's initial on the menu bar
  std::uint8_t MenuItemCount;
  std::array<MenuItem, kMaxMenuItems> MenuItems;
};

extern const std::array<MenuTable, kMenuCount>& MenuTables;

// Remembered between openings, never reset during a run: the highlighted item and the box's
// place of each menu.
struct MenuState {
  std::array<std::uint8_t, kMenuCount> MenuCurrentItem{1, 1, 1, 1, 1, 1, 1, 1};
  std::array<std::uint8_t, kMenuCount> MenuColumn{2, 10, 18, 31, 39, 48, 55, 60};
  std::array<std::uint8_t, kMenuCount> MenuTopRow{2, 2, 2, 2, 2, 2, 2, 2};
};
inline constinit MenuState Menus{};

// The labels that show the current settings, for the menus that have them.
std::string_view DynamicLabel(std::uint8_t menu, char hotKey);

// Moves the remembered item off items that do nothing in the current state.
void AdjustHighlight(std::uint8_t menu);

}  // namespace ui
