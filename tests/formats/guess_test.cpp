// One guess at a pattern's format for kelmar FILE, edit mode's paste and lifconv: the name's
// extension first, then the contents as far as each of them may look.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "formats/formats.h"

namespace {

using formats::Contents;
using formats::Format;

struct Case {
  const char* what;
  const char* name;
  Contents contents;
  std::string bytes;
  std::optional<Format> format;
};

TEST(GuessFormat, TheNameFirstThenTheContentsAsFarAsTheCallerLooks) {
  using namespace std::string_literals;
  const std::string rle = "x = 3, y = 1\n3o!\n";
  const Case cases[] = {
      // The extension, in either case, wins over whatever the contents look like.
      {"extension .LIF", "GLIDER.LIF", Contents::File, rle, Format::Lif},
      {"extension .Rle", "dir/glider.Rle", Contents::File, "!Name: glider\n.O\n", Format::Rle},
      {"extension .cells", "glider.cells", Contents::File, "\x01\x00"s, Format::Cells},
      {"extension before reading", "out.lif", Contents::Unread, "", Format::Lif},
      // A dot in a directory's name or a hidden file's leading dot is no extension.
      {"dot in a directory", "dir.rle/glider", Contents::File, ".O\n", Format::Cells},
      {"hidden file", "dir/.rle", Contents::File, ".O\n", Format::Cells},
      {"no extension, not read", "glider.txt", Contents::Unread, rle, std::nullopt},
      {"hidden file, not read", ".cells", Contents::Unread, "", std::nullopt},
      // A file: cell bytes anywhere are .LIF; otherwise the first character tells.
      {"cell byte 00h", "saved.bin", Contents::File, "#C\n\x00"s, Format::Lif},
      {"cell byte 01h", "saved", Contents::File, "\x01", Format::Lif},
      {"comment first", "pattern", Contents::File, " \r\n!comment\nx = 1", Format::Cells},
      {"row first", "pattern", Contents::File, "*.*\n", Format::Cells},
      {"header first", "pattern", Contents::File, rle, Format::Rle},
      {"RLE comment first", "pattern", Contents::File, "#N\n.O\n", Format::Rle},
      {"empty file", "pattern", Contents::File, "", Format::Rle},
      // Pasted text: plaintext only when every line is a comment or a row, never .LIF.
      {"paste of rows", "", Contents::Pasted, "!Name: blinker\r\nOOO \t\r\n.*.\n", Format::Cells},
      {"paste of RLE after a comment", "", Contents::Pasted, "!comment\n" + rle, Format::Rle},
      {"paste with a stray letter", "", Contents::Pasted, ".O\nO.x\n", Format::Rle},
      {"paste of cell bytes", "", Contents::Pasted, "\x01", Format::Rle},
      {"empty paste", "", Contents::Pasted, "", Format::Cells},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formats::GuessFormat(c.name, c.contents, c.bytes), c.format) << c.what;
  }
}

}  // namespace
