#include "res/picture.h"

#include <wx/bitmap.h>

#include <cstdio>
#include <iterator>

#include "res/picture.xpm"
#include "res/picture@2x.xpm"

namespace orvenly {

namespace {

struct Artwork {
    double scale;
    const char* const* xpm;
};

// Each drawn for its own scale by res/draw_picture.py, smallest first.
const Artwork kArtworks[] = {{1.0, pictureXpm}, {2.0, picture2xXpm}};

// Decodes a picture only once a control asks for it, so that a screen at scale 1 never spends
// start-up time or memory on the 2x one.
class PictureBundle : public wxBitmapBundleImpl
{
public:
    PictureBundle()
    {
        // The XPM's values line begins with its width and height.
        std::sscanf(kArtworks[0].xpm[0], "%d %d", &defaultSize.x, &defaultSize.y);
    }

    wxSize GetDefaultSize() const override { return defaultSize; }

    wxSize GetPreferredBitmapSizeAtScale(double scale) const override
    {
        return DoGetPreferredSize(scale);
    }

    wxBitmap GetBitmap(const wxSize& size) override
    {
        for (std::size_t index = 0; index < std::size(kArtworks); ++index) {
            if (size == defaultSize * kArtworks[index].scale)
                return Decoded(index);
        }
        // A scale without artwork of its own: the picture that enlarges to it by a whole
        // factor, if there is one.
        wxBitmap bitmap = Decoded(GetIndexToUpscale(size));
        wxBitmap::Rescale(bitmap, size);
        return bitmap;
    }

protected:
    double GetNextAvailableScale(std::size_t& index) const override
    {
        return index < std::size(kArtworks) ? kArtworks[index++].scale : 0.0;
    }

private:
    const wxBitmap& Decoded(std::size_t index)
    {
        wxBitmap& bitmap = bitmaps[index];
        if (!bitmap.IsOk()) {
            bitmap = wxBitmap(kArtworks[index].xpm);
            bitmap.SetScaleFactor(kArtworks[index].scale);
        }
        return bitmap;
    }

    wxSize defaultSize;
    wxBitmap bitmaps[std::size(kArtworks)];
};

} // namespace

wxBitmapBundle Picture()
{
    return wxBitmapBundle::FromImpl(new PictureBundle);
}

} // namespace orvenly
