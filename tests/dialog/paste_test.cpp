// Whatever a user pastes into a field (huge, non-ASCII, control characters) gets that field's
// message at once, in whatever locale the C library was switched to.

#include "tests/dialog/DialogFixture.h"
#include "tests/dialog/NativeWidgets.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cwctype>

namespace {

using PasteTest = DialogFixture;

const std::pair<int, const char*> kFieldMessages[] = {
    {ids::txtTotalDisks, "Invalid Total Disks Value"},
    {ids::txtSpareDisksToStartWith, "Invalid Spare Disks Value"},
    {ids::txtDisksToAllocated, "Invalid Disks Allocated for Root Volume Value"},
    {ids::txtVolumeReserve, "Invalid Volume Reserve Value"},
    {ids::txtAggregateReserve, "Invalid Aggregate Reserve Value"},
    {ids::txtRaidGroupSize, "Invalid Raid Group Size"},
    {ids::txtOtherReserve, "Invalid WAFL Reserve Value"},
};

TEST_F(PasteTest, AnyPastedTextGetsTheFieldsMessage)
{
    const std::string texts[] = {
        std::string(native::LongestFieldText(), '7'),  // a megabyte of digits, or the most
                                                       // the platform's field takes at once
        std::string("\0" "14", 3),                 // a NUL (GTK keeps what comes before it)
        "\xF0\x9F\x92\xBE" "14",                   // an emoji
        "\xE2\x80\x8F" "14",                       // a right-to-left mark
        "\xEF\xBC\x91\xEF\xBC\x94",                // full-width digits
        "\xE2\x80\x83" "14",                       // an em space
        "\xC2\xA0" "14",                           // a no-break space
        "1\t4",
    };
    for (const auto& [id, message] : kFieldMessages) {
        const std::string original = TextOf(id);
        for (const std::string& text : texts) {
            SCOPED_TRACE(testing::Message() << id << " with " << text.size() << " bytes");
            Edit(id, text);
            EXPECT_EQ(LabelOf(ids::lbStatus), message);
            EXPECT_FALSE(ResultsShown());
        }
        Edit(id, original);
        EXPECT_TRUE(ResultsShown());
    }
}

TEST_F(PasteTest, MegabyteThroughTheClipboardIsJudgedAtOnce)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(wxString(1 << 20, '9')));
    wxTheClipboard->Close();

    FocusAtEnd(ids::txtRaidGroupSize);
    const auto started = std::chrono::steady_clock::now();
    TypeChar('v', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([this] { return LabelOf(ids::lbStatus) == "Invalid Raid Group Size"; }));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_GT(TextOf(ids::txtRaidGroupSize).size(), 1000u);
}

// The suite also runs in a decimal-comma locale (de_DE.UTF-8, or German_Germany.1252 as the
// Windows C runtime names it) and in a UTF-8 locale whose C library counts U+2003 as white space
// (ORVENLY_TEST_LOCALE, set by the test runner): the dialog must read and write exactly as in
// the "C" locale.
TEST_F(PasteTest, LocaleChangesNeitherParsingNorTheDecimalPoint)
{
    if (const char* wanted = std::getenv("ORVENLY_TEST_LOCALE")) {
        ASSERT_STREQ(std::setlocale(LC_ALL, nullptr), wanted);
        char decimal[16];
        std::snprintf(decimal, sizeof decimal, "%.2f", 1.5);
        const std::string name = wanted;
        if (name.rfind("de_DE", 0) == 0 || name.rfind("German", 0) == 0)
            EXPECT_STREQ(decimal, "1,50") << "the decimal-comma locale is not in effect";
        else
            EXPECT_TRUE(std::iswspace(0x2003)) << "this locale does not count U+2003 as space";
    }
    EXPECT_EQ(TextOf(ids::txtTotalRightSizeCapacity), "929.60 GB");
    Pick(ids::cbOutputUnitFormat, 1);
    EXPECT_EQ(TextOf(ids::txtTotalRightSizeCapacity), "0.91 TB");
    for (const char* blank : {"\xE2\x80\x83", "\xC2\xA0"}) {
        Edit(ids::txtTotalDisks, std::string(blank) + "14");
        EXPECT_EQ(LabelOf(ids::lbStatus), "Invalid Total Disks Value");
    }
    Edit(ids::txtTotalDisks, " 14");
    EXPECT_TRUE(ResultsShown());
}

} // namespace
