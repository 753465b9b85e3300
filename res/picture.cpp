#include "picture.h"

#include "picture.xpm"

namespace orvenly {

const char* const* PictureXpm()
{
    return pictureXpm;
}

} // namespace orvenly
