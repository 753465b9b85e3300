#pragma once
// The twin's command that reproduces one row of a plan, written for the shell a user pastes it
// into: a POSIX shell, or Windows' command prompt (whose programs split their command line as
// the C runtime does).

#include "planning/scenario.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvenly::planning {

enum class QuoteStyle { Posix, Windows };

// One word as the shell gives it back to the program unchanged; bare where nothing in it is
// special.
std::string QuoteWord(std::string_view word, QuoteStyle style);

// The words quoted and joined by blanks, the program first.
std::string CommandLine(const std::vector<std::string>& words, QuoteStyle style);

// The twin's arguments for one disk model under the plan's option values: the model, the
// question (a total, or the amount needed) and every other option that is not at its default,
// then the catalogue. With a total the breakdown is asked for too, so that the twin shows the
// disks, groups and efficiency that the amount needed brings with it.
std::vector<std::string> TwinArguments(const Scenario& values, std::string_view disk);

} // namespace orvenly::planning
