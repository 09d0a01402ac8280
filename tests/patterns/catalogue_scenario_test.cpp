/*
 * Drives the whole program from past the title to three catalogue pages by File menu keys,
 * checking population, one label and generation on the way, then steps once to see the names and
 * lines wiped.
 */
#include <gtest/gtest.h>

#include "support/program_run.h"
#include "support/screen.h"

namespace {

using testing_support::ProgramRun;
using testing_support::ScreenText;

class CatalogueScenarioTest : public ProgramRun {};

TEST_F(CatalogueScenarioTest, PagesFromTheFileMenuThenTheLabelsGoAtTheFirstStep) {
  struct Case {
    char item;
    const char* population;
    int line, column;
    const char* label;
  };
  const Case cases[] = {
      {'2', "   99", 10, 3, "Beehive"},
      {'3', "  174", 11, 3, "Blinker"},
      {'4', "  122", 17, 64, "Mathematician"},
  };
  StartPastTitle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    run_.Press("F");
    run_.Press(std::string_view(&c.item, 1));
    EXPECT_EQ(ScreenText(25, 32, 36), c.population);
    std::string_view label(c.label);
    EXPECT_EQ(ScreenText(c.line, c.column, c.column + static_cast<int>(label.size()) - 1), label);
    EXPECT_EQ(core::Run.Generation, 0);
  }
  // One generation redraws the field: the names and lines are screen text only.
  run_.Press(" ");
  run_.RunUntil([] { return core::Run.Generation >= 1; });
  EXPECT_NE(ScreenText(17, 64, 76), "Mathematician");
  EXPECT_EQ(ScreenText(14, 16, 16), "·");  // the vertical line at column 15 is gone
}

}  // namespace
