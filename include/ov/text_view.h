// Borrowed text and borrowed bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ov {

// UTF-16 text that need not be terminated. Unlike its base it takes a null pointer, which hosts and
// providers pass for "no text".
class TextView : public std::u16string_view {
public:
    constexpr TextView() = default;
    constexpr TextView(const char16_t* text) : std::u16string_view(text ? text : u"") {}
    constexpr TextView(const char16_t* text, size_t length) : std::u16string_view(text, length) {}
    constexpr TextView(std::u16string_view text) : std::u16string_view(text) {}
    TextView(const std::u16string& text) : std::u16string_view(text) {}
};

// 8-bit text or raw bytes.
using ByteView = std::string_view;

// What searches answer in place of a position.
inline constexpr size_t kNotFound = static_cast<size_t>(-1);

}  // namespace ov
