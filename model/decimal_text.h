#pragma once
// Appending numbers to text without the C locale and without temporary strings: this runs for
// every shown figure on every keystroke.

#include <string>

namespace orvenly {

// As printf's "%.2f" in the "C" locale: the exact binary value rounded to two decimals, ties to
// even, a leading '-' for any negative value (so -0.001 gives "-0.00").
void AppendTwoDecimals(std::string& text, double value);

// The same through the standard library's shortest-exact formatter; the reference for the fast
// path above, and what every platform without an x87-style long double uses.
void AppendTwoDecimalsPortable(std::string& text, double value);

} // namespace orvenly
