// Where a text that is longer than its room is cut. It is cut to the room, but never inside a character:
// half a character is no text, and a database stores it as a replacement character. A cut that would part
// one steps back to where that character starts. Each looks only at the end of what the cut keeps, and only
// when there is a cut; a text that fits is left as it is, whatever it holds.
#pragma once

#include <cstring>

#include "foundation/text/code_pages.h"

namespace ov {

constexpr bool bIsHighSurrogate(char16_t unit) {
    return (unit & 0xFC00) == 0xD800;
}

constexpr bool bIsUtf8Continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The units of a wide text that a room of that many units keeps.
inline size_t nUnitsThatFit(TextView text, size_t room) {
    if (text.size() <= room)
        return text.size();
    return room > 0 && bIsHighSurrogate(text[room - 1]) ? room - 1 : room;
}

// The same for a wide text in bytes, which need not be aligned, and a room of an even number of bytes.
inline size_t nWideBytesThatFit(ByteView bytes, size_t room) {
    if (bytes.size() <= room)
        return bytes.size();
    char16_t last = 0;
    if (room >= sizeof last)
        std::memcpy(&last, bytes.data() + room - sizeof last, sizeof last);
    return bIsHighSurrogate(last) ? room - sizeof last : room;
}

// The bytes of a UTF-8 text that a cut kept, less the start of a character that the cut parted. A character
// has at most three bytes after its first; a text that is not UTF-8 stays as it was cut.
inline size_t nWholeUtf8Length(ByteView kept) {
    constexpr size_t kMostFollowing = 3;
    size_t start = kept.size();
    while (start > 0 && kept.size() - start < kMostFollowing && bIsUtf8Continuation(kept[start - 1]))
        --start;
    if (start == 0)
        return kept.size();
    const auto first = static_cast<unsigned char>(kept[start - 1]);
    const size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    return kept.size() - (start - 1) < length ? start - 1 : kept.size();
}

// The bytes of an 8-bit text in that code page that a room of that many bytes keeps. Only UTF-8 can be told
// here where a character starts; other code pages are cut at the room.
inline size_t nNarrowBytesThatFit(ByteView bytes, size_t room, CodePage codePage) {
    if (bytes.size() <= room)
        return bytes.size();
    if (!bIsUtf8Continuation(bytes[room]) || codePage != kCodePageUtf8)
        return room;
    return nWholeUtf8Length(bytes.substr(0, room));
}

}  // namespace ov
