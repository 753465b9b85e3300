// Names as a user reads them: compared by full Unicode case folding with compatibility forms, and
// lined up in the text table by the columns a terminal gives them, the same on every system.

#include "planning/catalogue.h"
#include "planning/plan_text.h"
#include "planning/unicode_text.h"

#include <gtest/gtest.h>

#include <string>

namespace orvenly::planning {
namespace {

// Pairs a user takes for one name: the second of each is refused as a duplicate of the first,
// and each finds the other's model.
const struct {
    const char* first;
    const char* second;
} kSameNames[] = {
    {"Δίσκος", "ΔΊΣΚΟΣ"},         // Greek with its accent, lower and upper case
    {"ＳＳＤ ｘ", "ｓｓｄ ｘ"},     // fullwidth Latin
    {"ＳＳＤ ｘ", "SSD x"},         // fullwidth and ASCII are one name
    {"Ÿ disk", "ÿ disk"},         // a pair outside Latin-1's upper-case block
    {"Straße", "STRASSE"},        // full folding, not one character for one
    {"Ǆ disk", "ǆ DISK"},         // a title-case digraph
    {"Café", "Cafe\u0301"},       // composed and decomposed accents
    {"Disk\u00a0one", "disk one"},  // a no-break space is a blank like any other
};

std::string CatalogueText(const std::string& name)
{
    return R"({"name": ")" + name + R"(", "class": "SSD", "raw_gb": 100, "base2_gb": 95, "right_sized_gb": 92.9})";
}

TEST(Names, OneNameWrittenEitherWayIsOneModel)
{
    for (const auto& pair : kSameNames) {
        EXPECT_EQ(NameKey(pair.first), NameKey(pair.second)) << pair.first << " / " << pair.second;

        const CatalogueFileContents contents = ParseCatalogueFile(
            "mine.json", "{\"disks\": [" + CatalogueText(pair.first) + ", " + CatalogueText(pair.second) + "]}");
        ASSERT_FALSE(contents.error) << contents.error->Text();
        DiskCatalogue catalogue;
        const std::optional<FileError> error = catalogue.Add("mine.json", contents.entries);
        ASSERT_TRUE(error) << pair.first << " / " << pair.second << " were both taken";
        EXPECT_EQ(error->Text(), "mine.json: disks[1] (\"" + std::string(pair.second) +
                                     "\"): name: the same name as disks[0] (\"" + pair.first +
                                     "\") (names are compared ignoring case and blanks)");

        ASSERT_FALSE(catalogue.Add("mine.json", {contents.entries.front()}));
        const DiskModelEntry* found = catalogue.Find(pair.second);
        ASSERT_NE(found, nullptr) << pair.second;
        EXPECT_EQ(found->name, pair.first);
    }
}

TEST(Names, DifferentNamesStayDifferent)
{
    const struct {
        const char* a;
        const char* b;
    } rows[] = {
        {"Café", "Cafe"},      // an accent is part of the name
        {"disk 1", "disk l"},
        {"ΣΣΔ", "SSD"},        // look-alikes from another script
        {"disk①", "disk 2"},   // compatibility forms keep their value: ① is 1
    };
    for (const auto& row : rows)
        EXPECT_NE(NameKey(row.a), NameKey(row.b)) << row.a << " / " << row.b;
    EXPECT_EQ(NameKey("disk①"), NameKey("DISK 1"));
}

TEST(Names, TextThatIsNotUtf8IsComparedByteForByte)
{
    // Only a command line can bring such a name; it finds nothing, folds its ASCII and keeps its
    // other bytes, and nothing fails.
    const std::string broken = "Disk \xff\xfe";
    EXPECT_EQ(NameKey(broken), "disk\xff\xfe");
    EXPECT_FALSE(FoldedText(broken));
    DiskCatalogue catalogue;
    EXPECT_EQ(catalogue.Find(broken), nullptr);
    EXPECT_NE(catalogue.Find("200gb ssd"), nullptr);
}

TEST(Names, WidthIsCountedInTerminalColumns)
{
    const struct {
        const char* text;
        std::size_t width;
    } rows[] = {
        {"", 0},
        {"600GB SAS", 9},
        {"Größe", 5},                    // two-byte letters are one column
        {"磁盘", 4},                      // CJK: two columns each
        {"ＳＳＤ", 6},                    // fullwidth Latin: two each
        {"Cafe\u0301", 4},               // a combining accent takes none
        {"\xf0\x9f\x92\xbe disk", 7},    // a floppy-disk emoji is wide
        {"\xff", 1},                     // a byte that is not UTF-8 counts as one
    };
    for (const auto& row : rows)
        EXPECT_EQ(DisplayWidth(row.text), row.width) << row.text;

    // Padded to the same width, wide and narrow names end in the same column.
    const std::string wide = PaddedText("磁盘 SSD", 12, false);
    const std::string narrow = PaddedText("Disk SSD", 12, false);
    EXPECT_EQ(DisplayWidth(wide), 12u);
    EXPECT_EQ(DisplayWidth(narrow), 12u);
    EXPECT_EQ(PaddedText("磁盘", 6, true), "  磁盘");
}

} // namespace
} // namespace orvenly::planning
