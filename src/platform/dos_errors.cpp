// The words for the error codes of dos.h, as the program's boxes and lifconv's messages say them.
#include "platform/dos.h"

namespace platform {

std::string_view DosErrorText(int code) {
  struct ErrorText {
    int code;
    std::string_view text;
  };
  static constexpr ErrorText kTexts[] = {
      {kFileNotFound, "file not found"},
      {kPathNotFound, "path not found"},
      {kTooManyOpenFiles, "too many open files"},
      {kAccessDenied, "access denied"},
      {kInvalidHandle, "invalid handle"},
      {kWriteFault, "write fault"},
      {kReadFault, "read fault"},
      {kDiscFull, "disc full"},
      {kFileExists, "file exists"},
      {kDriveNotReady, "drive not ready"},
      {kReadOnlyFile, "read-only file"},
      {kSymbolicLink, "it is a symbolic link"},
      {kNotOrdinaryFile, "not an ordinary file"},
      {kNotAPatternFile, "not a pattern file"},
  };
  for (const ErrorText& entry : kTexts) {
    if (entry.code == code) return entry.text;
  }
  return "DOS error";
}

}  // namespace platform
