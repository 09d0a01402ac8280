// Writes the pattern fuzzer's seeds into the directory named on the command line: files made by
// our own saver from a few fields in each screen height, and damaged files of the kinds a disc
// or another program may hand us. fuzz/corpus holds what this wrote; run it again there after
// the format changes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/world.h"
#include "display/screen.h"
#include "files/files.h"
#include "patterns/patterns.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

void SetCells(int column, int row) {
  core::World.CellGrid[core::CellIndex(column, row)] = 1;
}

// A glider in the field and one cell on each side of the ring, which the file keeps too.
void GliderAndRing() {
  core::ClearField();
  for (auto [c, r] : {std::pair{3, 1}, {4, 2}, {2, 3}, {3, 3}, {4, 3}}) SetCells(c, r);
  int rows = core::World.CellRows;
  SetCells(0, 5);
  SetCells(79, 6);
  SetCells(9, 0);
  SetCells(9, rows + 1);
}

// Every third cell or so live, the ring included; the same cells on every run.
void Noise() {
  std::uint32_t seed = 1;
  for (std::uint8_t& cell : core::World.CellGrid) {
    seed = seed * 1103515245u + 12345u;
    cell = (seed >> 16) % 3 == 0 ? 1 : 0;
  }
}

void AllLive() {
  core::World.CellGrid.fill(1);
}

Bytes Saved(const std::string& name, void (*lay)()) {
  lay();
  if (files::SavePatternFile("SEED.LIF") != 0) {
    std::fprintf(stderr, "cannot save %s\n", name.c_str());
    std::exit(1);
  }
  std::ifstream in("SEED.LIF", std::ios::binary);
  Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  fs::rename("SEED.LIF", name);
  return bytes;
}

void Write(const std::string& name, const Bytes& bytes) {
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

Bytes Repeated(const Bytes& piece, int times) {
  Bytes bytes;
  for (int i = 0; i < times; ++i) bytes.insert(bytes.end(), piece.begin(), piece.end());
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  fs::create_directories(argv[1]);
  fs::current_path(argv[1]);

  struct Field {
    const char* name;
    void (*lay)();
  };
  const Field fields[] = {
      {"empty", core::ClearField},
      {"glider-and-ring", GliderAndRing},
      {"noise", Noise},
      {"all-live", AllLive},
      {"cross-hatch", [] { patterns::LayPattern('7'); }},
      {"catalogue", [] { patterns::LayPattern('3'); }},
  };
  Bytes tallNoise;
  for (int rows : {21, 39, 46}) {
    core::SetCellRows(rows);
    std::string height = std::to_string(rows + 4) + "-lines";
    for (const Field& field : fields) {
      Bytes bytes = Saved(height + "-" + field.name + ".lif", field.lay);
      if (rows == 46 && field.lay == Noise) tallNoise = bytes;
    }
  }

  // Damaged and foreign files.
  Write("damaged-zero-length.lif", {});
  // Cut right after a count byte well into the file (literals are below C0h, and a count
  // byte's value is 0 or 1, so the first byte from C0h up is a count byte).
  auto count = std::find_if(tallNoise.begin() + 300, tallNoise.end(),
                            [](std::uint8_t byte) { return byte >= 0xC0; });
  Write("damaged-cut-between-count-and-value.lif", Bytes(tallNoise.begin(), count + 1));
  Write("damaged-cut-mid-row.lif", Bytes(tallNoise.begin(), tallNoise.begin() + 37));
  Write("foreign-run-past-the-row-end.lif", Repeated({0xFF, 0x01, 0xFF, 0x00, 0xC5, 0x01}, 30));
  Write("foreign-empty-runs.lif", Repeated({0xC0, 0x01, 0x01, 0xC0, 0x00}, 40));
  Write("foreign-other-bytes.lif", Repeated({0x02, 0x7F, 0xBF, 0xC2, 0x80, 0xD0, 0xFF}, 60));
  Write("foreign-more-than-48-rows.lif", Repeated({0xFF, 0x01, 0xD1, 0x01}, 60));
  Write("foreign-only-count-bytes.lif", Bytes(200, 0xFF));
  Bytes flipped = tallNoise;
  for (std::size_t i = 5; i < flipped.size(); i += 17) flipped[i] ^= 0xC0;
  Write("damaged-flipped-bits.lif", flipped);
  return 0;
}
