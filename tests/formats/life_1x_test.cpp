// Life 1.05 and 1.06, the DOS-era texts: blocks and cells placed on the file's own plane and
// boxed, their rules checked as RLE's are, their faults named by line; 1.06 written back.
#include <gtest/gtest.h>

#include <string>

#include "formats/formats.h"
#include "pattern_picture.h"

namespace {

using formats::ParseError;
using formats::Pattern;
using formats_tests::GoodText;
using formats_tests::Picture;

TEST(Life105Reader, BlocksPlacedRelativeToEachOtherInTheBoxOfTheirCells) {
  // Trace the two blocks: ".*." at 10,5 has its live cell at 11,5, and the other block has one at
  // 0,0, so the box is 12 x 6 with live cells in opposite corners. Rows before any #P form one
  // block, in which an empty line still takes up a row: "*.*", "" and ".*" give three rows.
  const GoodText cases[] = {
      {"acorn in one block", "#Life 1.05\n#D Acorn\n#N\n#P -3 -1\n.*\n...*\n**..***\n",
       ".O...../...O.../OO..OOO", "B3/S23"},
      // Two blocks: the box spans both; dead cells at a block's edge widen nothing.
      {"two blocks", "#Life 1.05\n#P 10 5\n.*.\n#P 0 0\n*\n",
       "O.........../............/............/............/............/...........O", "B3/S23"},
      {"negative places, CR LF", "#Life 1.05\r\n#P -5 -5\r\n**\r\n#P -4 -3\r\n*\r\n", "OO/../.O",
       "B3/S23"},
      {"rows before any #P", "#life 1.05\n*.*\n\n.*\n", "O.O/.../.O.", "B3/S23"},
      {"S/B rule kept", "#Life 1.05\n#R 23/3\n#P 0 0\n**\n", "OO", "23/3"},
      {"other rule kept", "#Life 1.05\n#R 23/36\n*\n", "O", "23/36"},
      {"no cells", "#Life 1.05\n#D nothing\n#P 4 4\n...\n", "", "B3/S23"},
  };
  for (const GoodText& c : cases) {
    SCOPED_TRACE(c.what);
    Pattern pattern;
    ParseError error;
    ASSERT_TRUE(formats::ReadLife105(c.text, pattern, error)) << error.message;
    EXPECT_EQ(Picture(pattern), c.picture);
    // The rule is kept as the file spells it, so 23/3 is not rewritten as B3/S23; a file without a
    // #R line gets B3/S23.
    EXPECT_EQ(pattern.rule, c.rule);
  }
  // The first #D line becomes the name and the next one a comment, each without its "#D" prefix.
  Pattern described;
  ParseError error;
  ASSERT_TRUE(formats::ReadLife105("#Life 1.05\n#D Acorn\n#D by hand\n*\n", described, error));
  EXPECT_EQ(described.name, "Acorn");
  EXPECT_EQ(described.comments, std::vector<std::string>{"by hand"});
  // The live cells stand at columns -900000000 and 900000000, a true width of 1,800,000,001. The
  // reader must still succeed and report a width held at 1,000,000,000. Only the width is checked,
  // as drawing such a box would be hopeless.
  Pattern far;
  ASSERT_TRUE(
      formats::ReadLife105("#Life 1.05\n#P -900000000 0\n*\n#P 900000000 0\n*\n", far, error));
  EXPECT_EQ(far.width, 1'000'000'000) << "a box beyond any field keeps a size to refuse";
}

TEST(Life106Reader, CellsAnywhereOnThePlaneAndWrittenBackFromTheBoxCorner) {
  // Places are relative, so only the box matters: -2,-2 and 0,0 make a 3 x 3 box with two opposite
  // corners live. Signs, tabs, leading blanks and empty lines are accepted, and a cell listed
  // twice counts once.
  const GoodText cases[] = {
      {"glider", "#Life 1.06\n1 0\n2 1\n0 2\n1 2\n2 2\n", ".O./..O/OOO", "B3/S23"},
      {"negative, blanks, CR LF", "#Life 1.06\r\n -2\t-2 \r\n\r\n+0 0\r\n", "O../.../..O",
       "B3/S23"},
      {"repeated cell", "#Life 1.06\n5 5\n5 5\n", "O", "B3/S23"},
      {"no cells", "#Life 1.06\n", "", "B3/S23"},
  };
  for (const GoodText& c : cases) {
    SCOPED_TRACE(c.what);
    Pattern pattern;
    ParseError error;
    ASSERT_TRUE(formats::ReadLife106(c.text, pattern, error)) << error.message;
    EXPECT_EQ(Picture(pattern), c.picture);
  }
  // Round trip: the writer lists live cells row by row, counted from the box corner, so reading
  // its text back must give the same picture.
  Pattern glider, back;
  ParseError error;
  ASSERT_TRUE(formats::ReadRle("x = 3, y = 3\nbo$2bo$3o!", glider, error));
  std::string text = formats::WriteLife106(glider);
  EXPECT_EQ(text, "#Life 1.06\n1 0\n2 1\n0 2\n1 2\n2 2\n");
  ASSERT_TRUE(formats::ReadLife106(text, back, error));
  EXPECT_EQ(Picture(back), Picture(glider));
}

struct Bad {
  // Both readers share this signature, so one table can drive them and each case names the reader
  // it tests.
  bool (*read)(std::string_view, Pattern&, ParseError&);
  const char* text;
  // Line and column count from 1. A fault in a line as a whole, such as a missing number, is
  // reported at column 1; a stray character in a row is reported at its own column.
  int line;
  int column;
  const char* message;
};

TEST(Life1xReaders, RefuseFaultsAndUnreadableRulesByLine) {
  const Bad cases[] = {
      {formats::ReadLife105, "#Life 1.06\n*\n", 1, 1, "expected '#Life 1.05' on the first line"},
      {formats::ReadLife105, "", 1, 1, "expected '#Life 1.05' on the first line"},
      {formats::ReadLife105, "#Life 1.05\n#P 1\n*\n", 2, 1,
       "expected '#P X Y', the block's place in two numbers"},
      {formats::ReadLife105, "#Life 1.05\n#P 0 0\n.*x\n", 3, 3,
       "unexpected 'x' (a row holds '.' and '*')"},
      {formats::ReadLife105, "#Life 1.05\n#P 0 0\n*\n#P 5000000000 0\n", 4, 1,
       "expected '#P X Y', the block's place in two numbers"},
      // A rule with more states than two is refused before any cell: its rows are not dots.
      {formats::ReadLife105, "#Life 1.05\n#R 2/3/4\n#P 0 0\nABC\n", 2, 1,
       "rule 2/3/4 has cells KELMAR cannot read: it reads two-state rules and LifeHistory"},
      {formats::ReadLife106, "#Life 1.05\n0 0\n", 1, 1, "expected '#Life 1.06' on the first line"},
      {formats::ReadLife106, "#Life 1.06\n0 0\n1 x\n", 3, 1,
       "expected 'X Y', a live cell's place in two numbers"},
      {formats::ReadLife106, "#Life 1.06\n7\n", 2, 1,
       "expected 'X Y', a live cell's place in two numbers"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.text);
    Pattern pattern;
    ParseError error;
    ASSERT_FALSE(c.read(c.text, pattern, error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.column, c.column);
    EXPECT_EQ(error.message, c.message);
  }
}

// Golly's history rules on Life read with their odd states live; any rule whose cells are not
// two states is refused by its name at the header, before a cell is looked at.
TEST(RleReader, HistoryRulesOddStatesLiveOtherMultiStateRulesRefusedByName) {
  struct Case {
    const char* text;
    const char* picture;  // nullptr: refused with `message`
    // The plain rule left after reading: LifeHistory becomes B3/S23, and a grid suffix such as
    // :T78,21 stays on it.
    const char* rule;
    // The history rule as the file spells it, letter case and grid suffix included, or empty when
    // the rule has only two states.
    const char* history;
    // Counts the cells whose state was more than dead or live. ABCDEF holds states 1 to 6, and all
    // but A lose their mark, which makes 5. In "opAX", p adds 24 to the letter after it: pA is
    // state 25, odd and so live, while X is 24, even and so dead, which makes 2 marks.
    long marks;
    const char* message;
  } const cases[] = {
      {"x = 6, y = 1, rule = LifeHistory\nABCDEF!", "O.O.O.", "B3/S23", "LifeHistory", 5, ""},
      {"x = 3, y = 1, rule = B3/S23History:T78,21\n.2C!", ".OO", "B3/S23:T78,21",
       "B3/S23History:T78,21", 2, ""},
      {"x = 3, y = 1, rule = LifeSuper\nopAX!", "OO.", "B3/S23", "LifeSuper", 2, ""},
      {"x = 2, y = 1, rule = lifehistory\nbo!", ".O", "B3/S23", "lifehistory", 0, ""},
      // 'A' is the live cell of a two-state rule, as Golly reads it.
      {"x = 3, y = 1, rule = B3/S23\nA.A!", "O.O", "B3/S23", "", 0, ""},
      {"x = 2, y = 1, rule = B36/S23\n2A!", "OO", "B36/S23", "", 0, ""},
      {"x = 1, y = 1, rule = B3/S23\nB!", nullptr, "", "", 0,
       "unexpected 'B' in the pattern: state 2 of a rule with 2 states"},
      {"x = 1, y = 1, rule = LifeHistory\nG!", nullptr, "", "", 0,
       "unexpected 'G' in the pattern: state 7 of a rule with 7 states"},
      {"x = 1, y = 1, rule = LifeHistory\npB!", nullptr, "", "", 0,
       "unexpected 'B' in the pattern: state 26 of a rule with 7 states"},
      {"x = 1, y = 1, rule = LifeHistory\npz!", nullptr, "", "", 0,
       "unexpected 'z' in the pattern"},
      {"x = 2, y = 1, rule = WireWorld\n\x01q!", nullptr, "", "", 0,
       "rule WireWorld has cells KELMAR cannot read: it reads two-state rules and LifeHistory"},
      {"x = 2, y = 1, rule = B2/S/C3\nAB!", nullptr, "", "", 0,
       "rule B2/S/C3 has cells KELMAR cannot read: it reads two-state rules and LifeHistory"},
      {"x = 2, y = 1, rule = B36/S23History\nAB!", nullptr, "", "", 0,
       "rule B36/S23History has cells KELMAR cannot read: it reads two-state rules and "
       "LifeHistory"},
  };
  // Refusals check the message alone. State numbers start at 0, so G, state 7, is already outside
  // a rule of 7 states, and pB is 24 + 2 = 26. The WireWorld text starts its cells with an invalid
  // byte, yet the message must name the rule, which proves that the header is judged first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Pattern pattern;
    ParseError error;
    bool read = formats::ReadRle(c.text, pattern, error);
    // A null picture marks a refusal. The loop must go on to the next case here, because building
    // a string from the null picture below would be undefined.
    if (c.picture == nullptr) {
      ASSERT_FALSE(read);
      EXPECT_EQ(error.message, c.message);
      continue;
    }
    ASSERT_TRUE(read) << error.message;
    EXPECT_EQ(Picture(pattern), c.picture);
    EXPECT_EQ(pattern.rule, c.rule);
    EXPECT_EQ(pattern.historyRule, c.history);
    EXPECT_EQ(pattern.marksDropped, c.marks);
  }
  // Rules of two states KELMAR does not run are still read: the callers refuse them by name.
  for (const char* rule : {"B36/S23", "b2-a/s12", "B3S23", "23/36", "B2/S34H", "Life"}) {
    // This checks only how the rule's text is classed, without reading a pattern. The rule is
    // added to the failure message because no trace names it here.
    EXPECT_EQ(formats::StatesOf(rule).cells, formats::RuleCells::TwoStates) << rule;
  }
}

}  // namespace
