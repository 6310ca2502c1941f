#pragma once

#include <type_traits>

// Bit-set operators for an `enum class` of flags. An enum opts in with
//     template <> inline constexpr bool kIsFlagEnum<YMyFlag> = true;
// and then reads `YMyFlag::A | YMyFlag::B`, `value & YMyFlag::A`, `~flag`.
// The result of & is the enum again: test it with HasAnyFlag or Any.
template <typename E>
inline constexpr bool kIsFlagEnum = false;

template <typename E>
concept YFlagEnum = std::is_enum_v<E> && kIsFlagEnum<E>;

template <YFlagEnum E>
constexpr E operator|(E a, E b) noexcept
{
    using U = std::underlying_type_t<E>;
    return E(U(U(a) | U(b)));
}
template <YFlagEnum E>
constexpr E operator&(E a, E b) noexcept
{
    using U = std::underlying_type_t<E>;
    return E(U(U(a) & U(b)));
}
template <YFlagEnum E>
constexpr E operator^(E a, E b) noexcept
{
    using U = std::underlying_type_t<E>;
    return E(U(U(a) ^ U(b)));
}
template <YFlagEnum E>
constexpr E operator~(E a) noexcept
{
    using U = std::underlying_type_t<E>;
    return E(U(~U(a)));
}
template <YFlagEnum E>
constexpr E& operator|=(E& a, E b) noexcept
{
    return a = a | b;
}
template <YFlagEnum E>
constexpr E& operator&=(E& a, E b) noexcept
{
    return a = a & b;
}
template <YFlagEnum E>
constexpr E& operator^=(E& a, E b) noexcept
{
    return a = a ^ b;
}

// Whether any bit is set.
template <YFlagEnum E>
constexpr bool Any(E value) noexcept
{
    return std::underlying_type_t<E>(value) != 0;
}
// Whether value has any bit of flags.
template <YFlagEnum E>
constexpr bool HasAnyFlag(E value, E flags) noexcept
{
    return Any(value & flags);
}
// The value with the bits of flags set (on) or cleared.
template <YFlagEnum E>
constexpr E WithFlag(E value, E flags, bool on) noexcept
{
    return on ? value | flags : value & ~flags;
}
