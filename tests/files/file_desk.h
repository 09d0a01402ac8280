// What the file tests share: a fresh temporary directory to work in, files read and written as
// bytes, and a small program that runs the file commands on keys, the way the menus will.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "display/screen.h"
#include "files/files.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "program/run_loop.h"
#include "ui/window.h"

namespace files_tests {

using Bytes = std::vector<std::uint8_t>;

// The test runs in a directory of its own, made fresh and removed afterwards.
class TempDirectory {
 public:
  TempDirectory() {
    original_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "kelmar-files-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    std::filesystem::current_path(path_);
  }
  ~TempDirectory() {
    std::filesystem::current_path(original_);
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path original_;
  std::filesystem::path path_;
};

inline Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// "FF 00 D1 00" repeated: the record of an empty row, `rows` times.
inline Bytes EmptyRows(int rows) {
  Bytes bytes;
  for (int i = 0; i < rows; ++i) bytes.insert(bytes.end(), {0xFF, 0x00, 0xD1, 0x00});
  return bytes;
}

// Keys one at a time, as a person types them: each a burst of its own.
inline void Type(platform::headless::Harness& run, std::string_view keys) {
  for (char key : keys) run.Press(std::string_view(&key, 1));
}

// Keys in lower case pick what to do; the File menu's own letters go to FileCommand. What Change
// directory answered goes to `directoryChanged` when one is given.
inline std::function<int()> FileDesk(bool* directoryChanged = nullptr) {
  return [directoryChanged] {
    program::StartUp();
    files::ResetFiles();
    for (;;) {
      std::uint8_t key = platform::ReadWholeKey().code;
      switch (key) {
        case 'q':
          return 0;
        case 'c': {
          bool changed = files::ChangeDirectory();
          if (directoryChanged) *directoryChanged = changed;
          break;
        }
        case 'o':
          ui::SaveScreen(1);
          files::DosShell();
          ui::RestoreScreen(1);
          break;
        case 'a':
          files::ShowDocument();
          break;
        case 't':  // the 50-line screen, as the height switch leaves it
          platform::SetTextMode(3, true);
          display::Settings.ScreenLines = 50;
          core::SetCellRows(46);
          display::Screen.ScreenMode = 2;
          break;
        default:
          files::FileCommand(static_cast<char>(key));
          break;
      }
    }
  };
}

}  // namespace files_tests
