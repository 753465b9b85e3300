#pragma once
// Disk counts are 32-bit signed integers that wrap: every sum, difference and product is taken
// modulo 2^32. All of it is done in unsigned arithmetic, where wrapping is defined, and narrowed
// back without relying on implementation-defined conversions.

#include <cstdint>

namespace orvenly {

constexpr std::int32_t ToInt32(std::uint32_t bits) noexcept
{
    constexpr std::uint32_t kSignBit = 0x80000000u;
    if (bits < kSignBit)
        return static_cast<std::int32_t>(bits);
    return static_cast<std::int32_t>(bits - kSignBit) - 0x7fffffff - 1;
}

// Reduces any 64-bit value modulo 2^32 (the unsigned conversion is defined modulo 2^64).
constexpr std::int32_t WrapToInt32(std::int64_t value) noexcept
{
    return ToInt32(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) noexcept
{
    return ToInt32(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) noexcept
{
    return ToInt32(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

constexpr std::int32_t WrapMul(std::int32_t a, std::int32_t b) noexcept
{
    return ToInt32(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

} // namespace orvenly
