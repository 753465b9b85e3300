// Whatever a user pastes into a field (huge, non-ASCII, control characters) gets that field's
// message at once, in whatever locale the C library was switched to.

#include "tests/dialog/DialogFixture.h"
#include "tests/dialog/NativeWidgets.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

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

// The paste is one edit, judged by one recalculation once the toolkit has taken the text, not
// once per piece or per character. How long the toolkit itself takes over that much text is not
// the dialog's doing (a tenth of a second on GTK, a second or more in Wine's edit control and
// under qemu, several on a busy machine), so the wait for the message only guards against one
// that never comes.
TEST_F(PasteTest, MegabyteThroughTheClipboardIsJudgedAtOnce)
{
    constexpr int kToolkitTakesTheText = 60'000;  // milliseconds
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(wxString(1 << 20, '9')));
    wxTheClipboard->Close();

    FocusAtEnd(ids::txtRaidGroupSize);
    const unsigned long before = Recalculations();
    TypeChar('v', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([this] { return LabelOf(ids::lbStatus) == "Invalid Raid Group Size"; },
                        kToolkitTakesTheText));
    // Whatever else the paste sets off arrives in this time too.
    Settle();
    EXPECT_EQ(Recalculations() - before, 1u);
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
