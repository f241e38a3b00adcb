#pragma once

#include "foundation/text/sql_text.h"
#include "sql/connection/sql_scanner.h"

namespace ov {

// Whether two pieces of SQL would be read as something else when written with nothing between them: two
// minus signs start a comment, two words make one, and so do two strings.
inline bool bWouldFuse(TextView before, TextView after) {
    if (before.empty() || after.empty())
        return false;
    const char16_t last = before.back();
    const char16_t first = after.front();
    return (last == first && (last == u'-' || last == u'\'')) ||
           (bIsWordCharacter(last) && bIsWordCharacter(first));
}

// Appends a piece, with a blank before it where it would fuse with the text. Both have one code page.
inline void AppendApart(CSqlText& text, const CSqlText& piece) {
    if (bWouldFuse(text.Wide(), piece.Wide()))
        text << u' ';
    if (text.bIsWide())
        text << piece.Wide();
    else
        text.AppendBytes(piece.Narrow(), piece.nStorageCodePage());
}

inline void AppendApart(CSqlText& text, TextView piece) {
    if (bWouldFuse(text.Wide(), piece))
        text << u' ';
    text << piece;
}

}  // namespace ov
