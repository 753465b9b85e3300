#pragma once
// Intermediate results of the capacity chain carry a 64-bit significand, rounded to nearest with
// ties to even. x86 `long double` is exactly that. Where it is not (MSVC, ARM64, Apple silicon),
// or when ORVENLY_PORTABLE_EXTENDED is set, a software binary float of the same format is used,
// so every platform shows the same digits.

#include <cfloat>
#include <limits>

#if !defined(ORVENLY_PORTABLE_EXTENDED) && LDBL_MANT_DIG != 64
#define ORVENLY_PORTABLE_EXTENDED 1
#endif

#if defined(__has_include)
#if __has_include(<boost/multiprecision/cpp_bin_float.hpp>)
#include <boost/multiprecision/cpp_bin_float.hpp>
#define ORVENLY_HAVE_SOFT_EXTENDED 1
#endif
#endif

namespace orvenly {

#if defined(ORVENLY_HAVE_SOFT_EXTENDED)
// 64 significand bits and the exponent range of the x87 format, so that nothing overflows or
// underflows earlier or later than there.
using SoftExtended = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<64, boost::multiprecision::digit_base_2, void, int, -16382,
                                         16383>,
    boost::multiprecision::et_off>;
#endif

#if defined(ORVENLY_PORTABLE_EXTENDED) && ORVENLY_PORTABLE_EXTENDED
#if !defined(ORVENLY_HAVE_SOFT_EXTENDED)
#error "this platform's long double has no 64-bit significand: install Boost.Multiprecision"
#endif
using Extended = SoftExtended;
#else
using Extended = long double;
#endif

static_assert(std::numeric_limits<Extended>::digits == 64,
              "the capacity arithmetic needs a 64-bit significand");
static_assert(std::numeric_limits<Extended>::round_style == std::round_to_nearest,
              "the capacity arithmetic needs round-to-nearest");

// The value of that format nearest to one hundredth.
template <class Ext>
Ext OneHundredthIn();

template <>
inline long double OneHundredthIn<long double>()
{
    return 0.01L;
}

#if defined(ORVENLY_HAVE_SOFT_EXTENDED)
template <>
inline SoftExtended OneHundredthIn<SoftExtended>()
{
    // Boost rounds a decimal string correctly to the 64-bit significand.
    static const SoftExtended kValue("0.01");
    return kValue;
}
#endif

} // namespace orvenly
