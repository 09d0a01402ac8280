// RLE, the Life community's run-length format: a header with the box and the rule, then runs of
// dead (b) and live (o) cells, rows ended by $ and the pattern by !.
#include <algorithm>
#include <cctype>
#include <charconv>

#include "formats/formats.h"
#include "formats/text_lines.h"

namespace formats {
namespace {

// No field is anywhere near these; a larger run count only means a damaged file. Positions go
// further, so that a file of many short runs is refused with its real size.
constexpr int kLargestCount = 1'000'000;
constexpr int kLargestPosition = 1'000'000'000;
constexpr std::size_t kLineWidth = 70;

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool ParseNumber(std::string_view text, int& value) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) return false;
  auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  return status == std::errc{} && end == text.data() + text.size() && value <= kLargestPosition;
}

int LeadingBlanks(std::string_view text) {
  int count = 0;
  while (count < static_cast<int>(text.size()) && IsBlank(text[count])) ++count;
  return count;
}

// `x = W, y = H, rule = R`. The rule is the rest of the line: a bounded-grid suffix
// (":T80,48") carries a comma of its own.
bool ReadHeader(std::string_view line, int lineNo, Pattern& pattern, ParseError& error) {
  bool haveX = false, haveY = false;
  std::size_t start = 0;
  while (true) {
    std::size_t eq = line.find('=', start);
    std::size_t comma = line.find(',', start);
    int column = static_cast<int>(start) + 1 + LeadingBlanks(line.substr(start));
    if (eq == std::string_view::npos || eq > comma) {
      return Fail(error, lineNo, column, "expected 'name = value' in the header");
    }
    std::string_view key = Trim(line.substr(start, eq - start));
    if (key == "rule") {
      pattern.rule = std::string(Trim(line.substr(eq + 1)));
      if (pattern.rule.empty()) return Fail(error, lineNo, column, "the rule is empty");
      break;
    }
    std::size_t end = comma == std::string_view::npos ? line.size() : comma;
    std::string_view value = line.substr(eq + 1, end - eq - 1);
    int valueColumn = static_cast<int>(eq) + 2 + LeadingBlanks(value);
    if (key != "x" && key != "y") {
      return Fail(error, lineNo, column, "unknown header item '" + platform::Printable(key) + "'");
    }
    int number = 0;
    if (!ParseNumber(Trim(value), number)) {
      return Fail(error, lineNo, valueColumn, std::string(key) + " must be a whole number");
    }
    (key == "x" ? pattern.width : pattern.height) = number;
    (key == "x" ? haveX : haveY) = true;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (!haveX || !haveY) return Fail(error, lineNo, 1, "the header needs both x and y");
  return true;
}

// Golly's own line (#CXRLE Pos=... Gen=...) says where it kept the pattern: no comment.
constexpr std::string_view kGollyLine = "#CXRLE";

void ReadRleComment(std::string_view line, Pattern& pattern) {
  if (line.size() < 2 || line.starts_with(kGollyLine)) return;
  std::string_view text = Trim(line.substr(2));
  if (line[1] == 'N') pattern.name = std::string(text);
  if (line[1] == 'C' || line[1] == 'c') pattern.comments.emplace_back(text);
}

// A cell's state from its letters: '.' and 'b' dead, 'o' and 'A' state 1, 'B' to 'X' states 2
// to 24, and a prefix 'p' to 'y' before a letter adding 24 for each step past 'o'.
constexpr int kLettersPerPrefix = 24;

int LetterState(char c) {
  if (c == '.' || c == 'b') return 0;
  if (c == 'o') return 1;
  if (c >= 'A' && c <= 'X') return c - 'A' + 1;
  return -1;
}

// The runs, a character at a time. A count runs up to its tag across blanks and line breaks.
struct RunReader {
  Pattern& pattern;
  ParseError& error;
  RuleStates rule;
  int column = 0, row = 0;
  int count = -1;  // -1: no count pending
  int prefix = 0;  // 1..10 after 'p'..'y', while its letter has still to come
  int right = -1, bottom = -1;
  bool ended = false;

  bool Take(char c, int lineNo, int at) {
    if (prefix > 0) return TakeState(c, lineNo, at);
    if (IsDigit(c)) {
      count = std::max(count, 0) * 10 + (c - '0');
      if (count > kLargestCount) return Fail(error, lineNo, at, "run count too large");
      return true;
    }
    if (IsBlank(c)) return true;
    if (c == '!') {
      if (count >= 0) return Fail(error, lineNo, at, "a run count before '!'");
      ended = true;
      return true;
    }
    if (c >= 'p' && c <= 'y' && rule.cells == RuleCells::OddLive) {
      prefix = c - 'p' + 1;
      return true;
    }
    return TakeState(c, lineNo, at);
  }

  bool TakeState(char c, int lineNo, int at) {
    int state = c == '$' ? 0 : LetterState(c);
    if (prefix > 0) state = c >= 'A' && c <= 'X' ? state + prefix * kLettersPerPrefix : -1;
    prefix = 0;
    if (state < 0) return Fail(error, lineNo, at, "unexpected " + Quoted(c) + " in the pattern");
    if (state >= rule.states) {
      return Fail(error, lineNo, at,
                  "unexpected " + Quoted(c) + " in the pattern: state " + std::to_string(state) +
                      " of a rule with " + std::to_string(rule.states) + " states");
    }
    if (count == 0) return Fail(error, lineNo, at, "a run count of 0");
    int n = count < 0 ? 1 : count;
    count = -1;
    if (c == '$') {
      row = std::min(row + n, kLargestPosition);
      column = 0;
      return true;
    }
    if (state >= 2) pattern.marksDropped += n;
    if (state % 2 == 1) {
      int last = std::min(column + n - 1, kLargestPosition);
      // Only the cells the plane can hold; a run reaching past it is refused for size later.
      for (int i = column; i <= std::min(last, core::kPlaneColumns - 1); ++i) {
        MakeLive(pattern, i, row);
      }
      right = std::max(right, last);
      bottom = std::max(bottom, row);
    }
    column = std::min(column + n, kLargestPosition);
    return true;
  }
};

// The header's rule decides how the cells are spelt, so a rule whose cells cannot be read is
// refused by its name before any of them.
bool TakeRule(RunReader& runs, int lineNo, std::string_view line) {
  Pattern& pattern = runs.pattern;
  runs.rule = StatesOf(pattern.rule);
  if (runs.rule.cells == RuleCells::Unreadable) {
    int column = static_cast<int>(line.find("rule")) + 1;
    return Fail(runs.error, lineNo, std::max(column, 1), UnreadableRule(pattern.rule));
  }
  if (runs.rule.cells == RuleCells::OddLive) {
    pattern.historyRule = pattern.rule;
    pattern.rule = runs.rule.lifeRule;
  }
  return true;
}

std::string Run(int length, char tag) {
  return length == 1 ? std::string(1, tag) : std::to_string(length) + tag;
}

// Appends tokens to lines of at most 70 characters, never splitting a token.
struct LineFiller {
  std::string& out;
  std::string line;
  void Add(const std::string& token) {
    if (line.size() + token.size() > kLineWidth) Flush();
    line += token;
  }
  void Flush() {
    if (!line.empty()) out += line + "\n";
    line.clear();
  }
};

}  // namespace

bool ReadRle(std::string_view text, Pattern& pattern, ParseError& error) {
  pattern = Pattern{};
  RunReader runs{pattern, error, StatesOf(kLifeRule)};
  bool inRuns = false, sized = false;
  std::string_view line, rest = text;
  int lineNo = 0;
  while (!runs.ended && NextLine(rest, line)) {
    ++lineNo;
    if (!line.empty() && line[0] == '#') {
      ReadRleComment(line, pattern);
      continue;
    }
    std::string_view trimmed = Trim(line);
    if (!inRuns && trimmed.empty()) continue;
    if (!inRuns && trimmed[0] == 'x') {
      if (!ReadHeader(line, lineNo, pattern, error)) return false;
      if (!TakeRule(runs, lineNo, line)) return false;
      sized = inRuns = true;
      continue;
    }
    inRuns = true;
    for (int at = 0; at < static_cast<int>(line.size()) && !runs.ended; ++at) {
      if (!runs.Take(line[at], lineNo, at + 1)) return false;
    }
  }
  // Golly takes the end of the file for the missing '!'.
  if (!runs.ended) {
    int column = static_cast<int>(line.size()) + 1;
    if (!inRuns) return Fail(error, std::max(lineNo, 1), column, "no pattern in the file");
    if (runs.count >= 0) return Fail(error, lineNo, column, "a run count with no cell after it");
  }
  // The header's box is where the pattern sits; cells outside it widen it, as Golly has it.
  pattern.width = std::max(sized ? pattern.width : 0, runs.right + 1);
  pattern.height = std::max(sized ? pattern.height : 0, runs.bottom + 1);
  return true;
}

std::string WriteRle(const Pattern& pattern) {
  std::string out;
  if (!pattern.name.empty()) out += "#N " + pattern.name + "\n";
  for (const std::string& comment : pattern.comments) out += "#C " + comment + "\n";
  out += "x = " + std::to_string(pattern.width) + ", y = " + std::to_string(pattern.height) +
         ", rule = " + pattern.rule + "\n";
  LineFiller filler{out, {}};
  int rowsDone = 0;  // rows already closed by a $
  for (int row = 0; row < pattern.height; ++row) {
    int last = pattern.width - 1;
    while (last >= 0 && !Live(pattern, last, row)) --last;
    if (last < 0) continue;  // empty rows become the count of the next $
    if (row > rowsDone) filler.Add(Run(row - rowsDone, '$'));
    rowsDone = row;
    int column = 0;
    while (column <= last) {
      bool live = Live(pattern, column, row);
      int end = column + 1;
      while (end <= last && Live(pattern, end, row) == live) ++end;
      filler.Add(Run(end - column, live ? 'o' : 'b'));
      column = end;
    }
  }
  filler.Add("!");
  filler.Flush();
  return out;
}

bool IsLifeRule(std::string_view rule) {
  std::string spelled;
  for (char c : rule) {
    if (!IsBlank(c)) spelled += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return spelled == "b3/s23" || spelled == "b3s23" || spelled == "23/3" || spelled == "s23/b3";
}

bool KelmarRuleFor(std::string_view rule, FieldRule& field) {
  field = FieldRule{};
  std::size_t colon = rule.find(':');
  if (!IsLifeRule(rule.substr(0, colon))) return false;
  if (colon == std::string_view::npos) return true;
  // Golly's bounded grid: a letter for its kind, then width,height. Only KELMAR's own field is
  // the same world; another size, a twist or a shift is another one.
  std::string_view grid = Trim(rule.substr(colon + 1));
  if (grid.size() < 2) return false;
  char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(grid[0])));
  std::size_t comma = grid.find(',');
  int width = 0, height = 0;
  if ((kind != 'T' && kind != 'P') || comma == std::string_view::npos ||
      !ParseNumber(grid.substr(1, comma - 1), width) ||
      !ParseNumber(grid.substr(comma + 1), height) || width != core::kFieldColumns ||
      core::FindFieldHeight(height) == nullptr) {
    return false;
  }
  field = FieldRule{height, kind == 'T'};
  return true;
}

namespace {

// A B/S rule's digits and Golly's letters for the non-totalistic neighbourhoods, with an H or V
// for the hexagonal and von Neumann ones: two states, whatever it does with them.
bool IsConditions(std::string_view text) {
  return text.find_first_not_of("012345678-aceijknqrtwyz") == std::string_view::npos;
}

// `rule` comes already in lower case.
bool IsTwoStateRule(std::string_view rule) {
  std::string spelled(rule);
  if (!spelled.empty() && (spelled.back() == 'h' || spelled.back() == 'v')) spelled.pop_back();
  std::size_t slash = spelled.find('/');
  if (slash != std::string::npos && spelled.find('/', slash + 1) != std::string::npos) {
    return false;  // a third part: Generations' states
  }
  if (spelled.starts_with('b') || spelled.starts_with('s')) {
    char other = spelled[0] == 'b' ? 's' : 'b';
    std::size_t at = spelled.find(other);
    if (at == std::string::npos) return false;
    std::string_view first = std::string_view(spelled).substr(1, at - 1);
    if (!first.empty() && first.back() == '/') first.remove_suffix(1);
    return IsConditions(first) && IsConditions(std::string_view(spelled).substr(at + 1));
  }
  // S/B in digits alone: 23/3.
  return slash != std::string::npos && spelled.find_first_not_of("012345678/") == std::string::npos;
}

}  // namespace

std::string UnreadableRule(std::string_view rule) {
  return "rule " + platform::Printable(rule) +
         " has cells KELMAR cannot read: it reads two-state rules and LifeHistory";
}

RuleStates StatesOf(std::string_view rule) {
  std::size_t colon = rule.find(':');
  std::string base = std::string(Trim(rule.substr(0, colon)));
  std::string suffix = colon == std::string_view::npos ? "" : std::string(rule.substr(colon));
  std::string lower = Lower(base);
  struct History {
    std::string_view name;
    int states;
  };
  static constexpr History kHistories[] = {{"history", 7}, {"super", 26}};
  for (const History& history : kHistories) {
    if (!lower.ends_with(history.name)) continue;
    std::string life = lower.substr(0, lower.size() - history.name.size());
    if (life == "life" || IsLifeRule(life)) {
      return {RuleCells::OddLive, history.states, std::string(kLifeRule) + suffix};
    }
  }
  // Golly's name for Life is two states too; whether it is Conway's is the callers' word.
  if (lower == "life" || IsTwoStateRule(lower)) return {RuleCells::TwoStates, 2, {}};
  return {RuleCells::Unreadable, 0, {}};
}

std::string TorusSuffix(int rows) {
  return ":T" + std::to_string(core::kFieldColumns) + "," + std::to_string(rows);
}

std::string RuleRefusal(std::string_view rule, RuleRefuser who) {
  struct Words {
    std::string_view notLife, grids, end;
  };
  static constexpr Words kWords[] = {
      {", the only rule KELMAR runs", "B3/S23:T78,N wraps, B3/S23:P78,N does not; N = 21, 39 or 46",
       ""},
      {"",
       "its fields are B3/S23:T78,N with the WRAP border and B3/S23:P78,N with the DEAD one, "
       "N = 21, 39 or 46",
       "; --force converts it anyway"},
  };
  const Words& words = kWords[static_cast<int>(who)];
  std::string refusal = "rule " + std::string(rule);
  if (!IsLifeRule(rule.substr(0, rule.find(':')))) {
    refusal += " is not Conway's Life (B3/S23)" + std::string(words.notLife);
  } else {
    refusal += " is a grid KELMAR does not have (" + std::string(words.grids) + ")";
  }
  return refusal + std::string(words.end);
}

}  // namespace formats
