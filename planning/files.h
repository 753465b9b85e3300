#pragma once
// Reading and writing the files a user keeps. Paths are UTF-8 on every platform. A file is
// written whole or not at all: into a new file beside it, which then takes its place, so that a
// failure never leaves a half-written or emptied file behind.

#include <optional>
#include <string>

namespace orvenly::planning {

// The whole file, or why it cannot be read.
struct ReadResult {
    std::optional<std::string> contents;
    std::string error;  // the system's reason when contents is empty
};
ReadResult ReadWholeFile(const std::string& utf8Path);

// Empty on success, else the system's reason; the file named is then untouched.
std::optional<std::string> WriteFileAtomically(const std::string& utf8Path,
                                               const std::string& contents);

} // namespace orvenly::planning
