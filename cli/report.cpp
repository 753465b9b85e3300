#include "report.h"

namespace orvenly::cli {

namespace {

// The dialog's captions for what it shows.
constexpr char kRaw[] = "Total Raw Capacity";
constexpr char kBase2[] = "Total Base 2 Capacity";
constexpr char kRightSized[] = "Total Right Size  Capacity";
constexpr char kUsable[] = "Usable Capacity";
constexpr char kLimits[] = "NetApp Recommended RG Size Values";
constexpr char kLayout[] = "Best RG Size Values Based on Selection";

void AddLine(std::string& out, const char* caption, const std::string& text)
{
    out += caption;
    out += ':';
    if (!text.empty())
        out += ' ' + text;
    out += '\n';
}

// RFC 4180: quoted when it holds a comma, a quote or a line break; quotes doubled.
std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

std::string Report(const DisplayedResult& shown)
{
    std::string out;
    if (shown.status) {
        out += *shown.status;
        out += '\n';
    } else {
        AddLine(out, kRaw, shown.raw);
        AddLine(out, kBase2, shown.base2);
        AddLine(out, kRightSized, shown.rightSized);
        AddLine(out, kUsable, shown.usable);
    }
    AddLine(out, kLimits, shown.limitsLine);
    AddLine(out, kLayout, shown.layoutLine);
    return out;
}

std::string CsvHeader()
{
    std::string header = "Total Disks";
    for (const char* caption : {kRaw, kBase2, kRightSized, kUsable, kLimits, kLayout})
        header += std::string(",") + caption;
    return header + ",Message\n";
}

std::string CsvRow(std::int32_t totalDisks, const DisplayedResult& shown)
{
    // Like the dialog: totals only without a message, the two lines in both cases.
    const std::string none;
    const bool totalsShown = !shown.status;
    std::string row = std::to_string(totalDisks);
    for (const std::string* total : {&shown.raw, &shown.base2, &shown.rightSized, &shown.usable})
        row += "," + CsvField(totalsShown ? *total : none);
    row += "," + CsvField(shown.limitsLine);
    row += "," + CsvField(shown.layoutLine);
    row += "," + CsvField(shown.status.value_or(none));
    return row + '\n';
}

} // namespace orvenly::cli
