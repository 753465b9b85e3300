// The twin's command line for one row: each word quoted so that the shell gives it back whole,
// and the options that reproduce the row, no more.

#include "planning/command_line.h"

#include <gtest/gtest.h>

namespace orvenly::planning {
namespace {

TEST(CommandLine, WordsAreQuotedOnlyWhereTheShellWouldChangeThem)
{
    const struct {
        const char* word;
        const char* posix;
        const char* windows;
    } rows[] = {
        {"600GB", "600GB", "600GB"},
        {"--need", "--need", "--need"},
        {"/usr/bin/orvenly-cli", "/usr/bin/orvenly-cli", "/usr/bin/orvenly-cli"},
        {"", "''", "\"\""},
        {"2TB SATA", "'2TB SATA'", "\"2TB SATA\""},
        {"it's", "'it'\\''s'", "\"it's\""},
        {"$HOME`x`", "'$HOME`x`'", "\"$HOME`x`\""},
        {"Jos\xC3\xA9", "'Jos\xC3\xA9'", "\"Jos\xC3\xA9\""},
        {"a&b|c", "'a&b|c'", "\"a&b|c\""},
        // The C runtime's backslashes: literal, but doubled before a quote, the closing one too.
        {"C:\\Orvenly\\disks.json", "'C:\\Orvenly\\disks.json'", "C:\\Orvenly\\disks.json"},
        {"C:\\Program Files\\Orvenly\\", "'C:\\Program Files\\Orvenly\\'",
         "\"C:\\Program Files\\Orvenly\\\\\""},
        {"say \"hi\\\"", "'say \"hi\\\"'", "\"say \\\"hi\\\\\\\"\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.word);
        EXPECT_EQ(QuoteWord(row.word, QuoteStyle::Posix), row.posix);
        EXPECT_EQ(QuoteWord(row.word, QuoteStyle::Windows), row.windows);
    }
    EXPECT_EQ(CommandLine({"orvenly-cli", "--disk", "2TB SATA"}, QuoteStyle::Posix),
              "orvenly-cli --disk '2TB SATA'");
}

TEST(CommandLine, TheTwinIsGivenTheQuestionTheModelAndWhatDiffersFromTheDefaults)
{
    Scenario values;
    values.Set("disk", "all");
    values.Set("total", "14");
    values.Set("spares", "2");
    values.Set("raid", "dp");
    EXPECT_EQ(TwinArguments(values, "72 GB FC"),
              (std::vector<std::string>{"--disk", "72 GB FC", "--total", "14", "--breakdown"}));

    values.Erase("total");
    values.Set("need", "100TB");
    values.Set("spares", "3");
    values.Set("group-size", "best");
    values.Set("unit", "TB");
    values.Set("catalogue", "/home/me/.config/orvenly/disks.json");
    EXPECT_EQ(TwinArguments(values, "18TB SATA"),
              (std::vector<std::string>{"--disk", "18TB SATA", "--need", "100TB", "--spares", "3",
                                        "--group-size", "best", "--unit", "TB", "--catalogue",
                                        "/home/me/.config/orvenly/disks.json"}));
}

} // namespace
} // namespace orvenly::planning
