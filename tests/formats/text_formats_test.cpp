// The community formats: RLE and plaintext read in their common variants, refused with the
// position of the fault, and written back in the layouts other programs expect.
#include <gtest/gtest.h>

#include <string>

#include "formats/formats.h"
#include "pattern_picture.h"

namespace {

using formats::ParseError;
using formats::Pattern;
using formats_tests::GoodText;
using formats_tests::Picture;

TEST(RleReader, ReadsHeaderVariantsCommentsAndRunsSplitAnywhere) {
  // The picture column writes rows from the top, parted by '/', with the box's dead cells filled
  // in. In "o3$bo!" the 3$ ends the first row and skips two blank ones, so the second live cell
  // lands in the fourth row: "O./../../.O".
  const GoodText cases[] = {
      {"plain", "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n", ".O./..O/OOO", "B3/S23"},
      {"tight header", "x=3,y=3,rule=b3/s23\nbo$2bo$3o!", ".O./..O/OOO", "b3/s23"},
      {"no rule", "x = 3, y = 3\nbo$2bo$3o!", ".O./..O/OOO", "B3/S23"},
      {"S/B rule", "x = 3 , y = 3 , rule = 23/3\nbo$2bo$3o!", ".O./..O/OOO", "23/3"},
      {"comments first", "#N Glider\n#C a comment\n#O someone\n\nx = 3, y = 3\nbo$2bo$3o!",
       ".O./..O/OOO", "B3/S23"},
      {"CR LF", "x = 3, y = 3\r\nbo$\r\n2bo$3o!\r\n", ".O./..O/OOO", "B3/S23"},
      {"runs across lines", "x = 3, y = 3\nb\no$2b\no$\n3o\n!", ".O./..O/OOO", "B3/S23"},
      {"count split by a break", "x = 12, y = 1\n1\n2o!", "OOOOOOOOOOOO", "B3/S23"},
      {"multi-digit counts", "x = 14, y = 2\n12bo$14o!", "............O./OOOOOOOOOOOOOO", "B3/S23"},
      {"blank rows by count", "x = 2, y = 4\no3$bo!", "O./../../.O", "B3/S23"},
      {"dots for dead cells", "x = 3, y = 1\no.o!", "O.O", "B3/S23"},
      {"box wider than cells", "x = 4, y = 2\no!", "O.../....", "B3/S23"},
      {"text after the end", "x = 1, y = 1\no! and then #!?\nmore", "O", "B3/S23"},
      {"no header", "#C none\nbo$2bo$3o!", ".O./..O/OOO", "B3/S23"},
      {"bounded grid rule", "x = 1, y = 1, rule = B3/S23:T80,48\no!", "O", "B3/S23:T80,48"},
      // What Golly and bgolly read besides: the last '!' left off, a header smaller than the
      // cells (the box grows), Golly's #CXRLE line, blank lines anywhere.
      {"no final '!'", "x = 3, y = 3\nbo$2bo$3o\n", ".O./..O/OOO", "B3/S23"},
      {"no '!' nor line break", "x = 2, y = 1\n2o", "OO", "B3/S23"},
      {"header too narrow", "x = 2, y = 2\n\n3o!", "OOO/...", "B3/S23"},
      {"header too short", "x = 2, y = 1\no$o!", "O./O.", "B3/S23"},
      {"#CXRLE line", "#CXRLE Pos=-1,-1 Gen=7\nx = 1, y = 1, rule = B3/S23:T78,21\no!", "O",
       "B3/S23:T78,21"},
      {"blank lines", "#N a\n\n\nx = 2, y = 3\n\no$\n\n$bo!\n\n", "O./../.O", "B3/S23"},
  };
  for (const GoodText& input : cases) {
    SCOPED_TRACE(input.what);
    Pattern pattern;
    ParseError error;
    ASSERT_TRUE(formats::ReadRle(input.text, pattern, error)) << error.message;
    EXPECT_EQ(Picture(pattern), input.picture);
    // The rule keeps the spelling of the file, such as b3/s23 or 23/3; a header without one, or no
    // header at all, gives B3/S23.
    EXPECT_EQ(pattern.rule, input.rule);
  }
  Pattern tall;
  ParseError error;
  // The 1,200,000 line ends are counted one by one and lead from the first row to row 1,200,001. A
  // reader has to report that height so that a later size check can refuse it with the true
  // figure.
  ASSERT_TRUE(formats::ReadRle("o" + std::string(1'200'000, '$') + "o!", tall, error));
  EXPECT_EQ(tall.height, 1'200'001) << "the real size, not a capped one";
  Pattern named;
  // Name and comments are stored without their marker and the blank after it, and #c counts as a
  // comment just as #C does.
  ASSERT_TRUE(formats::ReadRle("#N Glider\n#C one\n#c two\nx = 1, y = 1\no!", named, error));
  EXPECT_EQ(named.name, "Glider");
  EXPECT_EQ(named.comments, (std::vector<std::string>{"one", "two"}));
}

// Line and column both count from 1. The text doubles as the trace label in ExpectRefused, as
// these cases have no name of their own.
struct BadInput {
  const char* text;
  int line;
  int column;
  const char* message;
};

// The reader comes in as a function pointer so that RLE and plaintext share the same checks. A
// failed ASSERT leaves only this helper, so the caller's loop still goes on to its next case.
void ExpectRefused(bool (*read)(std::string_view, Pattern&, ParseError&), const BadInput& input) {
  SCOPED_TRACE(input.text);
  Pattern pattern;
  ParseError error;
  ASSERT_FALSE(read(input.text, pattern, error));
  EXPECT_EQ(error.line, input.line);
  EXPECT_EQ(error.column, input.column);
  EXPECT_EQ(error.message, input.message);
}

TEST(RleReader, RefusesMalformedInputWithLineAndColumn) {
  const BadInput cases[] = {
      {"x = 3, y = 3\nbo$2bq!", 2, 6, "unexpected 'q' in the pattern"},
      {"x = 3\nbo!", 1, 1, "the header needs both x and y"},
      {"x = 3, y = three\no!", 1, 12, "y must be a whole number"},
      {"x = 3, y = -3\no!", 1, 12, "y must be a whole number"},
      {"x = 3,  z = 3\no!", 1, 9, "unknown header item 'z'"},
      {"x = 3, y\no!", 1, 8, "expected 'name = value' in the header"},
      {"x = 1, y = 1, rule = \no!", 1, 15, "the rule is empty"},
      {"", 1, 1, "no pattern in the file"},
      {"#N only a name\n", 1, 15, "no pattern in the file"},
      {"x = 1, y = 1\no3", 2, 3, "a run count with no cell after it"},
      {"x = 1, y = 1\n\x01!", 2, 1, "unexpected '\\x01' in the pattern"},
      {"x = 1, \x1b[2J = 1\no!", 1, 8, "unknown header item '\\x1B[2J'"},
      {"x = 1, y = 1\n0o!", 2, 2, "a run count of 0"},
      {"x = 1, y = 1\no2!", 2, 3, "a run count before '!'"},
      {"x = 1, y = 1\n99999999o!", 2, 7, "run count too large"},
      {"x = 1, y = 1\no\n#C fine\nx!", 4, 1, "unexpected 'x' in the pattern"},
  };
  for (const BadInput& input : cases) ExpectRefused(formats::ReadRle, input);
}

TEST(CellsReader, ReadsCommentsStarsShortRowsAndLineEnds) {
  // Short rows are filled with dead cells up to the widest one, so ".*" under "*.*" becomes ".O.".
  // An empty line between rows is a dead row, while those after the last row add nothing to the
  // height.
  const GoodText cases[] = {
      {"LifeWiki layout", "!Name: Glider\n!\n.O\n..O\nOOO\n", ".O./..O/OOO", "B3/S23"},
      {"stars and CR LF", "*.*\r\n.*\r\n", "O.O/.O.", "B3/S23"},
      {"empty row inside", "O\n\nO\n", "O/./O", "B3/S23"},
      {"blank lines at the end", "OO\n\n\n", "OO", "B3/S23"},
      {"trailing blanks", "O.O  \n", "O.O", "B3/S23"},
  };
  for (const GoodText& input : cases) {
    SCOPED_TRACE(input.what);
    Pattern pattern;
    ParseError error;
    ASSERT_TRUE(formats::ReadCells(input.text, pattern, error)) << error.message;
    EXPECT_EQ(Picture(pattern), input.picture);
  }
  Pattern named;
  ParseError error;
  // A line starting with "!Name: " gives the name; the other '!' line becomes a comment without
  // its mark.
  ASSERT_TRUE(formats::ReadCells("!Name: Blinker\n!period 2\nOOO\n", named, error));
  EXPECT_EQ(named.name, "Blinker");
  EXPECT_EQ(named.comments, std::vector<std::string>{"period 2"});

  // Blanks are dropped at the end of a row only, so "O O" is refused at its second column. The
  // small o that RLE takes for a live cell is no cell here.
  const BadInput bad[] = {
      {".O\nO.x\n", 2, 3, "unexpected 'x' (a row holds '.' and 'O')"},
      {"O O\n", 1, 2, "unexpected ' ' (a row holds '.' and 'O')"},
      {"o\n", 1, 1, "unexpected 'o' (a row holds '.' and 'O')"},
  };
  for (const BadInput& input : bad) ExpectRefused(formats::ReadCells, input);
}

TEST(Rules, ConwaysRuleInItsCommonSpellingsOnly) {
  // Without letters the survival counts come first, so 23/3 is Life while 3/23 below is another
  // rule. With letters either order will do.
  for (const char* rule : {"B3/S23", "b3/s23", "B3S23", "23/3", "S23/B3", " B3 / S23 "}) {
    EXPECT_TRUE(formats::IsLifeRule(rule)) << rule;
  }
  // A grid suffix makes this check fail even on Life's own rule; KelmarRuleFor is the one that
  // looks at the grid.
  for (const char* rule : {"B36/S23", "3/23", "B3/S23:T80,48", "B2/S", "", "Life"}) {
    EXPECT_FALSE(formats::IsLifeRule(rule)) << rule;
  }
}

// Golly's bounded grids on Life: KELMAR's own fields are its torus (WRAP) and its plane (DEAD)
// of 78 columns and a field height; every other grid is another world.
TEST(Rules, GollysBoundedGridsThatAreKelmarsFields) {
  struct Case {
    const char* rule;
    bool kelmar;
    int rows;
    bool wrap;
  };
  // T wraps and P does not; both need exactly 78 columns and 21, 39 or 46 rows. A plain Life rule
  // is accepted with rows 0, meaning that it names no field. Shifted grids (78+1), other letters
  // and trailing characters are refused.
  const Case cases[] = {
      {"B3/S23", true, 0, false},           {"B3/S23:T78,21", true, 21, true},
      {"b3/s23:t78,39", true, 39, true},    {"b3/s23:P78,46", true, 46, false},
      {"23/3:T78,46", true, 46, true},      {"B3/S23:T80,48", false, 0, false},
      {"B3/S23:T78,22", false, 0, false},   {"B3/S23:T78,0", false, 0, false},
      {"B3/S23:T78+1,21", false, 0, false}, {"B3/S23:K78,21", false, 0, false},
      {"B3/S23:S78", false, 0, false},      {"B36/S23:T78,21", false, 0, false},
      {"B3/S23:", false, 0, false},         {"B3/S23:T78,21x", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // Starting from 99 and true shows that both members are set in every case, the refused ones
    // included: a call that left them alone would fail the checks for 0 and false.
    formats::FieldRule field{99, true};
    EXPECT_EQ(formats::KelmarRuleFor(c.rule, field), c.kelmar);
    EXPECT_EQ(field.rows, c.rows);
    EXPECT_EQ(field.wrap, c.wrap);
  }
}

// Another rule and a grid of another size, as kelmar FILE and lifconv refuse them; a grid on
// another rule is refused for the rule.
TEST(Rules, RefusalsSayWhatIsWrongInEachProgramsWords) {
  using formats::RuleRefuser;
  struct Case {
    const char* rule;
    RuleRefuser who;
    const char* refusal;
  };
  // The rule is quoted as the file spells it, so b3/s23:P78,22 stays in small letters. The grid of
  // the second case would be a KELMAR field on Life, which makes B36 the only ground for refusing
  // it.
  const Case cases[] = {
      {"B36/S23", RuleRefuser::Kelmar,
       "rule B36/S23 is not Conway's Life (B3/S23), the only rule KELMAR runs"},
      {"B36/S23:T78,21", RuleRefuser::Lifconv,
       "rule B36/S23:T78,21 is not Conway's Life (B3/S23); --force converts it anyway"},
      {"B3/S23:T80,48", RuleRefuser::Kelmar,
       "rule B3/S23:T80,48 is a grid KELMAR does not have (B3/S23:T78,N wraps, B3/S23:P78,N does "
       "not; N = 21, 39 or 46)"},
      {"b3/s23:P78,22", RuleRefuser::Lifconv,
       "rule b3/s23:P78,22 is a grid KELMAR does not have (its fields are B3/S23:T78,N with the "
       "WRAP border and B3/S23:P78,N with the DEAD one, N = 21, 39 or 46); --force converts it "
       "anyway"},
  };
  for (const Case& c : cases) EXPECT_EQ(formats::RuleRefusal(c.rule, c.who), c.refusal);
}

TEST(Writers, RleAndPlaintextInTheCommunityLayout) {
  Pattern pattern;
  ParseError error;
  // The input is deliberately untidy: counts of 1, dead cells at the end of a row and a blank row
  // written as two separate '$'.
  ASSERT_TRUE(formats::ReadRle("#N Two\n#C rows\nx = 5, y = 4\n2b1o$1o3b$$4o!", pattern, error));
  // Runs come out in their shortest form: 1o becomes o, the trailing 3b is dropped, and the two
  // '$' around the blank row join into 2$. The box width of 5 survives in the header alone.
  EXPECT_EQ(formats::WriteRle(pattern),
            "#N Two\n#C rows\nx = 5, y = 4, rule = B3/S23\n2bo$o2$4o!\n");
  // A blank row is written as a single '.' and not as an empty line. Trailing dead cells are
  // dropped, so the widest row written has 4 cells although the box has 5.
  EXPECT_EQ(formats::WriteCells(pattern), "!Name: Two\n!rows\n..O\nO\n.\nOOOO\n");

  Pattern empty;
  EXPECT_EQ(formats::WriteRle(empty), "x = 0, y = 0, rule = B3/S23\n!\n");
}

TEST(Writers, LongRleLinesBreakBetweenRunsAndReadBackTheSame) {
  Pattern pattern;
  pattern.width = 78;
  pattern.height = 3;
  // Row 0 stays empty, so the text has to begin with a row end. Row 2 alternates live and dead
  // cells, which makes 77 runs of one letter up to its last live cell, more than a single line may
  // hold.
  for (int c = 0; c < 78; ++c) {
    if (c % 3 != 1) formats::MakeLive(pattern, c, 1);
    if (c % 2 == 0) formats::MakeLive(pattern, c, 2);
  }
  std::string text = formats::WriteRle(pattern);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // The limit of 70 leaves out the line break. The search relies on the text ending in '\n';
    // without it, end would be npos and the check would fail.
    EXPECT_LE(end - start, 70u) << text.substr(start, end - start);
    start = end + 1;
  }
  Pattern back;
  ParseError error;
  ASSERT_TRUE(formats::ReadRle(text, back, error)) << error.message;
  EXPECT_EQ(Picture(back), Picture(pattern));
  // Writing the pattern that was read back must give the same text, so line breaks and run lengths
  // depend on the cells alone.
  EXPECT_EQ(formats::WriteRle(back), text);
}

}  // namespace
