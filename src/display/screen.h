// The text display: screen settings and video access, the field renderer, the frame and ruler,
// the menu bar and the status line.
#pragma once

#include <array>
#include <cstdint>

#include "core/world.h"

namespace display {

// ---- Screen settings -----------------------------------------------------------------------

// The screen record: the screen's lines (the field's rows, which go with them, are the world's:
// core::World.CellRows, of the heights in core::kFieldHeights), the switchable and fixed UI
// attributes, the cell characters and attributes, and the height marks of the frame. Every part
// that draws takes its colours here.
struct ScreenSettings {
  std::uint8_t ScreenLines = 25;
  std::uint8_t StatusAttr = 0x4F;
  std::uint8_t GoAttr = 0x2F;
  std::uint8_t BarAttr = 0x17;
  std::uint8_t BoxAttr = 0x70;
  std::uint8_t HotKeyAttr = 0x74;
  std::uint8_t SelectAttr = 0x0F;
  std::uint8_t InverseAttr = 0x70;
  std::uint8_t BrightAttr = 0x0F;
  std::uint8_t DimAttr = 0x07;
  std::uint8_t BlackAttr = 0x00;
  std::uint8_t LiveChar = 0xDB;
  std::uint8_t LiveCharChosen = 0xDB;
  std::uint8_t DeadChar = 0xFA;
  std::uint8_t DeadCharChosen = 0xFA;
  std::uint8_t AutoDeadAttr = 0x08;
  std::uint8_t LiveAttr = 0x0F;
  std::uint8_t DeadAttr = 0x08;
  std::array<std::uint8_t, 3> ModeMarks{'c', 'e', 'v'};
};

inline constinit ScreenSettings Settings{};

inline constexpr std::uint16_t kColourSegment = 0xB800;
inline constexpr std::uint16_t kMonoSegment = 0xB000;
inline constexpr std::uint8_t kDefaultLiveChar = 0xDB;
inline constexpr std::uint8_t kDefaultDeadChar = 0xFA;

// The rest of the display's state: the mode and the switches, the border and the status line's
// memory. ScreenSettings keeps the colours and characters every part draws with.
struct ScreenState {
  std::uint16_t VideoSegment = kColourSegment;
  std::uint8_t ScreenMode = 0;     // 0, 1, 2 = 25, 43, 50 lines
  std::uint8_t ExtendedLines = 0;  // the taller mode on offer: 0 none, 1 = 43, 2 = 50
  bool MonoMode = false;           // the monochrome attribute set is in use
  bool DefaultChars = true;
  bool AutoColour = true;
  bool TutorMode = false;
  std::uint8_t BorderChar = 0xB0;  // 00h for WRAP, B0h for DEAD
  std::uint8_t BorderAttr = 0x0F;
  bool RulerOn = false;
  std::uint16_t PrevPopulation = 1;
};
inline constinit ScreenState Screen{};

// The video memory that VideoSegment names (B800h and B000h alike).
std::uint8_t* Video();
inline std::uint8_t& VideoChar(int column, int line);
inline std::uint8_t& VideoAttr(int column, int line);

// Asks the platform which adapter is present and sets ExtendedLines.
void DetectExtendedLines();
void UseColourAttributes();
void UseMonoAttributes();
void HideCursor();
void ShowCursor(std::uint8_t videoMode);  // a full-height block for that mode

// ---- Grid renderer -------------------------------------------------------------------------

inline constexpr std::uint8_t SurviveChar = 0x02;
inline constexpr std::uint8_t DieChar = 0x01;
inline constexpr std::uint8_t BirthChar = 0xF9;

// The attribute of a live cell under automatic colouring, by neighbour count (colour set).
inline constexpr std::array<std::uint8_t, 9> AutoColourTable{0x07, 0x01, 0x02, 0x03, 0x04,
                                                             0x05, 0x06, 0x0E, 0x0F};

void DrawGrid();   // every cell of the field, from its state, its count and the options
void FillField();  // DeadChar in DeadAttr into every cell position

// ---- Frame, border and ruler ---------------------------------------------------------------

void DrawFrame(std::uint8_t& borderChar);
void DrawRuler();
void RedrawBorder();

// ---- Status line and menu bar --------------------------------------------------------------

void DrawMenuBar(char menu);   // 'F', 'E', 'G', 'L', 'C', 'Q', 'D', 'S', or 0 for none
char MenuTitleAt(int column);  // the letter of the menu title over that column of line 1, or 0
void DrawRunState();
void DrawStatusLine();
void DrawEditStatusLine();
void UpdateStatusNumbers();
void ShowCursorPosition(int column, int row);

// ---- Screen, colour-set and border switches ------------------------------------------------

void SwitchScreenMode();  // 25 lines <-> the adapter's taller mode, everything redrawn
void ToggleMonochrome();  // colour <-> monochrome attribute set, everything redrawn
void ToggleBorderMode();  // DEAD <-> WRAP

// Every display setting to its start-up value: Settings and Screen.
void ResetDisplay();

// ---- inline definitions ----

inline std::uint8_t& VideoChar(int column, int line) {
  return Video()[(line - 1) * 160 + (column - 1) * 2];
}
inline std::uint8_t& VideoAttr(int column, int line) {
  return Video()[(line - 1) * 160 + (column - 1) * 2 + 1];
}

}  // namespace display
