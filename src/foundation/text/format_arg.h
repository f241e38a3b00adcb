#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <type_traits>

#include "ov/text_view.h"

namespace ov {

// One argument of a formatted text. It knows its own type, so a format that expects another kind of
// argument prints it in its natural form instead of reading the wrong memory. Texts are borrowed.
struct FormatArg {
    enum class Kind { Signed, Unsigned, Real, Character, Text, NarrowText, Pointer };

    template <std::integral Integer>
    FormatArg(Integer value)
        : kind(std::is_signed_v<Integer> ? Kind::Signed : Kind::Unsigned),
          isWide(sizeof(Integer) > 4),
          bits(static_cast<uint64_t>(value)) {}

    template <class Enum>
    requires std::is_enum_v<Enum> FormatArg(Enum value)
        : FormatArg(static_cast<std::underlying_type_t<Enum>>(value)) {}

    template <std::convertible_to<TextView> Text>
    FormatArg(const Text& value) : kind(Kind::Text), text(value) {}

    FormatArg(double value) : kind(Kind::Real), real(value) {}
    FormatArg(char16_t value) : kind(Kind::Character), bits(value) {}
    FormatArg(ByteView value) : kind(Kind::NarrowText), narrow(value) {}
    FormatArg(const std::string& value) : FormatArg(ByteView(value)) {}
    FormatArg(const char* value) : FormatArg(ByteView(value ? value : "")) {}
    FormatArg(const void* value) : kind(Kind::Pointer), bits(reinterpret_cast<uintptr_t>(value)) {}

    Kind kind;
    bool isWide = false;  // an integer of 64 bits
    uint64_t bits = 0;
    double real = 0;
    TextView text;
    ByteView narrow;  // read as code page 1252
};

using FormatArgs = std::span<const FormatArg>;

}  // namespace ov
