#include <string_view>

#include "appearance/appearance.h"
#include "core/session.h"
#include "display/screen.h"
#include "platform/console.h"
#include "platform/video.h"
#include "ui/window.h"

namespace appearance {
namespace {

constexpr std::uint8_t kBullet = 0xF9;
constexpr std::uint8_t kFullBlock = 0xDB;

// The box, and the window its lines are written in: labels from column 13, the rest of each
// line cleared up to column 69 so nothing spills onto the frame.
constexpr int kBoxLeft = 11, kBoxTop = 6, kBoxRight = 70, kBoxBottom = 19;
constexpr int kLeftColumn = 13, kMiddleColumn = 26, kFiguresColumn = 38, kRightColumn = 69;
constexpr int kFirstLine = 8, kLastLine = 17;

enum class Look : std::uint8_t { PlainBar, BrightBar, Dim, Bright };

// What a line shows from column 38 on.
enum class Figures : std::uint8_t {
  ColourNumbers,    // 1 to F
  DeadPairs,        // DeadChar in every colour, the chosen one blinking
  LivePairs,        // LiveChar likewise
  AutoDeadColour,   // the automatic dead colour's number after the label, then the bullets
  AutoDeadBullets,  // a row of bullets in the automatic dead colour
  AutoNumbers,      // the automatic live colours' numbers
  AutoPairs,        // full blocks in the automatic live colours
  Neighbours,       // 0 to 8
};

struct UsageLine {
  int line;
  std::string_view left;
  Look leftLook;
  std::string_view middle;
  Look middleLook;
  Figures figures;
};

constexpr UsageLine kUsageLines[] = {
    {8, "USER SELECT", Look::PlainBar, "Colour No", Look::Dim, Figures::ColourNumbers},
    {9, "Selected   ", Look::BrightBar, "Dead Cell", Look::Bright, Figures::DeadPairs},
    {10, "char/colour", Look::BrightBar, "Colour No", Look::Dim, Figures::ColourNumbers},
    {11, "flashing   ", Look::BrightBar, "Live Cell", Look::Bright, Figures::LivePairs},
    {13, "AUTOMATIC  ", Look::PlainBar, "Colour", Look::Dim, Figures::AutoDeadColour},
    {14, "Original   ", Look::BrightBar, "Dead Cell", Look::Bright, Figures::AutoDeadBullets},
    {15, "characters ", Look::BrightBar, "Colour No", Look::Dim, Figures::AutoNumbers},
    {16, "and auto   ", Look::BrightBar, "Live Cell", Look::Bright, Figures::AutoPairs},
    {17, "cols shown ", Look::BrightBar, "Neighbours", Look::Bright, Figures::Neighbours},
};

constexpr std::string_view kColourNumbers = " 1 2 3 4 5 6 7 8 9 A B C D E F";
constexpr std::string_view kNeighbourNumbers = " 0 1 2 3 4 5 6 7 8";
constexpr int kBulletCount = 30;

// What automatic colouring gives, as fixed figures: the screen explains the colours, it does
// not follow whatever the renderer's tables hold.
struct AutoFigures {
  std::string_view deadNumber;            // after "Colour" on line 13
  std::uint8_t deadAttr;                  // the bullets of lines 13 and 14
  std::string_view liveNumbers;           // line 15
  std::array<std::uint8_t, 9> liveAttrs;  // line 16, by neighbour count
};
constexpr AutoFigures kAutoColourFigures{
    "  8", 0x08, " 7 1 2 3 4 5 6 E F", {0x07, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x0E, 0x0F}};
constexpr AutoFigures kAutoMonoFigures{
    "  7", 0x07, " 7 7 F F 7 7 7 7 7", {0x07, 0x07, 0x0F, 0x0F, 0x07, 0x07, 0x07, 0x07, 0x07}};

std::uint8_t AttrOf(Look look) {
  const auto& s = display::Settings;
  switch (look) {
    case Look::PlainBar:
      return platform::Normal(s.BarAttr);
    case Look::BrightBar:
      return platform::Bright(s.BarAttr);
    case Look::Dim:
      return s.DimAttr;
    case Look::Bright:
      break;
  }
  return s.BrightAttr;
}

// Screen column and line, inside the window of the box's lines.
void At(int column, int line) {
  platform::GotoXY(column - kLeftColumn + 1, line - kFirstLine + 1);
}

void WriteIn(std::uint8_t attr, std::string_view text) {
  platform::SetTextAttr(attr);
  platform::Write(text);
}

// Fifteen pairs from column 38: two blanks through the console in the pair's attribute, then
// the character stored into the second cell, so it keeps that attribute and the blink.
template <std::size_t N>
void WritePairs(int line, std::uint8_t ch, const std::array<std::uint8_t, N>& attrs) {
  At(kFiguresColumn, line);
  for (std::size_t i = 0; i < N; ++i) {
    WriteIn(attrs[i], "  ");
    display::VideoChar(kFiguresColumn + 1 + 2 * static_cast<int>(i), line) = ch;
  }
}

// Colours 1 to 15 of the table in use, the one numbered `chosen` blinking.
std::array<std::uint8_t, 15> UserPairAttrs(std::uint8_t chosen) {
  std::array<std::uint8_t, 15> attrs{};
  for (std::size_t colour = 1; colour <= attrs.size(); ++colour) {
    std::uint8_t attr = Appearance.ColourNamesInUse[colour].Attr;
    if (colour == chosen) attr = platform::Blinking(attr);
    attrs[colour - 1] = attr;
  }
  return attrs;
}

void WriteFigures(const UsageLine& row, const AutoFigures& autoFigures) {
  const auto& s = display::Settings;
  switch (row.figures) {
    case Figures::ColourNumbers:
      At(kFiguresColumn, row.line);
      WriteIn(s.DimAttr, kColourNumbers);
      break;
    case Figures::DeadPairs:
      WritePairs(row.line, s.DeadChar, UserPairAttrs(s.DeadAttr));
      break;
    case Figures::LivePairs:
      WritePairs(row.line, s.LiveChar, UserPairAttrs(s.LiveAttr));
      break;
    case Figures::AutoDeadColour:
    case Figures::AutoDeadBullets:
      At(kFiguresColumn + 1, row.line);
      platform::SetTextAttr(autoFigures.deadAttr);
      for (int i = 0; i < kBulletCount; ++i) platform::Write(kBullet);
      break;
    case Figures::AutoNumbers:
      At(kFiguresColumn, row.line);
      WriteIn(s.DimAttr, autoFigures.liveNumbers);
      break;
    case Figures::AutoPairs:
      WritePairs(row.line, kFullBlock, autoFigures.liveAttrs);
      break;
    case Figures::Neighbours:
      At(kFiguresColumn, row.line);
      WriteIn(s.BrightAttr, kNeighbourNumbers);
      break;
  }
}

void WriteUsageLine(const UsageLine& row, const AutoFigures& autoFigures) {
  At(kLeftColumn, row.line);
  WriteIn(AttrOf(row.leftLook), row.left);
  At(kMiddleColumn, row.line);
  WriteIn(AttrOf(row.middleLook), row.middle);
  if (row.figures == Figures::AutoDeadColour) platform::Write(autoFigures.deadNumber);
  platform::ClrEol();
  WriteFigures(row, autoFigures);
}

}  // namespace

void RefreshColourNamesInUse() {
  if (core::Session.StartVideoMode == platform::kMonochromeTextMode) {
    Appearance.ColourNamesInUse = ColourNamesMonoAdapter;
  } else if (display::Screen.MonoMode) {
    Appearance.ColourNamesInUse = ColourNamesMono;
  } else {
    Appearance.ColourNamesInUse = ColourNamesColour;
  }
}

void ShowColourSetUsage() {
  const auto& s = display::Settings;
  RefreshColourNamesInUse();
  ui::SaveScreen(1);
  ui::ClearRectangle(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, s.BlackAttr);
  ui::DrawBox(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, s.BoxAttr);
  platform::GotoXY(32, kBoxTop);
  WriteIn(s.HotKeyAttr, " COLOUR SET USAGE ");

  const AutoFigures& autoFigures = display::Screen.MonoMode ? kAutoMonoFigures : kAutoColourFigures;
  platform::Window(kLeftColumn, kFirstLine, kRightColumn, kLastLine);
  for (const UsageLine& row : kUsageLines) WriteUsageLine(row, autoFigures);

  ui::FullScreenWindow();
  platform::GotoXY(25, kBoxBottom);
  WriteIn(s.HotKeyAttr, " Press any key to continue... ");

  ui::WaitForAnyKey();
  ui::FullScreenWindow();
  ui::RestoreScreen(1);
}

}  // namespace appearance
