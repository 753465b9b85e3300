#pragma once
// The picture in the dialog's top-left corner, compiled in as XPM data.

namespace orvenly {

const char* const* PictureXpm();

} // namespace orvenly
