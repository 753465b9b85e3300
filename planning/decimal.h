#pragma once
// Exact arithmetic on numbers written with two decimals, and exact comparison of a double with a
// decimal: the shown parts of a breakdown must add up to the shown totals to the cent, whatever
// their size.

#include <string>
#include <string_view>

namespace orvenly::planning {

// A number as the dialog writes it: "-?digits.dd".
std::string TwoDecimals(double value);

// a - b for two numbers of the form "-?digits.dd", written the same way ("0.00", never "-0.00").
std::string SubtractTwoDecimals(std::string_view a, std::string_view b);

// The sign of value - decimal, exactly. `decimal` is "digits[.digits]", no sign.
int CompareWithDecimal(double value, std::string_view decimal);

// The number a two-decimal text shows, as the nearest double (what a JSON reader makes of it).
double NumberShown(std::string_view text);

} // namespace orvenly::planning
