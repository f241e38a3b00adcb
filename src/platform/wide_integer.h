#pragma once

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace ov {

// An unsigned integer of N 32-bit limbs, for decimals wider than any type of the 32-bit build. It also serves
// as a two's-complement integer where its user says so.
template <size_t N>
struct WideInteger {
    std::array<uint32_t, N> limbs{};  // Least significant first, like the bytes of each.

    constexpr WideInteger() = default;
    constexpr explicit WideInteger(uint64_t value)
        : limbs{static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32)} {}

    // From a shorter two's-complement integer.
    static WideInteger FromSignedBytes(const void* bytes, size_t size) {
        WideInteger value;
        if (size > 0 && static_cast<const int8_t*>(bytes)[size - 1] < 0)
            value.limbs.fill(UINT32_MAX);
        std::copy_n(static_cast<const char*>(bytes), size, reinterpret_cast<char*>(value.limbs.data()));
        return value;
    }

    uint64_t nLow64() const { return uint64_t{limbs[1]} << 32 | limbs[0]; }
    bool bIsZero() const { return *this == WideInteger{}; }
    bool bIsNegative() const { return limbs.back() >> 31 != 0; }

    bool bFitsBits(size_t bits) const {
        for (size_t i = bits / 32; i < N; ++i) {
            if (limbs[i] >> (i == bits / 32 ? bits % 32 : 0) != 0)
                return false;
        }
        return true;
    }

    // False when the result does not fit.
    constexpr bool bMultiplyAdd(uint32_t factor, uint32_t addend = 0) {
        uint64_t carry = addend;
        for (uint32_t& limb : limbs) {
            carry += uint64_t{limb} * factor;
            limb = static_cast<uint32_t>(carry);
            carry >>= 32;
        }
        return carry == 0;
    }

    // Answers the remainder.
    uint32_t nDivide(uint32_t divisor) {
        uint64_t rest = 0;
        for (size_t i = N; i-- > 0;) {
            if (rest == 0 && limbs[i] == 0)
                continue;
            rest = rest << 32 | limbs[i];
            limbs[i] = static_cast<uint32_t>(rest / divisor);
            rest %= divisor;
        }
        return static_cast<uint32_t>(rest);
    }

    // Divides by ten as often as that is exact, up to a limit, and answers how often.
    int nStripZeros(int limit) {
        int count = 0;
        for (WideInteger next = *this; count < limit && next.nDivide(10) == 0; ++count)
            *this = next;
        return count;
    }

    void Add(const WideInteger& other) {
        uint64_t carry = 0;
        for (size_t i = 0; i < N; ++i) {
            carry += uint64_t{limbs[i]} + other.limbs[i];
            limbs[i] = static_cast<uint32_t>(carry);
            carry >>= 32;
        }
    }

    void Negate() {
        for (uint32_t& limb : limbs)
            limb = ~limb;
        Add(WideInteger(1));
    }

    // The shortest exact text of this number divided by 10^scale, such as "0.25".
    std::string ToText(int scale) const {
        WideInteger rest = *this;
        scale -= rest.nStripZeros(scale);
        std::string text;
        for (int position = 0; position <= scale || !rest.bIsZero(); ++position) {
            if (position == scale && scale > 0)
                text += '.';
            text += static_cast<char>('0' + rest.nDivide(10));
        }
        std::reverse(text.begin(), text.end());
        return text;
    }

    bool operator==(const WideInteger&) const = default;
    std::strong_ordering operator<=>(const WideInteger& other) const {
        for (size_t i = N; i-- > 0;) {
            if (limbs[i] != other.limbs[i])
                return limbs[i] <=> other.limbs[i];
        }
        return std::strong_ordering::equal;
    }
};

}  // namespace ov
