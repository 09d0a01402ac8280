#include "platform/dos.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"

extern char** environ;

namespace platform {
namespace {

char Upper(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Upper(x) == Upper(y); });
}

bool IsPlainName(std::string_view name) {
  return name.find('/') == std::string_view::npos;
}

// The errno of a failed call as the DOS error a program of this kind expects; `fallback` for
// anything that has no closer match (a read or write fault, usually).
int DosError(int error, int fallback) {
  struct ErrorMap {
    int error, code;
  };
  static constexpr ErrorMap kErrors[] = {
      {ENOENT, kFileNotFound},  {ENOTDIR, kPathNotFound},    {ENAMETOOLONG, kPathNotFound},
      {ELOOP, kPathNotFound},   {EMFILE, kTooManyOpenFiles}, {ENFILE, kTooManyOpenFiles},
      {EACCES, kAccessDenied},  {EPERM, kAccessDenied},      {EROFS, kAccessDenied},
      {EISDIR, kAccessDenied},  {ETXTBSY, kAccessDenied},    {EEXIST, kAccessDenied},
      {EBUSY, kAccessDenied},   {EBADF, kInvalidHandle},     {ENOSPC, kDiscFull},
      {EDQUOT, kDiscFull},      {EFBIG, kDiscFull},          {ENXIO, kDriveNotReady},
      {ENODEV, kDriveNotReady}, {ETIMEDOUT, kDriveNotReady}, {EHOSTDOWN, kDriveNotReady},
      {ESTALE, kDriveNotReady},
  };
  for (const ErrorMap& entry : kErrors) {
    if (entry.error == error) return entry.code;
  }
  return fallback;
}

// The entry of `directory` that differs from `part` only in case, or `part` when there is none.
std::string FindCaseless(const std::string& directory, const std::string& part) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.empty() ? "." : directory.c_str()),
                                          closedir);
  if (!dir) return part;
  while (const dirent* entry = readdir(dir.get())) {
    if (SameLetters(entry->d_name, part)) return entry->d_name;
  }
  return part;
}

// A path as the user typed it, each part found whatever the case of its letters on disc (DOS
// names know no case, and its dialogs type in upper case); a part that is not there at all stays
// as typed, to fail.
std::string ResolvePath(const std::string& path) {
  std::string resolved = path.front() == '/' ? "/" : "";
  std::size_t at = 0;
  while (at < path.size()) {
    std::size_t end = std::min(path.find('/', at), path.size());
    std::string part = path.substr(at, end - at);
    at = end + 1;
    if (part.empty()) continue;
    struct stat info {};
    if (lstat((resolved + part).c_str(), &info) != 0) part = FindCaseless(resolved, part);
    resolved += part + "/";
  }
  return resolved;
}

// The name on disc that a plain name means: the exact name when it is there, otherwise the
// first entry of the current directory that differs from it only in case, otherwise the name
// itself (a file still to be created).
std::string ResolveName(const std::string& name) {
  struct stat info {};
  if (!IsPlainName(name) || lstat(name.c_str(), &info) == 0) return name;
  return FindCaseless("", name);
}

// What no file command reads, replaces or erases under the name: a directory is DOS's "access
// denied"; a link, a pipe or a device have reasons of their own.
int RefuseUnlessOrdinary(mode_t mode) {
  if (S_ISLNK(mode)) return kSymbolicLink;
  if (S_ISDIR(mode)) return kAccessDenied;
  return S_ISREG(mode) ? 0 : kNotOrdinaryFile;
}

// DOS's read-only attribute is a mode without any write bit, and it holds for root too, who
// could write the file anyway; anyone else needs the write permission as well.
int RefuseToChange(const std::string& path, const struct stat& info) {
  if (int refused = RefuseUnlessOrdinary(info.st_mode)) return refused;
  if ((info.st_mode & 0222) == 0) return kReadOnlyFile;
  return access(path.c_str(), W_OK) == 0 ? 0 : kAccessDenied;
}

int WriteAll(int descriptor, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return written < 0 ? DosError(errno, kWriteFault) : kWriteFault;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return 0;
}

int SyncAndClose(int descriptor, int error) {
  if (error == 0 && fsync(descriptor) != 0) error = DosError(errno, kWriteFault);
  if (close(descriptor) != 0 && error == 0) error = DosError(errno, kWriteFault);
  return error;
}

// The directory part of a path, with its slash ("" for a plain name).
std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// When process `pid` started, in clock ticks since boot, as /proc tells it; 0 where that cannot
// be told (no /proc, no such process). With the process number it tells a writer apart from a
// later process that got the same number.
std::uint64_t ProcessStart(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat(std::istreambuf_iterator<char>(in), {});
  // The command name in parentheses may hold blanks and parentheses: the fields follow the last
  // ')', the state being the 3rd field and the start time the 22nd.
  std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  for (int number = 3; number <= 22; ++number) {
    if (!(fields >> field)) return 0;
  }
  std::uint64_t start = 0;
  auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), start);
  return error == std::errc() && end == field.data() + field.size() ? start : 0;
}

std::uint64_t OwnStart() {
  static const std::uint64_t start = ProcessStart(getpid());
  return start;
}

// Our temporary files are ".kelmar-PID-START-N": the writer's process number and start time
// (0 where the system cannot tell it), and the attempt that found a free name.
constexpr std::string_view kTemporaryPrefix = ".kelmar-";

std::string TemporaryName(int attempt) {
  return std::string(kTemporaryPrefix) + std::to_string(getpid()) + "-" +
         std::to_string(OwnStart()) + "-" + std::to_string(attempt);
}

// Reads one decimal number up to `stop` (or to the end when `stop` is 0).
bool TakeNumber(std::string_view& text, char stop, std::uint64_t& number) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  if (stop == 0) return text.empty();
  if (text.empty() || text.front() != stop) return false;
  text.remove_prefix(1);
  return true;
}

// The writer of a file named as our temporary files are; false for any other name.
bool TemporaryWriter(std::string_view name, pid_t& pid, std::uint64_t& start) {
  std::uint64_t number = 0, attempt = 0;
  if (!name.starts_with(kTemporaryPrefix)) return false;
  name.remove_prefix(kTemporaryPrefix.size());
  if (!TakeNumber(name, '-', number) || !TakeNumber(name, '-', start) ||
      !TakeNumber(name, 0, attempt)) {
    return false;
  }
  pid = static_cast<pid_t>(number);
  return number > 0 && static_cast<std::uint64_t>(pid) == number;
}

// Is the writer gone: no process of that number, or one that started at another time? A
// process we may not signal is still a process; where its start cannot be told, it is taken
// for the writer.
bool WriterGone(pid_t pid, std::uint64_t start) {
  if (kill(pid, 0) != 0 && errno == ESRCH) return true;
  std::uint64_t now = ProcessStart(pid);
  return start != 0 && now != 0 && now != start;
}

// Removes the temporary files of saves that never finished (killed, or the power lost) from
// `directory`: only ordinary files named as ours, and only when their writer is gone, so that a
// save under way in another KELMAR or lifconv is never disturbed.
void RemoveLeftovers(const std::string& directory) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.empty() ? "." : directory.c_str()),
                                          closedir);
  if (!dir) return;
  while (const dirent* entry = readdir(dir.get())) {
    pid_t pid = 0;
    std::uint64_t start = 0;
    if (!TemporaryWriter(entry->d_name, pid, start)) continue;
    std::string path = directory + entry->d_name;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (WriterGone(pid, start)) unlink(path.c_str());
  }
}

// A fresh file beside `path`, named with a leading dot so that no file list ever shows it. It
// gets 0666 less the umask, as any new file.
int CreateSibling(const std::string& path, std::string& sibling, int& descriptor) {
  std::string directory = DirectoryOf(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    sibling = directory + TemporaryName(attempt);
    descriptor = open(sibling.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0) return 0;
    // Nothing can be created in a directory that has been removed.
    if (errno == ENOENT) return kPathNotFound;
    if (errno != EEXIST) return DosError(errno, kAccessDenied);
  }
  return kAccessDenied;
}

// The old file's mode, and its owner and group as far as the system lets us give them away.
void TakeOwnerAndMode(int descriptor, const struct stat& old) {
  if (fchown(descriptor, old.st_uid, old.st_gid) != 0 &&
      fchown(descriptor, static_cast<uid_t>(-1), old.st_gid) != 0) {
    // Neither is ours to give: the file stays ours, as any file we create.
  }
  fchmod(descriptor, old.st_mode & 07777);
}

// The new contents in a fresh file that then takes the name, so that a write that fails
// half-way leaves the old file (`old`, if there is one) whole.
int WriteBeside(const std::string& path, std::span<const std::uint8_t> bytes,
                const struct stat* old) {
  std::string sibling;
  int descriptor = -1;
  if (int error = CreateSibling(path, sibling, descriptor)) return error;
  int error = WriteAll(descriptor, bytes);
  if (error == 0 && old != nullptr) TakeOwnerAndMode(descriptor, *old);
  error = SyncAndClose(descriptor, error);
  if (error == 0 && rename(sibling.c_str(), path.c_str()) != 0) {
    error = DosError(errno, kAccessDenied);
  }
  if (error != 0) unlink(sibling.c_str());
  return error;
}

// Room for `size` bytes, taken before the old contents are touched: a full disc fails here, and
// whatever the attempt added goes again.
int ReserveRoom(int descriptor, off_t size, off_t oldSize) {
  int error = size > 0 ? posix_fallocate(descriptor, 0, size) : 0;
  if (error == 0 || error == EOPNOTSUPP || error == EINVAL) return 0;  // no way to reserve here
  if (ftruncate(descriptor, oldSize) != 0) {
    // The old contents are still in place; only their length may have grown.
  }
  return DosError(error, kWriteFault);
}

// A file with other hard links is rewritten in place, so that every name sees the new contents.
// The room is reserved first; only a fault while writing into it (an I/O error, a filesystem
// that shares blocks between copies) can still leave this one file damaged.
int RewriteInPlace(const std::string& path, std::span<const std::uint8_t> bytes,
                   const struct stat& old) {
  // No link and no pipe may have taken the name since it was looked at.
  int descriptor = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return errno == ELOOP ? kSymbolicLink : DosError(errno, kAccessDenied);
  struct stat now {};
  int error = 0;
  if (fstat(descriptor, &now) != 0 || now.st_dev != old.st_dev || now.st_ino != old.st_ino) {
    error = kAccessDenied;
  }
  off_t size = static_cast<off_t>(bytes.size());
  if (error == 0) error = ReserveRoom(descriptor, size, old.st_size);
  if (error == 0) error = WriteAll(descriptor, bytes);
  if (error == 0 && ftruncate(descriptor, size) != 0) error = DosError(errno, kWriteFault);
  return SyncAndClose(descriptor, error);
}

// ReplacePath's work: a fresh file beside the old one, or the old one rewritten when other
// names share it.
int WriteReplacement(const std::string& path, std::span<const std::uint8_t> bytes,
                     bool replaceExisting) {
  struct stat old {};
  if (lstat(path.c_str(), &old) != 0) {
    if (errno != ENOENT) return DosError(errno, kAccessDenied);
    return WriteBeside(path, bytes, nullptr);
  }
  if (!replaceExisting) return kFileExists;
  if (int refused = RefuseToChange(path, old)) return refused;
  if (old.st_nlink > 1) return RewriteInPlace(path, bytes, old);
  return WriteBeside(path, bytes, &old);
}

// Fills `buffer` from the file, short only at its end; false on a read error.
bool ReadFull(int descriptor, std::span<std::uint8_t> buffer, std::size_t& count) {
  count = 0;
  while (count < buffer.size()) {
    ssize_t got = read(descriptor, buffer.data() + count, buffer.size() - count);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    count += static_cast<std::size_t>(got);
  }
  return true;
}

bool SameBytes(int first, int second) {
  std::vector<std::uint8_t> a(64 * 1024), b(a.size());
  for (;;) {
    std::size_t countA = 0, countB = 0;
    if (!ReadFull(first, a, countA) || !ReadFull(second, b, countB) || countA != countB ||
        !std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(countA), b.begin())) {
      return false;
    }
    if (countA < a.size()) return true;
  }
}

// 8.3 matching, part by part: '?' matches one character or none at the end, '*' the rest.
bool MatchPart(std::string_view mask, std::string_view part) {
  std::size_t i = 0;
  for (; i < mask.size(); ++i) {
    if (mask[i] == '*') return true;
    if (i >= part.size()) return mask[i] == '?';
    if (mask[i] != '?' && Upper(mask[i]) != Upper(part[i])) return false;
  }
  return i >= part.size();
}

std::pair<std::string_view, std::string_view> SplitName(std::string_view name) {
  std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

bool MatchMask(std::string_view mask, std::string_view name) {
  auto [maskBase, maskExtension] = SplitName(mask);
  auto [base, extension] = SplitName(name);
  return MatchPart(maskBase, base) && MatchPart(maskExtension, extension);
}

// The directory search in progress, as DOS keeps it between find-first and find-next.
struct Search {
  std::unique_ptr<DIR, int (*)(DIR*)> dir{nullptr, closedir};
  std::string mask;
};
Search search;

// The tail's blank-separated words; nothing in it is interpreted.
std::vector<std::string> TailWords(std::string_view tail) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = tail.find_first_not_of(' ', at)) != std::string_view::npos) {
    std::size_t end = std::min(tail.find(' ', at), tail.size());
    words.emplace_back(tail.substr(at, end - at));
    at = end;
  }
  return words;
}

// Starts the child with SIGINT and SIGQUIT at their defaults and nothing blocked, and waits.
void SpawnAndWait(const std::string& path, std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGQUIT);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t child = 0;
  if (posix_spawn(&child, path.c_str(), nullptr, &attributes, argv.data(), environ) == 0) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  posix_spawnattr_destroy(&attributes);
}

}  // namespace

std::string GetCurrentDirectory() {
  // Asked to allocate, the C library reads paths longer than PATH_MAX too.
  std::unique_ptr<char, void (*)(void*)> path(getcwd(nullptr, 0), std::free);
  return path ? path.get() : "";
}

int ChangeDirectory(const std::string& path) {
  // There are no drives: "A:" and its kin fail like any path that is not there.
  bool drive = path.size() >= 2 && path[1] == ':' && Upper(path[0]) >= 'A' && Upper(path[0]) <= 'Z';
  if (path.empty() || drive) return kPathNotFound;
  if (chdir(ResolvePath(path).c_str()) == 0) return 0;
  // A device that does not answer is DOS's "drive not ready"; everything else a missing path.
  return errno == EIO || errno == ENXIO || errno == ENODEV ? kDriveNotReady : kPathNotFound;
}

int OpenFile(const std::string& name, FileHandle& handle) {
  handle = -1;
  std::string path = ResolveName(name);
  // Never blocking, neither the open nor the reads: a pipe or a device under a pattern's name, or
  // a file whose reads wait for data, must not hang the program.
  int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return DosError(errno, kAccessDenied);
  struct stat info {};
  int refused = fstat(descriptor, &info) != 0 ? DosError(errno, kReadFault)
                                              : RefuseUnlessOrdinary(info.st_mode);
  if (refused != 0) {
    close(descriptor);
    return refused;
  }
  handle = descriptor;
  return 0;
}

int ReadFile(FileHandle handle, std::span<std::uint8_t> buffer, std::size_t& count) {
  count = 0;
  for (;;) {
    ssize_t got = read(handle, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return DosError(errno, kReadFault);
    count = static_cast<std::size_t>(got);
    return 0;
  }
}

int FileSize(FileHandle handle, std::uint64_t& size) {
  struct stat info {};
  if (fstat(handle, &info) != 0) return DosError(errno, kInvalidHandle);
  size = static_cast<std::uint64_t>(info.st_size);
  return 0;
}

int ReadWhole(FileHandle handle, std::uint64_t largest, std::string& bytes) {
  std::uint64_t size = 0;
  if (int error = FileSize(handle, size)) return error;
  if (size > largest) return kNotAPatternFile;
  std::array<std::uint8_t, 65536> block{};
  for (;;) {
    std::size_t got = 0;
    if (int error = ReadFile(handle, block, got)) return error;
    if (got == 0) return 0;
    bytes.append(reinterpret_cast<const char*>(block.data()), got);
    if (bytes.size() > largest) return kNotAPatternFile;
  }
}

int CloseFile(FileHandle handle) {
  if (close(handle) != 0 && errno != EINTR) return DosError(errno, kWriteFault);
  return 0;
}

bool SameContents(const std::string& name, const std::string& reference) {
  constexpr std::uint64_t kLargest = 64 * 1024 * 1024;
  FileHandle first = -1, second = -1;
  bool same = OpenFile(name, first) == 0 && OpenFile(reference, second) == 0;
  std::uint64_t size = 0, referenceSize = 0;
  same = same && FileSize(first, size) == 0 && FileSize(second, referenceSize) == 0 &&
         size == referenceSize && size <= kLargest && SameBytes(first, second);
  for (FileHandle handle : {first, second}) {
    if (handle >= 0) CloseFile(handle);
  }
  return same;
}

int ReplacePath(const std::string& path, std::span<const std::uint8_t> bytes,
                bool replaceExisting) {
  RemoveLeftovers(DirectoryOf(path));
  // Beyond a file-size limit the write fails with EFBIG, a full disc to us, instead of the
  // signal ending the program with the temporary file left behind.
  struct sigaction ignore {
  }, before{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, &before);
  int error = WriteReplacement(path, bytes, replaceExisting);
  sigaction(SIGXFSZ, &before, nullptr);
  return error;
}

int ReplaceFile(const std::string& name, std::span<const std::uint8_t> bytes) {
  return ReplacePath(ResolveName(name), bytes, true);
}

int ReplaceRefusal(const std::string& name) {
  std::string path = ResolveName(name);
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return 0;  // a free name
  return RefuseToChange(path, info);
}

int EraseFile(const std::string& name) {
  std::string path = ResolveName(name);
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return DosError(errno, kFileNotFound);
  // A link goes by itself; what it points at is not ours to judge or to erase.
  if (!S_ISLNK(info.st_mode)) {
    if (int refused = RefuseToChange(path, info)) return refused;
  }
  if (unlink(path.c_str()) != 0) return DosError(errno, kAccessDenied);
  return 0;
}

bool IsDosFileName(std::string_view name) {
  constexpr std::string_view kRefused = "\"*+,/:;<=>?[\\]|";
  auto [base, extension] = SplitName(name);
  bool hasDot = base.size() < name.size();
  if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
  if ((hasDot && extension.empty()) || base.front() == ' ') return false;
  auto valid = [&](char ch) {
    return ch >= 32 && ch < 127 && ch != '.' && kRefused.find(ch) == std::string_view::npos;
  };
  return std::all_of(base.begin(), base.end(), valid) &&
         std::all_of(extension.begin(), extension.end(), valid);
}

bool FindFirst(std::string_view mask, std::string& name) {
  search.dir.reset(opendir("."));
  search.mask = mask;
  return FindNext(name);
}

bool FindNext(std::string& name) {
  if (!search.dir) return false;
  while (const dirent* entry = readdir(search.dir.get())) {
    std::string_view found = entry->d_name;
    struct stat info {};
    if (!IsDosFileName(found) || !MatchMask(search.mask, found)) continue;
    if (stat(entry->d_name, &info) != 0 || !S_ISREG(info.st_mode)) continue;
    name.assign(found);
    std::transform(name.begin(), name.end(), name.begin(), Upper);
    return true;
  }
  search.dir.reset();
  return false;
}

std::string CommandInterpreter() {
  for (const char* variable : {"COMSPEC", "SHELL"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "/bin/sh";
}

void RunChildProgram(const std::string& program, std::string_view tail, ChildScreen screen) {
  if (Program builtIn = CurrentBackend().BuiltInProgram(program)) {
    RunNestedProgram(builtIn);
    ForgetLastBurst();
    return;
  }
  // A plain name is a file of the current directory, as on DOS; never a search along PATH.
  std::string path = ResolveName(program);
  if (IsPlainName(path)) path = "./" + path;
  std::vector<std::string> arguments{path};
  for (std::string& word : TailWords(tail)) arguments.push_back(std::move(word));

  CurrentBackend().Suspend(screen);
  // Ctrl+C and Ctrl+\ at the terminal are the child's business while it runs, as system() has it.
  struct sigaction ignore {
  }, oldInterrupt{}, oldQuit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &oldInterrupt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  SpawnAndWait(path, std::move(arguments));
  sigaction(SIGINT, &oldInterrupt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  CurrentBackend().Resume();
  ForgetLastBurst();
}

}  // namespace platform
