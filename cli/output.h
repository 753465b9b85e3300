#pragma once
// Standard output, checked: output that cannot be written whole (a full disk, a closed pipe that
// did not end the process) is a failure with a message, never a quiet success.

#include <string_view>

namespace orvenly::cli {

void Write(std::string_view text);

// Flushes what is left; false (after a message on standard error) when anything was lost.
bool FinishOutput();

} // namespace orvenly::cli
