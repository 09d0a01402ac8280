// Any bytes at all as a .LIF file. The reader decodes them the same whether they come whole, a
// byte at a time or in the loader's blocks; writes nothing outside its plane and only 0 and 1
// into it; and the Load command, in every screen height and with either border, changes nothing
// in the world but what loading is meant to change.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "core/run_control.h"
#include "core/world.h"
#include "display/screen.h"
#include "editor/editor.h"
#include "files/files.h"
#include "formats/formats.h"

namespace {

// The checks below are the harness, not the code under test: libFuzzer's coverage of them would
// only slow each run and reward inputs for what the checks do.
#define KELMAR_NOT_COVERED __attribute__((no_sanitize("coverage")))

constexpr std::uint8_t kGuard = 0xA5;
constexpr char kFileName[] = "FUZZ.LIF";

// A failed check is a crash, so that libFuzzer keeps the input that caused it.
KELMAR_NOT_COVERED void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "pattern file fuzz: %s\n", what);
  std::abort();
}

// The reader's plane between guard bytes: a write past either end shows in them.
struct GuardedPlane {
  std::array<std::uint8_t, 64> before;
  core::Plane plane;
  std::array<std::uint8_t, 64> after;
};

KELMAR_NOT_COVERED bool OnlyZeroAndOne(const core::Plane& plane) {
  for (std::uint8_t cell : plane) {
    if (cell > 1) return false;
  }
  return true;
}

// The bytes through the reader in pieces of `piece` bytes (0: all at once), stopping when it
// says it has all it needs, as the loader does.
KELMAR_NOT_COVERED core::Plane Decode(std::span<const std::uint8_t> bytes, std::size_t piece) {
  GuardedPlane guarded{};
  guarded.before.fill(kGuard);
  guarded.after.fill(kGuard);
  formats::LifReading at;
  if (piece == 0) piece = bytes.size();
  while (!bytes.empty()) {
    std::size_t size = std::min(piece, bytes.size());
    bool more = formats::DecodeLif(bytes.first(size), at, guarded.plane);
    Require(at.row >= 0 && at.row <= core::kPlaneRows, "row out of range");
    Require(at.column >= 0 && at.column < core::kPlaneColumns, "column out of range");
    Require(at.count >= -1 && at.count <= 63, "count out of range");
    Require(more == (at.row < core::kPlaneRows), "the answer does not match the rows read");
    if (!more) break;
    bytes = bytes.subspan(size);
  }
  for (std::uint8_t byte : guarded.before) Require(byte == kGuard, "written before the plane");
  for (std::uint8_t byte : guarded.after) Require(byte == kGuard, "written after the plane");
  Require(OnlyZeroAndOne(guarded.plane), "a cell is neither 0 nor 1");
  return guarded.plane;
}

// The world before each load: 0s and 1s that no loader would make, counts and a block snapshot
// for the load to leave alone, and counters it must not touch or must set.
struct World {
  core::Plane cells, stepCounts, liveCounts, block;
};

KELMAR_NOT_COVERED World MakeNoise() {
  World world{};
  for (std::size_t i = 0; i < world.cells.size(); ++i) {
    world.cells[i] = static_cast<std::uint8_t>((i * 7 + i / 13) % 3 == 0);
    world.stepCounts[i] = static_cast<std::uint8_t>(i % 9);
    world.liveCounts[i] = static_cast<std::uint8_t>(i % 11);
    world.block[i] = static_cast<std::uint8_t>(i % 5);
  }
  return world;
}

const World kNoise = MakeNoise();

void FillWorldWithNoise() {
  core::World.CellGrid = kNoise.cells;
  core::World.StepCounts = kNoise.stepCounts;
  core::World.LiveCounts = kNoise.liveCounts;
  editor::Editor.BlockSnapshot = kNoise.block;
  core::Run.Generation = 1234;
  core::Run.Population = 4321;
}

void SetHeight(int cellRows, int screenLines) {
  display::Settings.CellRows = static_cast<std::uint8_t>(cellRows);
  display::Settings.ScreenLines = static_cast<std::uint8_t>(screenLines);
}

// LoadPatternFile touches CellGrid and nothing else.
KELMAR_NOT_COVERED void CheckReader(const core::Plane& expected) {
  FillWorldWithNoise();
  Require(files::LoadPatternFile(kFileName) == 0, "a readable file was refused");
  Require(core::World.CellGrid == expected, "the file loads other cells than its bytes decode to");
  Require(
      core::World.StepCounts == kNoise.stepCounts && core::World.LiveCounts == kNoise.liveCounts,
      "the reader changed the counts");
  Require(editor::Editor.BlockSnapshot == kNoise.block, "the reader changed the block snapshot");
  Require(core::Run.Generation == 1234 && core::Run.Population == 4321,
          "the reader changed the counters");
}

// The whole Load command on the world: the field as the file has it, border and counts level.
KELMAR_NOT_COVERED void CheckLoad(const core::Plane& expected, int rows) {
  FillWorldWithNoise();
  Require(files::LoadField(kFileName) == 0, "a readable file was refused by Load");
  Require(OnlyZeroAndOne(core::World.CellGrid), "a cell is neither 0 nor 1 after Load");
  Require(core::Run.Generation == 0, "Load left the generation");
  Require(editor::Editor.BlockSnapshot == kNoise.block, "Load changed the block snapshot");
  Require(core::World.LiveCounts == core::World.StepCounts, "Load left the counts apart");
  int population = 0;
  for (int column = 0; column < core::kPlaneColumns; ++column) {
    for (int row = 0; row < core::kPlaneRows; ++row) {
      int index = core::CellIndex(column, row);
      bool field = column >= 1 && column <= core::kFieldColumns && row >= 1 && row <= rows;
      bool ring = !field && row <= rows + 1;
      std::uint8_t cell = core::World.CellGrid[static_cast<std::size_t>(index)];
      std::uint8_t loaded = expected[static_cast<std::size_t>(index)];
      if (field) {
        population += cell;
        Require(core::World.StepCounts[static_cast<std::size_t>(index)] <= 8, "a count above 8");
      }
      if (ring && !core::World.WrapBorder) {
        Require(cell == 0, "a live cell on the DEAD border's ring");
      } else {
        Require(cell == loaded, "Load changed a loaded cell");
      }
    }
  }
  Require(core::Run.Population == population, "the population is not the field's");
}

std::string TempDirectory;

void RemoveTempDirectory() {
  std::string file = TempDirectory + "/" + kFileName;
  unlink(file.c_str());
  rmdir(TempDirectory.c_str());
}

// The file lives in a directory of its own; the loader takes plain names only, so the work is
// done there and the fuzzer's own directory is given back after every input.
class InTempDirectory {
 public:
  InTempDirectory() : home_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    Require(home_ >= 0 && chdir(TempDirectory.c_str()) == 0, "cannot enter the temp directory");
  }
  ~InTempDirectory() {
    Require(fchdir(home_) == 0, "cannot go back to the fuzzer's directory");
    close(home_);
  }
  InTempDirectory(const InTempDirectory&) = delete;
  InTempDirectory& operator=(const InTempDirectory&) = delete;

 private:
  int home_;
};

void WriteFile(std::span<const std::uint8_t> bytes) {
  std::FILE* file = std::fopen(kFileName, "wb");
  Require(file != nullptr, "cannot create the input file");
  Require(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size(),
          "cannot write the input file");
  Require(std::fclose(file) == 0, "cannot close the input file");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/kelmar-fuzz-XXXXXX";
  Require(mkdtemp(pattern) != nullptr, "cannot make a temp directory");
  TempDirectory = pattern;
  std::atexit(RemoveTempDirectory);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  core::Plane whole = Decode(bytes, 0);
  // A byte at a time splits every count from its value; 512 is the loader's block.
  for (std::size_t piece : {1u, 3u, 512u}) {
    Require(Decode(bytes, piece) == whole, "the plane depends on how the bytes were cut");
  }

  InTempDirectory here;
  WriteFile(bytes);
  CheckReader(whole);
  // The reader never looks at the height; the Load command does. Each input gets one border,
  // the inputs between them both.
  core::World.WrapBorder = size % 2 == 1;
  struct Height {
    int cellRows, screenLines;
  };
  for (Height height : {Height{21, 25}, Height{39, 43}, Height{46, 50}}) {
    SetHeight(height.cellRows, height.screenLines);
    CheckLoad(whole, height.cellRows);
  }
  return 0;
}
