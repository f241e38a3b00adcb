// Text in a file stream: formatted writes and lines.

#include <algorithm>
#include <array>
#include <optional>

#include "foundation/files/stream.h"
#include "foundation/text/code_pages.h"

namespace ov {
namespace {

constexpr size_t kLongestFormattedText = 1024;
constexpr size_t kLineChunkLength = 80;
constexpr size_t kReadAheadLength = 0x8000;

// Hands out a stream's characters one by one, reading them in chunks.
template <class Char>
class CCharReader {
public:
    explicit CCharReader(IXStream& stream) : m_stream(stream), m_start(stream.nGetPosition()) {}

    // Nothing at the end of the file, or after a failure.
    std::optional<Char> Next() {
        if (m_next == m_count) {
            uint32_t bytes = 0;
            m_failed = m_failed || !m_stream.bRead(m_chunk.data(), sizeof m_chunk, &bytes);
            m_count = m_failed ? 0 : bytes / sizeof(Char);
            m_next = 0;
        }
        return m_next < m_count ? std::optional(m_chunk[m_next++]) : std::nullopt;
    }

    // Leaves the stream just after the first `used` characters.
    bool bStopAfter(size_t used) {
        return !m_failed && m_stream.bSeek(m_start + static_cast<int64_t>(used * sizeof(Char)));
    }

private:
    IXStream& m_stream;
    int64_t m_start;
    std::array<Char, kLineChunkLength> m_chunk{};
    size_t m_count = 0;
    size_t m_next = 0;
    bool m_failed = false;
};

template <class Char>
bool bReadLine(IXStream& stream, std::span<Char> line, bool& truncated, LineEnd end) {
    truncated = false;
    if (line.empty())
        return false;
    line[0] = 0;
    CCharReader<Char> reader(stream);
    size_t length = 0;
    for (std::optional<Char> current = reader.Next(); current;) {
        const std::optional<Char> next = reader.Next();
        if (current == '\r' && next == '\n')
            return reader.bStopAfter(length + 2);
        if (end == LineEnd::Any && (current == '\r' || current == '\n'))
            return reader.bStopAfter(length + 1);
        truncated = length + 1 == line.size();
        if (truncated)
            break;
        line[length] = *current;
        line[++length] = 0;
        current = next;
    }
    return reader.bStopAfter(length) && (length > 0 || truncated);
}

struct LineBreak {
    size_t position = kNotFound;
    size_t length = 0;
};

LineBreak FindLineBreak(TextView text, size_t from, TextView separator) {
    if (!separator.empty())
        return {text.find(separator, from), separator.size()};
    const size_t position = text.find_first_of(u"\r\n", from);
    return {position,
            position != kNotFound && text.substr(position).starts_with(u"\r\n") ? size_t{2} : size_t{1}};
}

}  // namespace

bool IXStream::bWriteTextW(TextView text) {
    const size_t length = std::min(text.size(), kLongestFormattedText);
    return bWrite(text.data(), static_cast<uint32_t>(length * sizeof(char16_t)));
}

bool IXStream::bWriteTextA(TextView text) {
    const std::string bytes = NarrowFromWide(text.substr(0, kLongestFormattedText), kCodePage1252);
    return bWrite(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

bool IXStream::bReadLineW(std::span<char16_t> line, bool& truncated, LineEnd end) {
    return bReadLine(*this, line, truncated, end);
}

bool IXStream::bReadLineA(std::span<char> line, bool& truncated, LineEnd end) {
    return bReadLine(*this, line, truncated, end);
}

// Drops the lines already given, and reads more behind the rest.
bool IXStream::bRefillLines(bool& atEnd) {
    m_lines.erase(0, std::exchange(m_lineCursor, 0));
    const size_t kept = m_lines.size();
    m_lines.resize(kept + kReadAheadLength);
    uint32_t bytes = 0;
    const bool done = bRead(&m_lines[kept], kReadAheadLength * sizeof(char16_t), &bytes);
    m_lines.resize(kept + bytes / sizeof(char16_t));
    atEnd = m_lines.size() == kept;
    return done;
}

const char16_t* IXStream::pszReadLine(std::span<char16_t> line, CWideString& overflow, TextView separator) {
    if (!line.empty())
        line[0] = 0;
    const auto unread = [&] { return TextView(m_lines).substr(m_lineCursor); };
    const size_t longestBreak = std::max<size_t>(separator.size(), 2);

    // A break found at the very end of what was read may be the first half of a longer one.
    LineBreak found = FindLineBreak(unread(), 0, separator);
    for (bool atEnd = false;
         !atEnd && (found.position == kNotFound || found.position + 1 == unread().size());) {
        const size_t searched = unread().size() - std::min(unread().size(), longestBreak);
        if (!bRefillLines(atEnd))
            return nullptr;
        found = FindLineBreak(unread(), searched, separator);
    }
    if (unread().empty())
        return nullptr;

    const TextView text = unread().substr(0, found.position);
    m_lineCursor += text.size() + (found.position == kNotFound ? 0 : found.length);
    if (text.size() >= line.size()) {
        overflow.SetText(text);
        return overflow.pszGetText();
    }
    line[text.copy(line.data(), text.size())] = 0;
    return line.data();
}

}  // namespace ov
