#pragma once
// Intermediate results of the capacity chain carry a 64-bit significand, rounded to nearest with
// ties to even. x86 `long double` is exactly that; where it is not (MSVC, ARM64, Apple silicon),
// or when ORVENLY_PORTABLE_EXTENDED is set, a software binary float with the same format is used,
// so every platform shows the same digits.

#include <cfloat>

#if !defined(ORVENLY_PORTABLE_EXTENDED) && LDBL_MANT_DIG != 64
#define ORVENLY_PORTABLE_EXTENDED 1
#endif

#if defined(ORVENLY_PORTABLE_EXTENDED) && ORVENLY_PORTABLE_EXTENDED
#include <boost/multiprecision/cpp_bin_float.hpp>
#endif

#include <limits>

namespace orvenly {

#if defined(ORVENLY_PORTABLE_EXTENDED) && ORVENLY_PORTABLE_EXTENDED
// The exponent range of the x87 format, so that nothing overflows or underflows earlier or later.
using Extended = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<64, boost::multiprecision::digit_base_2, void, int, -16382,
                                         16383>,
    boost::multiprecision::et_off>;
inline constexpr bool kPortableExtended = true;
#else
using Extended = long double;
inline constexpr bool kPortableExtended = false;
#endif

static_assert(std::numeric_limits<Extended>::digits == 64,
              "the capacity arithmetic needs a 64-bit significand");
static_assert(std::numeric_limits<Extended>::round_style == std::round_to_nearest,
              "the capacity arithmetic needs round-to-nearest");

// The nearest 64-bit-significand value to one hundredth.
Extended OneHundredth();

} // namespace orvenly
