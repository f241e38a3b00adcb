// A set of the bits that one enumeration names.
#pragma once

#include <initializer_list>
#include <type_traits>

namespace ov {

// Written `Flags<Option>{Option::A, Option::B}`. Tables called by position take the plain integer.
template <class Enum>
class Flags {
public:
    using Bits = std::underlying_type_t<Enum>;

    constexpr Flags() = default;
    // Implicit, so a lone enumerator can stand wherever a set is expected, as in
    // `bHas(KeyFlag::Unique)`.
    constexpr Flags(Enum flag) : m_bits(static_cast<Bits>(flag)) {}
    constexpr Flags(std::initializer_list<Enum> flags) {
        for (const Enum flag : flags)
            Set(flag);
    }
    // The cast checks nothing, so bits that no enumerator names are kept.
    static constexpr Flags FromBits(Bits bits) { return static_cast<Enum>(bits); }

    constexpr Bits nBits() const { return m_bits; }
    constexpr bool bIsEmpty() const { return m_bits == 0; }
    // True for an empty `all`; bHasAny is false for an empty `some`. With 0xC000 held and 0xA000
    // asked, the common part is 0x8000: bHas fails, bHasAny succeeds.
    constexpr bool bHas(Flags all) const { return (m_bits & all.m_bits) == all.m_bits; }
    constexpr bool bHasAny(Flags some) const { return (m_bits & some.m_bits) != 0; }
    // With 16-bit Bits, `~` works on a promoted int; the mask with m_bits drops its extra high
    // bits before the cast narrows.
    constexpr Flags Without(Flags other) const { return FromBits(static_cast<Bits>(m_bits & ~other.m_bits)); }

    constexpr void Set(Flags flags, bool on = true) { *this = on ? *this | flags : Without(flags); }
    constexpr void Clear(Flags flags) { Set(flags, false); }
    constexpr Flags& operator|=(Flags other) { return *this = *this | other; }

    friend constexpr Flags operator|(Flags a, Flags b) { return FromBits(a.m_bits | b.m_bits); }
    friend constexpr Flags operator&(Flags a, Flags b) { return FromBits(a.m_bits & b.m_bits); }
    friend constexpr bool operator==(Flags, Flags) = default;

private:
    Bits m_bits = 0;
};

}  // namespace ov
