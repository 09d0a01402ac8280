// gzip-packed pattern files, unpacked through zlib with a cap on what comes out: a few packed
// bytes may stand for gigabytes.
#include <zlib.h>

#include <array>

#include "formats/formats.h"

namespace formats {

namespace {

// A limit in the unit a reader takes in at a glance: "64 KiB" under a MiB, "16 MiB" from there.
std::string Amount(std::size_t bytes) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  return bytes < kMiB ? std::to_string(bytes >> 10) + " KiB" : std::to_string(bytes >> 20) + " MiB";
}

}  // namespace

bool Gunzip(std::string_view packed, std::size_t largest, std::string& text, std::string& problem) {
  text.clear();
  z_stream stream{};
  // 16 + the largest window: gzip's own header and trailer, checked by zlib.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
    problem = "cannot unpack it (zlib)";
    return false;
  }
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  std::array<char, 16384> block{};
  int status = Z_OK;
  while (problem.empty()) {
    stream.next_out = reinterpret_cast<Bytef*>(block.data());
    stream.avail_out = static_cast<uInt>(block.size());
    status = inflate(&stream, Z_NO_FLUSH);
    text.append(block.data(), block.size() - stream.avail_out);
    if (text.size() > largest) {
      problem = "it unpacks to more than " + Amount(largest) + ", far beyond any pattern file";
    } else if (status == Z_STREAM_END) {
      // gzip allows members one after another; anything else after the end is not gzip.
      if (stream.avail_in == 0) break;
      if (stream.avail_in < 2 || stream.next_in[0] != 0x1F || stream.next_in[1] != 0x8B) {
        problem = "data after the end of the packed file";
      } else {
        inflateReset(&stream);
      }
    } else if (status == Z_BUF_ERROR && stream.avail_in == 0) {
      problem = "the packed data is cut short";
    } else if (status != Z_OK) {
      problem = "damaged packed data (" + std::string(stream.msg ? stream.msg : "zlib") + ")";
    }
  }
  inflateEnd(&stream);
  if (!problem.empty()) text.clear();
  return problem.empty();
}

}  // namespace formats
