#pragma once

#include <iterator>

#include "foundation/text/wide_string.h"

namespace ov::fuzz {

// Deals the bytes of one input out from the front; past their end come zeros and empty texts. The files in
// fuzz/inputs keep their meaning only while a target takes the same things in the same order.
class Input {
public:
    explicit Input(ByteView bytes) : m_rest(bytes) {}

    template <class T>
    T Take() {
        T value{};
        m_rest.remove_prefix(m_rest.copy(reinterpret_cast<char*>(&value), sizeof value));
        return value;
    }

    // By one byte.
    template <class Choices>
    auto OneOf(const Choices& choices) {
        return choices[Take<uint8_t>() % std::size(choices)];
    }

    // Up to the next zero. A byte is a Latin-1 character, but after 0xFF two bytes are any UTF-16 unit.
    CWideString Text();
    // As many bytes as the first one says.
    ByteView Bytes();
    ByteView Rest();

private:
    ByteView m_rest;
};

// Throws when the property does not hold. `subject` is shown with it.
void Require(bool holds, const char* property, TextView subject = {});

}  // namespace ov::fuzz
