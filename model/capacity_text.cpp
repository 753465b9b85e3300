#include "model/capacity_text.h"

#include "model/decimal_text.h"

namespace orvenly {

namespace {

constexpr double kGigabytesPerTerabyte = 1024.0;

} // namespace

std::string FormatCapacity(double gigabytes, OutputUnit unit)
{
    std::string text;
    AppendCapacity(text, gigabytes, unit);
    return text;
}

void AppendCapacity(std::string& text, double gigabytes, OutputUnit unit)
{
    const bool terabytes = unit == OutputUnit::Tb;
    // Division by a power of two is exact, like the multiplication by 1/1024 it stands for.
    const double value = terabytes ? gigabytes / kGigabytesPerTerabyte : gigabytes;
    AppendTwoDecimals(text, value);
    text += terabytes ? " TB" : " GB";
}

} // namespace orvenly
