#pragma once
// Reading and writing the files a user keeps. Paths are UTF-8 on every platform. A file is
// written whole or not at all: into a new file beside it, which then takes its place, so that a
// failure never leaves a half-written or emptied file behind.

#include <cstdint>
#include <optional>
#include <string>

namespace orvenly::planning {

// Far above any catalogue or scenario a person writes, and far below what would exhaust memory.
inline constexpr std::uint64_t kMaxReadBytes = std::uint64_t{64} << 20;

// The whole file, or why it cannot be read.
struct ReadResult {
    std::optional<std::string> contents;
    std::string error;  // the system's reason when contents is empty
};
// Regular files only, of at most kMaxReadBytes: a FIFO or a device is refused without waiting
// on it ("not a regular file (a FIFO)"), and so is a file above the limit.
ReadResult ReadWholeFile(const std::string& utf8Path);

// Empty on success, else the reason; the file named is then untouched. Through a symbolic link
// the link's target is written and the link stays. A file that exists keeps its permissions, a
// new one gets the usual ones less the umask; one the user may not write, or in a folder they
// may not write, is refused. The new text goes into a short-named file in the same folder that
// a later save clears if its writer died before finishing.
std::optional<std::string> WriteFileAtomically(const std::string& utf8Path,
                                               const std::string& contents);

} // namespace orvenly::planning
