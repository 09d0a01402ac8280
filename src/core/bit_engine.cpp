#include "core/bit_engine.h"

#include <bit>
#include <cstddef>
#include <cstring>

#include "core/run_control.h"

namespace core {
namespace {

using Word = std::uint64_t;

// Eight row bytes of a plane column are read and written as one word, row r in byte r % 8.
static_assert(std::endian::native == std::endian::little);

constexpr Word kLowBytes = 0x0101010101010101ULL;

// Bits 1..rows: the field rows of a column.
Word FieldMask(int rows) {
  return ((Word{1} << rows) - 1) << 1;
}

// A column's field bits with row 0 standing for row `rows` and row rows + 1 for row 1, so the
// rows fold as under WRAP.
Word FoldRows(Word column, Word mask, int rows) {
  Word field = column & mask;
  return field | (field >> rows) | ((field & 2) << rows);
}

// The columns the step reads: under WRAP the field columns with folded rows, and columns 0 and 79
// standing for columns 78 and 1; under DEAD the columns as they are, BorderRing included.
void NeighbourColumns(const BitField& field, Word mask, BitColumns& out) {
  if (!field.wrap) {
    out = field.columns;
    return;
  }
  for (int c = 1; c <= kFieldColumns; ++c) out[c] = FoldRows(field.columns[c], mask, field.rows);
  out[0] = out[kFieldColumns];
  out[kFieldColumns + 1] = out[1];
}

// The sum of each cell's 3 × 3 block (itself included, 0..9), bit-sliced: bit r of s[k] is bit k
// of row r's sum. The vertical sums of three rows come first, two bits per column, then three
// columns of them are added with full adders.
struct BlockSums {
  BitColumns s0, s1, s2, s3;
};

void SumBlocks(const BitColumns& in, BlockSums& out) {
  BitColumns low, high;
  for (int c = 0; c < kPlaneColumns; ++c) {
    Word up = in[c] << 1, mid = in[c], down = in[c] >> 1;
    low[c] = up ^ mid ^ down;
    high[c] = (up & mid) | (down & (up ^ mid));
  }
  for (int c = 1; c <= kFieldColumns; ++c) {
    Word a0 = low[c - 1], b0 = low[c], c0 = low[c + 1];
    Word a1 = high[c - 1], b1 = high[c], c1 = high[c + 1];
    Word half = a0 ^ b0;
    Word carry = (a0 & b0) | (half & c0);
    Word twos = a1 ^ b1 ^ c1;
    Word fours = (a1 & b1) | ((a1 ^ b1) & c1);
    Word twosCarry = twos & carry;
    out.s0[c] = half ^ c0;
    out.s1[c] = twos ^ carry;
    out.s2[c] = fours ^ twosCarry;
    out.s3[c] = fours & twosCarry;
  }
}

// Eight bits as eight bytes of 0 or 1, bit i to byte i.
constexpr Word SpreadBits(Word bits8) {
  Word picked = (bits8 * kLowBytes) & 0x8040201008040201ULL;
  return ((picked + 0x7F7F7F7F7F7F7F7FULL) >> 7) & kLowBytes;
}

constexpr auto kSpread = [] {
  std::array<Word, 256> table{};
  for (std::size_t bits = 0; bits < table.size(); ++bits) table[bits] = SpreadBits(bits);
  return table;
}();

// Eight bytes as eight bits, byte i to bit i; any byte other than 0 counts as 1.
Word GatherBits(Word bytes8) {
  Word any = bytes8 | (bytes8 >> 4);
  any |= any >> 2;
  any |= any >> 1;
  return ((any & kLowBytes) * 0x0102040810204080ULL) >> 56;
}

constexpr int kGroups = kPlaneRows / 8;  // eight rows to a word of bytes

// Per word of eight row bytes, the bytes of rows 1..rows set to FFh.
std::array<Word, kGroups> FieldByteMasks(int rows) {
  std::array<Word, kGroups> masks{};
  for (int row = 1; row <= rows; ++row) masks[row / 8] |= Word{0xFF} << (row % 8 * 8);
  return masks;
}

// The field rows of a plane column replaced by `image`; the other bytes stay.
void StoreColumn(Plane& plane, int column, const Word (&image)[kGroups],
                 const std::array<Word, kGroups>& masks) {
  std::uint8_t* at = &plane[CellIndex(column, 0)];
  for (int group = 0; group < kGroups; ++group) {
    Word old;
    std::memcpy(&old, at + group * 8, sizeof old);
    Word merged = (image[group] & masks[group]) | (old & ~masks[group]);
    std::memcpy(at + group * 8, &merged, sizeof merged);
  }
}

}  // namespace

bool SameState(const BitField& a, const BitField& b) {
  return a.rows == b.rows && a.wrap == b.wrap && a.columns == b.columns;
}

BitField ReadBits() {
  BitField field;
  field.rows = World.CellRows;
  field.wrap = World.WrapBorder;
  for (int c = 0; c < kPlaneColumns; ++c) {
    Word bits = 0;
    for (int group = 0; group < kGroups; ++group) {
      Word bytes;
      std::memcpy(&bytes, &World.CellGrid[CellIndex(c, group * 8)], sizeof bytes);
      bits |= GatherBits(bytes) << (group * 8);
    }
    field.columns[c] = bits;
  }
  return field;
}

bool StepBits(BitField& field) {
  Word mask = FieldMask(field.rows);
  BitColumns in;
  NeighbourColumns(field, mask, in);
  BlockSums sums;
  SumBlocks(in, sums);
  Word any = 0;
  for (int c = 1; c <= kFieldColumns; ++c) {
    // Born on a block sum of 3 (three neighbours), kept on 4 when live (three neighbours and
    // itself); sums above 9 cannot occur, so bit 3 never decides.
    Word self = field.columns[c];
    Word s0 = sums.s0[c], s1 = sums.s1[c], s2 = sums.s2[c];
    Word live = (s0 & s1 & ~s2) | (self & s2 & ~s1 & ~s0);
    field.columns[c] = (live & mask) | (self & ~mask);
    any |= live & mask;
  }
  return any != 0;
}

void WriteBits(const BitField& field) {
  Word mask = FieldMask(field.rows);
  BitColumns in;
  NeighbourColumns(field, mask, in);
  BlockSums sums;
  SumBlocks(in, sums);
  const std::array<Word, kGroups> masks = FieldByteMasks(field.rows);
  int population = 0;
  for (int c = 1; c <= kFieldColumns; ++c) {
    Word self = field.columns[c] & mask;
    population += std::popcount(self);
    Word cells[kGroups], counts[kGroups];
    for (int group = 0; group < kGroups; ++group) {
      auto spread = [group](Word plane) { return kSpread[(plane >> (group * 8)) & 0xFF]; };
      cells[group] = spread(self);
      // A neighbour count is the block sum less the cell itself; at most 9 in a byte, no carries.
      counts[group] = spread(sums.s0[c]) + 2 * spread(sums.s1[c]) + 4 * spread(sums.s2[c]) +
                      8 * spread(sums.s3[c]) - cells[group];
    }
    StoreColumn(World.CellGrid, c, cells, masks);
    StoreColumn(World.StepCounts, c, counts, masks);
  }
  World.LiveCounts = World.StepCounts;
  Run.Population = static_cast<std::uint16_t>(population);
}

void RestartCycleSearch(CycleSearch& search, const BitField& start) {
  search = {};
  search.mark = start;
}

void ObserveState(CycleSearch& search, const BitField& field) {
  if (search.period != 0) return;
  ++search.since;
  if (field.columns == search.mark.columns) {
    search.period = search.since;
    return;
  }
  if (search.since == search.power) {
    search.mark = field;
    search.power *= 2;
    search.since = 0;
  }
}

}  // namespace core
