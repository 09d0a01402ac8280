#include "platform/install.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <vector>

#include "platform/backend.h"
#include "platform/dos.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Lists the names the user's library has been given, so that one deleted stays deleted.
constexpr const char* kRecordName = ".kelmar-library";
// The viewer as the install rules name it, and as the build makes it.
constexpr const char* kInstalledViewer = "KELMARVW.COM";
constexpr const char* kBuiltViewer = "kelmarvw";

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

fs::path UserLibraryDirectory() {
  // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && data[0] == '/') return fs::path(data) / "kelmar";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') return {};
  return fs::path(home) / ".local" / "share" / "kelmar";
}

std::set<std::string> NamesIn(const fs::path& directory) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(directory, error)) {
    names.insert(Upper(entry.path().filename().string()));
  }
  return names;
}

std::set<std::string> ReadRecord(const fs::path& record) {
  std::set<std::string> names;
  std::ifstream in(record);
  for (std::string line; std::getline(in, line);) names.insert(line);
  return names;
}

// The record through the same replace as Save: a write that fails leaves the old one whole.
int WriteRecord(const fs::path& record, const std::set<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += name + "\n";
  return ReplacePath(record.string(),
                     std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                     true);
}

// A pattern file of the installed tree into the user's directory, as a new file.
int CopyNew(const fs::path& from, const fs::path& to) {
  std::ifstream in(from, std::ios::binary);
  std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
  if (!in.eof() && in.fail()) return kReadFault;
  auto data = std::as_bytes(std::span(bytes));
  return ReplacePath(to.string(),
                     std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()),
                     false);
}

// The installed tree's pattern files, in order of name.
std::vector<fs::path> InstalledPatterns(const fs::path& installed) {
  std::vector<fs::path> patterns;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(installed, error)) {
    std::string name = Upper(entry.path().filename().string());
    if (entry.is_regular_file() && name.ends_with(".LIF")) patterns.push_back(entry.path());
  }
  std::sort(patterns.begin(), patterns.end());
  return patterns;
}

// Copies the patterns into the user's directory. On a failure, says so in `problem` and takes
// what was not given off the record again, so that it is given next time.
bool Give(const std::vector<fs::path>& patterns, const fs::path& user, std::set<std::string>& given,
          std::string& problem) {
  for (auto pattern = patterns.begin(); pattern != patterns.end(); ++pattern) {
    if (int failed = CopyNew(*pattern, user / pattern->filename())) {
      problem = "cannot copy " + pattern->string() + " into " + user.string() + " (DOS error " +
                std::to_string(failed) + ")";
      for (auto left = pattern; left != patterns.end(); ++left) {
        given.erase(Upper(left->filename().string()));
      }
      WriteRecord(user / kRecordName, given);
      return false;
    }
  }
  return true;
}

}  // namespace

std::string InstalledDataDirectory() {
  // Where the system tells the program's own path, that alone decides: a build tree or a copy
  // elsewhere never picks up another install's data.
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  fs::path data =
      error ? fs::path(KELMAR_DATA_DIR) : program.parent_path().parent_path() / "share" / "kelmar";
  return fs::is_directory(data, error) ? data.string() : std::string();
}

OwnViewer FindOwnViewer() {
  return CurrentBackend().FindOwnViewer();
}

OwnViewer ViewerBesideProgram() {
  std::error_code error;
  if (std::string installed = InstalledDataDirectory(); !installed.empty()) {
    fs::path viewer = fs::path(installed) / kInstalledViewer;
    return fs::is_regular_file(viewer, error) ? OwnViewer{viewer.string(), true} : OwnViewer{};
  }
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  fs::path viewer = program.parent_path() / kBuiltViewer;
  return fs::is_regular_file(viewer, error) ? OwnViewer{viewer.string(), false} : OwnViewer{};
}

std::string PrepareUserLibrary(std::string& problem) {
  fs::path installed = InstalledDataDirectory();
  fs::path user = UserLibraryDirectory();
  if (installed.empty()) {
    problem = "no installed pattern library (share/kelmar beside the program's bin/)";
    return {};
  }
  if (user.empty()) {
    problem = "neither XDG_DATA_HOME nor HOME names a directory for the library";
    return {};
  }
  return FillUserLibrary(installed.string(), user.string(), problem);
}

std::string FillUserLibrary(const std::string& installedDirectory, const std::string& userDirectory,
                            std::string& problem) {
  fs::path installed = installedDirectory, user = userDirectory;
  std::error_code error;
  fs::create_directories(user, error);
  if (!fs::is_directory(user)) {
    problem = "cannot make " + user.string() + ": " + error.message();
    return {};
  }
  if (fs::equivalent(user, installed, error)) return user.string();  // never written

  fs::path record = user / kRecordName;
  std::set<std::string> had = ReadRecord(record);
  std::set<std::string> present = NamesIn(user);
  std::set<std::string> given = had;
  std::vector<fs::path> toGive;
  for (const fs::path& pattern : InstalledPatterns(installed)) {
    std::string name = Upper(pattern.filename().string());
    if (!had.contains(name) && !present.contains(name)) toGive.push_back(pattern);
    given.insert(name);
  }
  // The record first, replaced whole or not at all: a pattern given and not recorded would come
  // back once deleted, and a record lost would bring back every pattern deleted before.
  if (given != had) {
    if (int failed = WriteRecord(record, given)) {
      problem = "cannot write " + record.string() + " (DOS error " + std::to_string(failed) + ")";
      return {};
    }
  }
  return Give(toGive, user, given, problem) ? user.string() : std::string();
}

}  // namespace platform
