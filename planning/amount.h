#pragma once
// A usable capacity asked for: "100 TB", "512.5gb", or a bare number in the unit of the totals.
// 1 TB is 1024 GB, as in the dialog.

#include "model/selections.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvenly::planning {

struct Amount {
    std::string number;  // the digits as given, without blanks ("100", "0.5")
    OutputUnit unit = OutputUnit::Gb;
    // The smallest double that is at least the amount, in its unit: a usable capacity reaches the
    // amount exactly when it is at least this (infinite beyond every double).
    double threshold = 0;
};

// Digits with at most one decimal point, then optionally "GB" or "TB" in any case, blanks
// allowed around each; the amount must be above zero. Anything else is empty.
std::optional<Amount> ParseAmount(std::string_view text, OutputUnit defaultUnit);

// An amount read from what was typed, or why it is not one, quoting the text as typed:
// "an amount above zero, such as 100TB, 512.5 GB or 40, not "0"", a unit typed twice, a number
// with an exponent, one too large for any count of disks. What the twin's --need, a scenario's
// "need" and the planner's field all say.
struct AmountRead {
    std::optional<Amount> amount;
    std::string problem;  // empty where the text is an amount
};
AmountRead ReadAmount(std::string_view text, OutputUnit defaultUnit);
// A field beside which the unit is chosen: a number alone, in that unit.
AmountRead ReadAmountNumber(std::string_view text, OutputUnit unit);

// Whether the usable capacity, unrounded, is at least the amount.
bool Reaches(double usableGb, const Amount& amount);

// "100 TB", "0.5 GB": the amount as the twin and the planner show it.
std::string AmountText(const Amount& amount);

// The same amount in GB, as a double (for showing, never for deciding).
double AmountInGb(const Amount& amount);

} // namespace orvenly::planning
