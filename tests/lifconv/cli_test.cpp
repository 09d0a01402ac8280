// The programs as the user runs them: lifconv's exit codes, messages and never-overwrite rule,
// its .LIF output byte for byte against KELMAR's own saver, and kelmar's --help and --version.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/files.h"
#include "formats/formats.h"
#include "formats/lif.h"
#include "lifconv/lifconv.h"
#include "support/fresh_program.h"
#include "support/gzip.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, which the .LIF comparisons need. A file that cannot be
// opened gives an empty string and no error, so callers check the exit status as well.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so it is flushed and closed at the end of the statement, before a
// program started next can read the file. An existing file is replaced.
void Put(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// What one program run left behind; status is -1 when it did not end by exiting.
struct Outcome {
  int status;
  std::string out, err;
};

// Runs in a directory of the test's own, so relative names are the test's files.
class LifconvRun : public ::testing::Test {
 protected:
  // The old directory is noted before the change so that the destructor can return to it. mkdtemp
  // writes the final name over the six X's, which is why it gets the string's own buffer.
  LifconvRun() {
    home_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "kelmar-lifconv-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    fs::current_path(dir_);
  }
  // The working directory belongs to the whole process, so it is put back for the tests that
  // follow, and before the directory it points to is deleted.
  ~LifconvRun() override {
    fs::current_path(home_);
    fs::remove_all(dir_);
  }

  // The arguments reach the shell as they stand, so a case can use quotes or $(printf ...) to
  // build odd names. Input comes from /dev/null, so a program that reads it meets the end at once
  // and does not wait.
  static Outcome Run(const std::string& program, const std::string& args) {
    std::string command = program + " " + args + " >out.txt 2>err.txt </dev/null";
    int raw = std::system(command.c_str());
    Outcome outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp("out.txt"), Slurp("err.txt")};
    // Both capture files go before the caller looks around, because several tests count the files
    // in this directory.
    fs::remove("out.txt");
    fs::remove("err.txt");
    return outcome;
  }
  static Outcome Lifconv(const std::string& args) { return Run(LIFCONV_BINARY, args); }

  fs::path home_, dir_;
};

constexpr const char* kGlider = "#N Glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n";
// What lifconv says of the field it picked for the glider.
constexpr const char* kGliderField =
    "lifconv: glider.rle: the pattern is 3 x 3 cells: the 78 x 21 field of the 25-line screen "
    "(--rows chooses)\n";

TEST_F(LifconvRun, ExitCodesAndMessagesForEveryKindOfRefusal) {
  Put("glider.rle", kGlider);
  Put("bad.rle", "x = 3, y = 3\nbo$2bq!\n");
  Put("highlife.rle", "x = 3, y = 3, rule = B36/S23\nbo$2bo$3o!\n");
  Put("wide.cells", std::string(79, 'O') + "\n");
  // Only the header claims a million by a million cells; the file itself has a few bytes. The
  // refusal must come from the size of the box, not from the number of live cells.
  Put("huge.rle", "x = 1000000, y = 1000000\n!\n");
  Put("ok.txt", "");
  struct Case {
    const char* args;
    int status;
    const char* message;  // the start of stderr
  };
  // Status 2 stands for a command line that cannot be used, 1 for a conversion refused because of
  // the input or its place in the field. Placed at 77, the 3-wide glider would need column 79.
  const Case cases[] = {
      {"", 2, "lifconv: give one INPUT and one OUTPUT file"},
      {"glider.rle", 2, "lifconv: give one INPUT and one OUTPUT file"},
      {"glider.rle a.lif b.lif", 2, "lifconv: give one INPUT and one OUTPUT file"},
      {"--rows 22 glider.rle a.lif", 2, "lifconv: --rows takes 21, 39 or 46, not '22'"},
      {"--rows", 2, "lifconv: --rows needs a value"},
      {"--at 3 glider.rle a.lif", 2, "lifconv: --at takes COLUMN,ROW, not '3'"},
      {"--at=x,1 glider.rle a.lif", 2, "lifconv: --at takes COLUMN,ROW, not 'x,1'"},
      {"--frobnicate glider.rle a.lif", 2, "lifconv: unknown option '--frobnicate'"},
      {"glider.rle a.png", 2, "lifconv: cannot tell the format of 'a.png'"},
      {"ok.txt a.lif", 1, "lifconv: ok.txt: not a pattern file (RLE, plaintext, Life 1.05"},
      {"missing.rle a.lif", 1, "lifconv: cannot read missing.rle: No such file or directory"},
      {"bad.rle a.lif", 1, "lifconv: bad.rle:2:6: unexpected 'q' in the pattern"},
      {"highlife.rle a.lif", 1,
       "lifconv: highlife.rle: rule B36/S23 is not Conway's Life (B3/S23); --force converts it"},
      {"wide.cells a.lif", 1,
       "lifconv: wide.cells: the pattern is 79 x 1 cells, larger than the 78 x 46 field"},
      {"--at 77,1 glider.rle a.lif", 1, "lifconv: glider.rle: placed at 77,1 the pattern"},
      {"huge.rle a.cells", 1,
       "lifconv: huge.rle: the pattern is 1000000 x 1000000 cells, more than the 80 x 48"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome outcome = Lifconv(c.args);
    EXPECT_EQ(outcome.status, c.status);
    // Only the start is compared, as several expected messages are cut off before their end.
    EXPECT_TRUE(outcome.err.starts_with(c.message)) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_FALSE(fs::exists("a.lif") || fs::exists("a.cells"));
  }
  // This comes after the loop because it succeeds and leaves a.lif behind, which the loop takes as
  // a sign of failure.
  EXPECT_EQ(Lifconv("--force highlife.rle a.lif").status, 0);
}

// Golly's files: its bounded grids on Life become KELMAR's fields (the torus the WRAP border),
// other grids are refused, and a .LIF output gets a name the file list shows.
TEST_F(LifconvRun, GollysGridsAndNamesKelmarWouldNeverList) {
  const std::string glider = "bo$2bo$3o!\n";
  Put("torus.rle", "#CXRLE Pos=0,0\nx = 3, y = 3, rule = B3/S23:T78,21\n" + glider);
  Put("plane.rle", "x = 3, y = 3, rule = b3/s23:p78,46\n" + glider);
  Put("tall.rle", "x = 3, y = 3, rule = B3/S23:T78,39\n" + glider);
  Put("golly.rle", "x = 3, y = 3, rule = B3/S23:T80,48\n" + glider);
  Put("glider.rle", kGlider);
  struct Case {
    const char* args;
    int status;
    const char* err;     // the start of stderr
    const char* out;     // stdout
    const char* output;  // the file written, "" for none
    std::size_t bytes;   // its size: a glider in a field of 21 (96), 39 (168) or 46 rows (196)
  };
  // The sizes fit 4 bytes for each row, the two ring rows included, plus 4 for the glider: 23 x 4
  // + 4 = 96, 41 x 4 + 4 = 168 and 48 x 4 + 4 = 196. The byte count thus tells which field was
  // chosen. A name changed under --force is printed on standard output, while "MY GUN.lif" already
  // fits 8.3 and is kept without a word.
  const Case cases[] = {
      {"torus.rle T.LIF", 0, "lifconv: torus.rle: the 78 x 21 torus: run it with the WRAP border",
       "", "T.LIF", 96},
      {"plane.rle P.LIF", 0, "", "", "P.LIF", 196},
      {"tall.rle t.lif", 0, "lifconv: tall.rle: the 78 x 39 torus", "", "t.lif", 168},
      {"--rows 46 torus.rle T.LIF", 1,
       "lifconv: torus.rle: rule B3/S23:T78,21 is the 78 x 21 field, not one of 46 rows", "", "",
       0},
      {"golly.rle G.LIF", 1,
       "lifconv: golly.rle: rule B3/S23:T80,48 is a grid KELMAR does not have", "", "", 0},
      {"--force golly.rle G.LIF", 0, "", "", "G.LIF", 96},
      {"glider.rle gosperglidergun.lif", 1,
       "lifconv: gosperglidergun.lif: KELMAR lists only 8.3 names (1 to 8 characters, then "
       ".LIF;",
       "", "", 0},
      {"glider.rle 'a*b.LIF'", 1, "lifconv: a*b.LIF: KELMAR lists only 8.3 names", "", "", 0},
      {"glider.rle ' LEAD.LIF'", 1, "lifconv:  LEAD.LIF: KELMAR lists only", "", "", 0},
      {"glider.rle \"$(printf 'A\\033B.LIF')\"", 1, "lifconv: A\\x1BB.LIF: KELMAR lists", "", "",
       0},
      {"--force glider.rle gosperglidergun.lif", 0, "", "GOSPERGL.LIF\n", "GOSPERGL.LIF", 96},
      {"--force glider.rle 'sub/my [gun].lif'", 0, "", "sub/MY GUN.LIF\n", "sub/MY GUN.LIF", 96},
      {"glider.rle 'MY GUN.lif'", 0, "", "", "MY GUN.lif", 96},
      {"\"$(printf 'no\\033[2Jpe.rle')\" N.LIF", 1,
       "lifconv: cannot read no\\x1B[2Jpe.rle: No such file", "", "", 0},
  };
  // It must exist before the loop: one case writes into it, and it is listed after every run.
  fs::create_directory("sub");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome outcome = Lifconv(c.args);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_TRUE(outcome.err.starts_with(c.err)) << outcome.err;
    // Names and rules come from outside, so an escape byte in them must appear as the text \x1B
    // and never act on the user's terminal.
    EXPECT_EQ(outcome.err.find('\x1b'), std::string::npos) << "no raw control bytes";
    EXPECT_EQ(outcome.out, c.out);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) files += entry.is_regular_file();
    for (const auto& entry : fs::directory_iterator("sub")) files += entry.is_regular_file();
    // Five inputs were put down above, so a success makes six files and a refusal leaves five.
    // This also catches a file written under a name other than the expected one.
    EXPECT_EQ(files, 5 + (*c.output != '\0')) << "only the output is new";
    if (*c.output != '\0') {
      EXPECT_EQ(fs::file_size(c.output), c.bytes);
      // The output is removed so that the next case starts from five files again and may use the
      // same name without --force.
      fs::remove(c.output);
    }
  }
}

// A WRAP field goes to Golly as its torus, the whole field as the box so that every cell keeps
// its place, and comes back to the same file.
TEST_F(LifconvRun, WrapFieldsGoToGollysTorusAndBack) {
  core::Plane plane{};
  // Three cells sit in corners of the field, where a shift or a cropped box would show at once.
  // The first pair is spelled out to give the list its element type.
  for (auto [c, r] : {std::pair{1, 1}, {78, 1}, {1, 21}, {40, 11}, {41, 12}}) {
    plane[core::CellIndex(c, r)] = 1;
  }
  formats::LifBytes bytes{};
  // The 21 counts the field's rows without the ring; the encoder returns how much of the buffer it
  // filled, and only that part is saved.
  std::size_t size = formats::EncodeLif(plane, 21, bytes);
  Put("EDGES.LIF", std::string(reinterpret_cast<const char*>(bytes.data()), size));

  Outcome out = Lifconv("--wrap EDGES.LIF edges.rle");
  ASSERT_EQ(out.status, 0) << out.err;
  EXPECT_EQ(out.err, "");
  lifconv::Pattern torus;
  lifconv::ParseError error;
  ASSERT_TRUE(formats::ReadRle(Slurp("edges.rle"), torus, error));
  // The border is not stored in the cells, so the rule is what carries it to Golly; on the way
  // back it selects the 21-row field and prompts the note about WRAP.
  EXPECT_EQ(torus.rule, "B3/S23:T78,21");
  EXPECT_EQ(torus.width, 78);
  EXPECT_EQ(torus.height, 21);

  Outcome back = Lifconv("edges.rle BACK.LIF");
  EXPECT_EQ(back.status, 0);
  EXPECT_EQ(back.err,
            "lifconv: edges.rle: the 78 x 21 torus: run it with the WRAP border "
            "(Life, Border)\n");
  EXPECT_EQ(Slurp("BACK.LIF"), Slurp("EDGES.LIF"));
}

// A full disc (here a file-size limit, which fails the write the same way) is named, and the
// half-written file does not stay behind.
TEST_F(LifconvRun, AFullDiscIsNamedAndLeavesNothingBehind) {
  std::string checkerboard;
  for (int row = 0; row < 46; ++row) {
    // Neighbouring cells always differ, so no run is longer than one cell and the packed file
    // grows well past the limit set below.
    for (int column = 0; column < 78; ++column) checkerboard += (row + column) % 2 ? 'O' : '.';
    checkerboard += '\n';
  }
  Put("check.cells", checkerboard);  // about 4 KB as .LIF: 80 single-cell items a row
  // The limit is set in the shell that starts lifconv, so the test process keeps its own. --rows
  // 46 silences the note on the chosen field, which leaves the write error alone on standard
  // error.
  Outcome full = Run("ulimit -f 1; " LIFCONV_BINARY, "--rows 46 check.cells BIG.LIF");
  // Passing the limit raises a signal that would normally end the program. Status 1 shows that
  // lifconv got an ordinary write error instead and could clean up.
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "lifconv: cannot write BIG.LIF: disc full\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
      << "only check.cells";
}

// A column `height` cells tall, live at both ends, as RLE.
std::string Column(int height) {
  // One row end fewer than the height leads from the first cell to the last: Column(21) holds
  // "o20$o!", whose second cell is in row 21.
  return "x = 1, y = " + std::to_string(height) + "\no" + std::to_string(height - 1) + "$o!\n";
}

// Without --rows the smallest field that holds the pattern, said on standard error; a pattern
// too large for them all is refused on the largest, and a --rows too small names the one that
// would do.
TEST_F(LifconvRun, TheSmallestFieldThatHoldsThePatternUnlessRowsSaysOtherwise) {
  // 21 just fills the smallest field, 30 needs the middle one and 47 is one row too many for the
  // largest. Position counts too: 21 rows from row 20 end in row 20 + 21 - 1 = 40, past the 39-row
  // field, so the 46-row one is taken.
  Put("c21.rle", Column(21));
  Put("c30.rle", Column(30));
  Put("c47.rle", Column(47));
  struct Case {
    const char* args;
    int status;
    const char* err;
    int records;  // the .LIF file's rows, ring included
  } const cases[] = {
      {"c21.rle A.LIF", 0,
       "lifconv: c21.rle: the pattern is 1 x 21 cells: the 78 x 21 field of the 25-line screen "
       "(--rows chooses)\n",
       23},
      {"c30.rle A.LIF", 0,
       "lifconv: c30.rle: the pattern is 1 x 30 cells: the 78 x 39 field of the 43-line screen "
       "(--rows chooses)\n",
       41},
      {"--at 1,20 c21.rle A.LIF", 0,
       "lifconv: c21.rle: the pattern is 1 x 21 cells: the 78 x 46 field of the 50-line screen "
       "(--rows chooses)\n",
       48},
      {"--rows 46 c30.rle A.LIF", 0, "", 48},
      {"c47.rle A.LIF", 1,
       "lifconv: c47.rle: the pattern is 1 x 47 cells, larger than the 78 x 46 field\n", 0},
      {"--rows 21 c30.rle A.LIF", 1,
       "lifconv: c30.rle: the pattern is 1 x 30 cells, larger than the 78 x 21 field; --rows 39 "
       "holds it\n",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome outcome = Lifconv(c.args);
    EXPECT_EQ(outcome.status, c.status);
    // The whole text is compared, so an explicit --rows that fits must stay silent.
    EXPECT_EQ(outcome.err, c.err);
    if (c.records != 0) {
      formats::LifFile file;
      formats::ParseError error;
      std::string bytes = Slurp("A.LIF");
      ASSERT_TRUE(formats::ReadLif(
          std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), file,
          error));
      // The file's own row count confirms the field named in the message: the field's rows plus
      // one ring row above and one below.
      EXPECT_EQ(file.rowRecords, c.records);
    }
    // Refused cases have written nothing, and removing a file that is not there is no error.
    fs::remove("A.LIF");
  }
}

// The community's other files in, by their contents whatever their names; Life 1.06 out.
TEST_F(LifconvRun, LifeTextsGzipAndHistoryInLife106Out) {
  // One "column row" pair for each live cell, counted from 0 at the box's corner and listed row by
  // row. The 1.05 file starts at 5 5 yet must give this same text, so its offset is not carried
  // over.
  const std::string glider106 = "#Life 1.06\n1 0\n2 1\n0 2\n1 2\n2 2\n";
  Put("glider.rle", kGlider);
  Put("glider.lif", "#Life 1.05\n#D Glider\n#P 5 5\n.*\n..*\n***\n");
  Put("glider.rle.gz", test_support::Gzip(kGlider));
  // A and C are odd states and live; D is even and dead. Two C and two D make the 4 marked cells
  // of the message, and the two D lie outside the 3-wide header box without widening the glider in
  // the output.
  Put("history.rle", "x = 3, y = 3, rule = LifeHistory\nbA$2bC$ACA2D!\n");
  // State A alone is plain life without a mark, so the message ends before the part about dropped
  // marks.
  Put("plain.rle", "x = 3, y = 3, rule = LifeHistory\nbA$2bA$3A!\n");
  struct Case {
    const char* input;
    const char* err;
  } const cases[] = {
      {"glider.rle", ""},
      {"glider.lif", ""},
      {"glider.rle.gz", ""},
      {"history.rle",
       "lifconv: history.rle: rule LifeHistory read as B3/S23, its odd states live; the marks "
       "of 4 cells dropped\n"},
      {"plain.rle", "lifconv: plain.rle: rule LifeHistory read as B3/S23, its odd states live\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    Outcome outcome = Lifconv(std::string("--life106 ") + c.input + " out.06");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(Slurp("out.06"), glider106);
    fs::remove("out.06");
  }
  // And back: the 1.06 text is read by its contents into KELMAR's file, as the RLE was.
  Put("g.06", glider106);
  ASSERT_EQ(Lifconv("--rows 21 g.06 A.LIF").status, 0);
  ASSERT_EQ(Lifconv("--rows 21 glider.rle B.LIF").status, 0);
  // Both texts describe the same glider, so box, centring and packing must agree to the last byte.
  EXPECT_EQ(Slurp("A.LIF"), Slurp("B.LIF"));
}

TEST_F(LifconvRun, HelpAndVersionGoToStdoutAndSucceed) {
  Outcome help = Lifconv("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: lifconv [options] INPUT OUTPUT\n"));
  EXPECT_NE(help.out.find("Exit status: 0 converted, 1 conversion refused, 2 usage error."),
            std::string::npos);
  // Help that was asked for is no error, so standard error stays empty and the text can be piped.
  EXPECT_EQ(help.err, "");
  Outcome version = Lifconv("-V");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("lifconv (KELMAR) ") + KELMAR_VERSION + "\n");
}

TEST_F(LifconvRun, NeverOverwritesAnExistingOutputUnlessForced) {
  Put("glider.rle", kGlider);
  // Not a pattern at all, so even a partial write would show in the comparison below.
  Put("KEEP.LIF", "precious");
  Outcome refused = Lifconv("glider.rle KEEP.LIF");
  EXPECT_EQ(refused.status, 1);
  // The field is chosen and announced before the output name is checked, so both lines appear in
  // this order.
  EXPECT_EQ(refused.err,
            kGliderField + std::string("lifconv: KEEP.LIF exists; use --force to replace it\n"));
  EXPECT_EQ(Slurp("KEEP.LIF"), "precious");

  EXPECT_EQ(Lifconv("-f glider.rle KEEP.LIF").status, 0);
  // FRESH.LIF is the reference for the replaced file: no remains of the old content may be left in
  // it.
  ASSERT_EQ(Lifconv("glider.rle FRESH.LIF").status, 0);
  EXPECT_EQ(Slurp("KEEP.LIF"), Slurp("FRESH.LIF"));
  // The three are glider.rle, KEEP.LIF and FRESH.LIF.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 3)
      << "no temporary file left beside the output";

  Put("broken.rle", "x = 1, y = 1\nq!\n");
  // --force lifts the overwrite rule but not a syntax error. The input has to be read in full
  // before the output is touched, or KEEP.LIF would be lost here.
  EXPECT_EQ(Lifconv("--force broken.rle KEEP.LIF").status, 1);
  EXPECT_EQ(Slurp("KEEP.LIF"), Slurp("FRESH.LIF")) << "a refused conversion leaves it alone";
}

// Outputs are written as KELMAR saves: a new file with the usual mode, a forced one keeping the
// old file's mode, and a symbolic link or a read-only file never written through.
TEST_F(LifconvRun, OutputsGetTheUsualModeKeepTheOldOneAndNeverGoThroughALink) {
  Put("glider.rle", kGlider);
  // Made before the umask changes, this copy serves only for its content.
  ASSERT_EQ(Lifconv("glider.rle REF.LIF").status, 0);
  // lstat looks at the name itself and does not follow a link. The mask drops the file type and
  // keeps the permission bits.
  auto mode = [](const char* path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path, &info), 0) << path;
    return info.st_mode & 07777;
  };
  // A new file asks for 0666, and 0666 without the bits of 027 is 0640. The old file's 0604 is a
  // mode this umask could not produce, so finding it afterwards proves that it was carried over.
  mode_t before = ::umask(027);  // the child inherits it
  EXPECT_EQ(Lifconv("--force glider.rle NEW.LIF").status, 0);
  EXPECT_EQ(mode("NEW.LIF"), 0640u);
  Put("OLD.LIF", "old");
  ::chmod("OLD.LIF", 0604);
  EXPECT_EQ(Lifconv("--force glider.rle OLD.LIF").status, 0);
  EXPECT_EQ(mode("OLD.LIF"), 0604u);
  EXPECT_EQ(Slurp("OLD.LIF"), Slurp("REF.LIF"));
  ::umask(before);

  fs::create_directory("elsewhere");
  Put("elsewhere/target.LIF", "precious");
  fs::create_symlink("elsewhere/target.LIF", "LINK.LIF");
  Put("RO.LIF", "read-only");
  ::chmod("RO.LIF", 0444);
  struct Case {
    const char* output;
    const char* message;
  };
  for (Case c : {Case{"LINK.LIF", "lifconv: cannot write LINK.LIF: it is a symbolic link\n"},
                 Case{"RO.LIF", "lifconv: cannot write RO.LIF: read-only file\n"}}) {
    // --force is given so that the rule about existing files cannot be what stops the run; the
    // link or the missing write permission must do it.
    Outcome refused = Lifconv(std::string("--force glider.rle ") + c.output);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, kGliderField + std::string(c.message));
  }
  // The link must also survive as a link: replacing it with a regular file would leave its target
  // intact and still be wrong.
  EXPECT_TRUE(fs::is_symlink("LINK.LIF"));
  EXPECT_EQ(Slurp("elsewhere/target.LIF"), "precious");
  EXPECT_EQ(Slurp("RO.LIF"), "read-only");
}

TEST_F(LifconvRun, LifOutputIsByteForByteWhatKelmarSaves) {
  // The glider gun centred and a glider at a chosen spot, in every field height: lifconv's file
  // against KELMAR's own Save of the same cells, laid here by hand.
  struct Case {
    const char* args;
    int rows, left, top;
    const char* rle;
  };
  // Positions count from 1. The gun is 36 x 9 cells, so its left edge is (78 - 36) / 2 + 1 = 22
  // and its top in 39 rows is (39 - 9) / 2 + 1 = 16. The glider at 76,44 ends exactly in the last
  // column and row, 78 and 46.
  const Case cases[] = {
      {"", 21, 22, 7, PATTERN_LIBRARY "/gosper.rle"},
      {"--rows 39", 39, 22, 16, PATTERN_LIBRARY "/gosper.rle"},
      {"--rows=46", 46, 22, 19, PATTERN_LIBRARY "/gosper.rle"},
      {"--rows 46 --at 76,44", 46, 76, 44, PATTERN_LIBRARY "/glider.rle"},
  };
  // KELMAR's own code runs inside the test process here, so a backend without a screen is
  // installed first. It lives on this stack frame and must be taken out again before the test
  // returns.
  platform::headless::HeadlessBackend backend({});
  platform::InstallBackend(&backend);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    ASSERT_EQ(Lifconv(std::string(c.args) + " " + c.rle + " OUT.LIF").status, 0);
    lifconv::Pattern pattern;
    lifconv::ParseError error;
    ASSERT_TRUE(formats::ReadRle(Slurp(c.rle), pattern, error));
    // The height is set first and the field cleared next; clearing after the cells were laid would
    // wipe them. World is global, so without the clearing the previous case's cells would be saved
    // too.
    core::SetCellRows(c.rows);
    core::ClearField();
    for (int x = 0; x < pattern.width; ++x) {
      for (int y = 0; y < pattern.height; ++y) {
        // Pattern cells count from 0 and field cells from 1; c.left and c.top already hold the
        // field position of the pattern's first cell.
        if (formats::Live(pattern, x, y))
          core::World.CellGrid[core::CellIndex(c.left + x, c.top + y)] = 1;
      }
    }
    ASSERT_EQ(files::SavePatternFile("KELMAR.LIF"), 0);
    EXPECT_EQ(Slurp("OUT.LIF"), Slurp("KELMAR.LIF"));
    // lifconv would refuse to replace OUT.LIF in the next round. KELMAR.LIF can stay, as the saver
    // is expected to write over it.
    fs::remove("OUT.LIF");
  }
  platform::InstallBackend(nullptr);
  display::Settings = display::ScreenSettings{};
}

// Every pattern of the library goes to .LIF and comes back with the same cells and box; through
// plaintext as well.
TEST_F(LifconvRun, TheLibraryRoundTripsThroughLifAndPlaintext) {
  // Counted so that an empty or wrong library directory cannot pass as a success.
  int patterns = 0;
  for (const auto& entry : fs::directory_iterator(PATTERN_LIBRARY)) {
    if (entry.path().extension() != ".rle") continue;
    ++patterns;
    SCOPED_TRACE(entry.path().filename());
    std::string source = entry.path().string();
    ASSERT_EQ(Lifconv(source + " P.LIF").status, 0);
    // No --wrap here, so the cells come back cropped to their box, which must equal the box of the
    // library file.
    ASSERT_EQ(Lifconv("P.LIF back.rle").status, 0);
    ASSERT_EQ(Lifconv(source + " p.cells").status, 0);
    ASSERT_EQ(Lifconv("p.cells back.cells.rle").status, 0);
    lifconv::Pattern original, viaLif, viaCells;
    lifconv::ParseError error;
    ASSERT_TRUE(formats::ReadRle(Slurp(source), original, error));
    ASSERT_TRUE(formats::ReadRle(Slurp("back.rle"), viaLif, error)) << error.message;
    ASSERT_TRUE(formats::ReadRle(Slurp("back.cells.rle"), viaCells, error)) << error.message;
    EXPECT_FALSE(original.name.empty());
    EXPECT_EQ(original.comments.size(), 1u);
    for (const lifconv::Pattern* back : {&viaLif, &viaCells}) {
      EXPECT_EQ(back->width, original.width);
      EXPECT_EQ(back->height, original.height);
      EXPECT_EQ(back->cells, original.cells);
    }
    // The name is compared for plaintext only, since a pattern from a .LIF file is named after the
    // file: here it would be P.
    EXPECT_EQ(viaCells.name, original.name);
    // The names are used again for the next pattern, and without --force an existing output would
    // be refused.
    for (const char* file : {"P.LIF", "back.rle", "p.cells", "back.cells.rle"}) fs::remove(file);
  }
  EXPECT_GE(patterns, 11);
}

TEST_F(LifconvRun, LifInputKeepsItsHeightAndItsRingOnlyWithWrap) {
  core::Plane plane{};
  // Three cells in row 40 need the tallest field, and the fourth lies in column 0, on the ring
  // outside columns 1 to 78.
  for (auto [c, r] : {std::pair{5, 40}, {6, 40}, {7, 40}, {0, 10}}) {
    plane[core::CellIndex(c, r)] = 1;
  }
  formats::LifBytes bytes{};
  std::size_t size = formats::EncodeLif(plane, 46, bytes);
  Put("TALL.LIF", std::string(reinterpret_cast<const char*>(bytes.data()), size));

  Outcome plain = Lifconv("TALL.LIF tall.cells");
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.err,
            "lifconv: TALL.LIF: 1 live cell on the border ring left out (--wrap keeps it)\n");
  // With the ring cell gone the box shrinks to the three cells in a row. The name is the file's
  // name without its extension.
  EXPECT_EQ(Slurp("tall.cells"), "!Name: TALL\nOOO\n");

  EXPECT_EQ(Lifconv("--wrap TALL.LIF wrap.cells").status, 0);
  lifconv::Pattern wrapped;
  lifconv::ParseError error;
  ASSERT_TRUE(formats::ReadCells(Slurp("wrap.cells"), wrapped, error));
  // The ring cell now counts: columns 0 to 7 make a width of 8 and rows 10 to 40 a height of 31.
  EXPECT_EQ(wrapped.width, 8);
  EXPECT_EQ(wrapped.height, 31);

  // A .LIF file already has a height, so a smaller --rows may only cut off empty rows. Here live
  // cells would be lost, and the message names the height that keeps them.
  Outcome shorter = Lifconv("--rows 21 TALL.LIF short.rle");
  EXPECT_EQ(shorter.status, 1);
  EXPECT_EQ(shorter.err,
            "lifconv: TALL.LIF: live cells in row 40 lie below the 21-row field; give --rows 46\n");
}

TEST_F(LifconvRun, KelmarAnswersHelpAndVersionWithoutTheTerminal) {
  Outcome help = Run(KELMAR_BINARY, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: kelmar [FILE | --library | --help | --version]\n"));
  EXPECT_EQ(help.out.find('\x1b'), std::string::npos) << "no terminal control sequences";
  EXPECT_EQ(help.err, "");

  Outcome version = Run(KELMAR_BINARY, "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("kelmar ") + KELMAR_VERSION + "\n");

  // An unknown option, a second file and an argument too many after a valid option are all usage
  // errors.
  for (const char* args : {"--bogus", "file.LIF extra", "--help extra"}) {
    SCOPED_TRACE(args);
    Outcome wrong = Run(KELMAR_BINARY, args);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out, "");
    // The usage line is searched for anywhere in the text, so other words may stand before it.
    EXPECT_NE(wrong.err.find("Usage: kelmar [FILE | --library | --help | --version]"),
              std::string::npos);
    EXPECT_EQ(wrong.err.find('\x1b'), std::string::npos);
  }

  // A file that cannot be shown is refused before the terminal is touched.
  Outcome missing = Run(KELMAR_BINARY, "\"$(printf 'no\\033[2J.LIF')\"");
  // Status 1 and not 2, as the command line itself was in order. The escape byte in the name is
  // shown as the text \x1B.
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "kelmar: no\\x1B[2J.LIF: file not found\n");
}

}  // namespace
