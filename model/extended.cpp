#include "extended.h"

namespace orvenly {

Extended OneHundredth()
{
#if defined(ORVENLY_PORTABLE_EXTENDED) && ORVENLY_PORTABLE_EXTENDED
    // Boost rounds a decimal string correctly to the 64-bit significand.
    static const Extended kValue("0.01");
    return kValue;
#else
    return 0.01L;
#endif
}

} // namespace orvenly
