// The CSV every export and copy is written with: cells a spreadsheet would take for a formula
// stay text, numbers stay numbers, and a file says it is UTF-8. Checked by the writer's cells and
// by a real spreadsheet reading a file.

#include "planning/catalogue.h"
#include "planning/files.h"
#include "planning/plan.h"
#include "planning/plan_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace orvenly::planning {
namespace {

namespace fs = std::filesystem;

TEST(Csv, FormulasStayTextAndNumbersStayNumbers)
{
    const struct {
        const char* text;
        const char* cell;
    } rows[] = {
        {"18TB SATA", "18TB SATA"},
        {"", ""},
        {"=1+2", "\"'=1+2\""},
        {"+cmd|' /C calc'!A0", "\"'+cmd|' /C calc'!A0\""},
        {"-2+3", "\"'-2+3\""},
        {"@SUM(A1:A9)", "\"'@SUM(A1:A9)\""},
        {"\t=1", "\"'\t=1\""},
        {"\r=1", "\"'\r=1\""},
        {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
        {"-", "\"'-\""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"x=1", "x=1"},
        // Numbers, negative ones too, are numbers still.
        {"14", "14"},
        {"-3", "-3"},
        {"-12.50", "-12.50"},
        {"1e-05", "1e-05"},
        {"-1.5E+300", "-1.5E+300"},
        {"-.5", "-.5"},
        {"-1e", "\"'-1e\""},
        {"-1.2.3", "\"'-1.2.3\""},
        {"+5", "\"'+5\""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CsvField(row.text), row.cell) << row.text;
}

#ifndef _WIN32

std::string Output(const std::string& command)
{
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, got);
        ::pclose(pipe);
    }
    return out;
}

std::string Unescaped(std::string text)
{
    for (const auto& [entity, c] : {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&quot;", "\""},
                                    std::pair{"&apos;", "'"}, std::pair{"&amp;", "&"}}) {
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), c);
    }
    return text;
}

struct SheetCell {
    bool number = false;
    std::string text;
};

// The cells of a gnumeric workbook's first sheet by row and column, with whether each is a
// number (ValueType 40) rather than text (60) or a formula (no ValueType).
std::map<std::pair<int, int>, SheetCell> SheetCells(const std::string& xml)
{
    std::map<std::pair<int, int>, SheetCell> cells;
    const std::string open = "<gnm:Cell ";
    for (std::size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
        const std::size_t tagEnd = xml.find('>', at);
        const std::size_t close = xml.find("</gnm:Cell>", tagEnd);
        if (tagEnd == std::string::npos || close == std::string::npos)
            break;
        const std::string tag = xml.substr(at, tagEnd - at);
        const auto attribute = [&tag](const std::string& name) {
            const std::size_t from = tag.find(name + "=\"");
            if (from == std::string::npos)
                return std::string();
            const std::size_t start = from + name.size() + 2;
            return tag.substr(start, tag.find('"', start) - start);
        };
        SheetCell cell;
        cell.number = attribute("ValueType") == "40";
        cell.text = attribute("ValueType").empty() ? "(formula) " + xml.substr(tagEnd + 1, close - tagEnd - 1)
                                                   : Unescaped(xml.substr(tagEnd + 1, close - tagEnd - 1));
        cells[{std::stoi(attribute("Row")), std::stoi(attribute("Col"))}] = cell;
    }
    return cells;
}

// The fields of one CSV line as RFC 4180 reads them.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

TEST(Csv, ASpreadsheetReadsNamesAndNumbersAsWrittenAndNoFormula)
{
    if (Output("command -v ssconvert").empty())
        GTEST_SKIP() << "gnumeric's ssconvert is not installed: the CSV is not checked by a spreadsheet";
    const std::vector<std::string> names{"=1+2", "+cmd|' /C calc'!A0", "@SUM(A1)", "-2+3", "Größe 18TB",
                                         "Δίσκος \"7\", SSD"};
    std::vector<CatalogueFileEntry> entries;
    for (const std::string& name : names)
        entries.push_back({name, kDiskClassSata, DiskCapacities{16763.8f, 16704.0f, 18000.0f}, 310.25});
    DiskCatalogue catalogue;
    ASSERT_FALSE(catalogue.Add("mine.json", entries));
    PlanInputs inputs;
    std::vector<PlanRow> planned;
    for (const DiskModelEntry& disk : catalogue.Disks()) {
        if (!disk.builtIn)
            planned.push_back(Plan(inputs, disk));
    }
    std::vector<const PlanRow*> rows;
    for (const PlanRow& row : planned)
        rows.push_back(&row);

    const fs::path folder = fs::temp_directory_path() /
                            ("orvenly-csv-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string csv = (folder / "plan.csv").string();
    const std::string text = PlanCsvFile(rows, inputs);
    ASSERT_FALSE(WriteFileAtomically(csv, text));
    ASSERT_EQ(text.rfind(std::string(kCsvFileStart), 0), 0u);
    const std::string book = (folder / "plan.gnumeric").string();
    Output("ssconvert '" + csv + "' '" + book + "' 2>&1");
    const std::map<std::pair<int, int>, SheetCell> cells = SheetCells(Output("gzip -dc '" + book + "'"));
    fs::remove_all(folder);
    ASSERT_FALSE(cells.empty()) << "ssconvert read nothing";

    // The mark is read as the file's encoding, not as part of the first title.
    EXPECT_EQ(cells.at({0, 0}).text, "Disk");
    const std::string body = text.substr(kCsvFileStart.size());
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < body.size();) {
        const std::size_t end = body.find('\n', at);
        lines.push_back(body.substr(at, end - at));
        at = end + 1;
    }
    ASSERT_EQ(lines.size(), names.size() + 1);
    int numbers = 0;
    for (std::size_t row = 1; row < lines.size(); ++row) {
        const int r = static_cast<int>(row);
        ASSERT_TRUE(HasResult(planned[row - 1])) << names[row - 1];
        EXPECT_FALSE(cells.at({r, 0}).number);
        EXPECT_EQ(cells.at({r, 0}).text, names[row - 1]) << "the name as it is, not a formula's result";
        const std::vector<std::string> fields = Fields(lines[row]);
        for (std::size_t column = 1; column < fields.size(); ++column) {
            const auto found = cells.find({r, static_cast<int>(column)});
            if (fields[column].empty()) {
                EXPECT_EQ(found, cells.end()) << row << "," << column;
                continue;
            }
            ASSERT_NE(found, cells.end()) << row << "," << column << ": " << fields[column];
            char* end = nullptr;
            const double value = std::strtod(fields[column].c_str(), &end);
            if (*end == '\0') {
                ++numbers;
                EXPECT_TRUE(found->second.number) << fields[column];
                EXPECT_EQ(std::strtod(found->second.text.c_str(), nullptr), value) << fields[column];
            } else {
                EXPECT_FALSE(found->second.number) << fields[column];
                EXPECT_EQ(found->second.text, fields[column]);
            }
        }
    }
    EXPECT_GT(numbers, 20 * static_cast<int>(names.size())) << "the counts, capacities and prices are numbers";
}

#endif

} // namespace
} // namespace orvenly::planning
