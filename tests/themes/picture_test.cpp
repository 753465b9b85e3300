// The picture as the screen shows it, at the scale the process was started with (GDK_SCALE),
// against the artwork drawn for each scale: at 1 exactly the 1x picture, at 2 exactly the 2x one,
// and never the 1x picture enlarged.

#include "tests/dialog/DialogFixture.h"
#include "tests/themes/ScreenCapture.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "res/picture.xpm"
#include "res/picture@2x.xpm"

namespace {

// What the screen shows of the picture control, in device pixels.
class PictureTest : public DialogFixture
{
protected:
    void SetUp() override
    {
        // Away from the dialog, as a pointer over a figure would bring up its tooltip.
        keys.MovePointer(wxPoint(0, 0));
        DialogFixture::SetUp();
        capture = CaptureWhenStill(dialog);
        ASSERT_TRUE(capture->Valid());
        scale = capture->Scale();
        area = capture->ToDevice(Window(ids::staticBitmap)->GetRect());
        // An empty spot right of the header shows the dialog's background.
        background = capture->At(545 * scale, 4 * scale);
    }

    // The colour the screen should show at a device pixel of the control (counted from its
    // corner) if it drew this artwork, made for `artScale`: wx centres a bitmap in logical
    // pixels, truncating, and a transparent pixel shows the background.
    wxColour Expected(const wxImage& art, int artScale, int x, int y) const
    {
        const wxSize offset = (Window(ids::staticBitmap)->GetSize() - art.GetSize() / artScale) / 2;
        const int ax = x * artScale / scale - offset.x * artScale;
        const int ay = y * artScale / scale - offset.y * artScale;
        if (art.IsTransparent(ax, ay))
            return background;
        return wxColour(art.GetRed(ax, ay), art.GetGreen(ax, ay), art.GetBlue(ax, ay));
    }

    // How many of the control's device pixels differ from what that artwork would show, and
    // how many of them it would draw (not background).
    std::pair<int, int> CompareWith(const wxImage& art, int artScale) const
    {
        int differing = 0;
        int drawn = 0;
        for (int y = 0; y < area.height; ++y) {
            for (int x = 0; x < area.width; ++x) {
                const wxColour expected = Expected(art, artScale, x, y);
                differing += capture->At(area.x + x, area.y + y) != expected;
                drawn += expected != background;
            }
        }
        return {differing, drawn};
    }

    std::unique_ptr<ScreenCapture> capture;
    int scale = 1;
    wxRect area;
    wxColour background;
};

TEST_F(PictureTest, ShowsTheArtworkDrawnForTheScreensScale)
{
    if (const char* expected = std::getenv("ORVENLY_EXPECT_SCALE")) {
        ASSERT_EQ(scale, std::atoi(expected)) << "GDK_SCALE did not take effect";
    }
    ASSERT_TRUE(scale == 1 || scale == 2) << scale;
    EXPECT_EQ(area.GetSize(), wxSize(75, 81) * scale);

    const wxImage art = scale == 2 ? wxImage(picture2xXpm) : wxImage(pictureXpm);
    ASSERT_EQ(art.GetSize(), wxSize(232, 167) * scale);
    const auto [differing, drawn] = CompareWith(art, scale);
    std::printf("scale %d: %d of %d pixels differ from the %dx artwork, %d of them drawn\n", scale,
                differing, area.width * area.height, scale, drawn);
    EXPECT_EQ(differing, 0);
    // Most of the control is drawing, so the comparison is not one of backgrounds.
    EXPECT_GT(drawn, area.width * area.height / 2);
}

TEST_F(PictureTest, AtScaleTwoItIsNotTheSmallPictureEnlarged)
{
    if (scale != 2)
        GTEST_SKIP() << "needs GDK_SCALE=2";

    const auto [differing, drawn] = CompareWith(wxImage(pictureXpm), 1);
    // Within the drawing, a 2 x 2 block of device pixels on the control's grid is one pixel of
    // the 1x picture enlarged, so it would be a single colour; the 2x artwork has detail there.
    int blocks = 0;
    int detailed = 0;
    for (int y = 0; y + 1 < area.height; y += 2) {
        for (int x = 0; x + 1 < area.width; x += 2) {
            const wxColour corner = capture->At(area.x + x, area.y + y);
            bool inside = true;
            bool uniform = true;
            for (const wxPoint d : {wxPoint(0, 0), wxPoint(1, 0), wxPoint(0, 1), wxPoint(1, 1)}) {
                const wxColour c = capture->At(area.x + x + d.x, area.y + y + d.y);
                inside = inside && c != background;
                uniform = uniform && c == corner;
            }
            blocks += inside;
            detailed += inside && !uniform;
        }
    }
    std::printf("scale 2: %d of %d drawn pixels differ from the 1x picture doubled; %d of %d "
                "blocks of 2 x 2 inside the drawing are not one colour\n",
                differing, drawn, detailed, blocks);
    EXPECT_GT(differing, drawn / 4);
    EXPECT_GT(detailed, blocks / 4);
}

} // namespace
