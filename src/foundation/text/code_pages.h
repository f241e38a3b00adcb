// Conversions between UTF-16, UTF-8 and the 8-bit code pages.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "foundation/text/wide_string.h"

namespace ov {

using CodePage = int32_t;
inline constexpr CodePage kCodePage1252 = 1252;
inline constexpr CodePage kCodePageUtf8 = 65001;
inline constexpr CodePage kWideCodePage = -2;     // the text is held as UTF-16
inline constexpr CodePage kDefaultCodePage = -1;  // whichever the receiver uses

// The code page of a Windows character-set id; 0 for an unknown one.
CodePage nCharsetToCodePage(int32_t charset);

// Whole texts. What cannot be converted gives the empty text.
CWideString WideFromNarrow(ByteView bytes, CodePage codePage);
std::string NarrowFromWide(TextView text, CodePage codePage);
CWideString HostTextToWide(ByteView bytes);

// Into a caller's buffer, with no terminator. They answer the units written, or only count when the
// buffer is empty. A text that does not fit fills the buffer and answers 0.
size_t nNarrowToWide(ByteView bytes, CodePage codePage, std::span<char16_t> out);
size_t nWideToNarrow(TextView text, CodePage codePage, std::span<char> out);

// These two count likewise, but cut a text that does not fit and answer what they wrote.
size_t nCp1252ToWide(ByteView bytes, std::span<char16_t> out);
size_t nCopyUtf16Units(TextView text, std::span<char16_t> out);

char nWideCharToByte(char16_t character, CodePage codePage);

// Both answer the bytes written and fill the rest with zeros. A text may be cut between two ASCII
// characters; when anything else does not fit they answer 0. From UTF-8 to UTF-8 is a terminated copy.
size_t nUtf8ToCodePage(CodePage codePage, ByteView utf8, std::span<char> out);
size_t nCodePageToUtf8(CodePage codePage, ByteView bytes, std::span<char> out);

// Whether the text survives the code page unchanged.
bool bTextFitsCodePage(TextView text, CodePage codePage);

}  // namespace ov
