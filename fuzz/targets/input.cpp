/*
 * Takes texts and runs of bytes off the front of an input, and turns a failed property into an
 * exception.
 */
#include "fuzz/targets/input.h"

#include <stdexcept>
#include <utility>

#include "testbed/values/script_value.h"

namespace ov::fuzz {

CWideString Input::Text() {
    constexpr char16_t kWholeUnitFollows = 0xFF;
    CWideString text;
    for (;;) {
        char16_t unit = Take<uint8_t>();
        if (unit == kWholeUnitFollows)
            unit = Take<char16_t>();
        // An exhausted input deals zeros, so this also ends the loop there.
        if (unit == 0)
            return text;
        text += unit;
    }
}

ByteView Input::Bytes() {
    const size_t size = Take<uint8_t>();
    const ByteView bytes = m_rest.substr(0, size);
    // Near the end `bytes` may be shorter than `size`, and remove_prefix must not go past what is
    // left.
    m_rest.remove_prefix(bytes.size());
    return bytes;
}

ByteView Input::Rest() {
    return std::exchange(m_rest, {});
}

void Require(bool holds, const char* property, TextView subject) {
    if (!holds)
        throw std::logic_error(std::string("It is not true that ") + property + ": " +
                               testbed::Narrow(subject));
}

}  // namespace ov::fuzz
