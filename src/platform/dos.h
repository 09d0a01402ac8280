// DOS services: the current directory, and the time of day (clock.h).
#pragma once

#include <string>

namespace platform {

// Full path of the current directory, as the file dialogs show it.
std::string GetCurrentDirectory();

// Makes `path` the current directory; answers 0 or a DOS error code (3 path not found,
// 152 drive not ready).
int ChangeDirectory(const std::string& path);

inline constexpr int kPathNotFound = 3;
inline constexpr int kDriveNotReady = 152;

}  // namespace platform
