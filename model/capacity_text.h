#pragma once
// How a capacity is written: fixed, two decimals, a point, ties to even on the exact double.

#include "model/selections.h"

#include <string>

namespace orvenly {

// "929.60 GB", or the value divided by 1024 as "0.91 TB". Independent of the C locale.
std::string FormatCapacity(double gigabytes, OutputUnit unit);
void AppendCapacity(std::string& text, double gigabytes, OutputUnit unit);

} // namespace orvenly
