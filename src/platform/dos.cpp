#include "platform/dos.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

namespace platform {

std::string GetCurrentDirectory() {
  std::vector<char> buffer(PATH_MAX);
  if (getcwd(buffer.data(), buffer.size()) == nullptr) return "/";
  return buffer.data();
}

int ChangeDirectory(const std::string& path) {
  if (chdir(path.c_str()) == 0) return 0;
  // A device that does not answer is DOS's "drive not ready"; everything else a missing path.
  return errno == EIO || errno == ENXIO || errno == ENODEV ? kDriveNotReady : kPathNotFound;
}

}  // namespace platform
