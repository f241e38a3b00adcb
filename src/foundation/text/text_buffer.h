#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "ov/text_view.h"

namespace ov {

// What the wide builder and the byte buffer share: a terminated text that grows in fixed steps.
// An argument may be part of the buffer's own text.
template <class Char, class ViewType>
class CTextBuffer {
public:
    static constexpr size_t kDefaultStep = 1024;

    explicit CTextBuffer(size_t step = kDefaultStep) : m_step(step) {}

    operator ViewType() const { return View(); }
    ViewType View() const { return {pszGetText(), nLength()}; }
    const Char* pszGetText() const { return m_units.empty() ? &kTerminator : m_units.data(); }
    size_t nLength() const { return m_units.empty() ? 0 : m_units.size() - 1; }
    size_t nCapacity() const { return m_units.capacity() == 0 ? 0 : m_units.capacity() - 1; }
    bool bIsEmpty() const { return nLength() == 0; }

    void Append(ViewType text) { Replace(nLength(), 0, text); }
    void Append(Char character) { Append({&character, 1}); }
    // A positive value is padded with zeros to the width, and never cut.
    void AppendInt(int64_t value, int32_t width = -1);
    void Prepend(ViewType text) { Replace(0, 0, text); }
    void Truncate(size_t length) { Delete(length, kNotFound); }
    void Delete(size_t start, size_t count) { Replace(start, count, {}); }
    void Empty() { m_units.clear(); }
    // The part is clamped to the text.
    void Replace(size_t start, size_t count, ViewType replacement);
    void ReplaceAll(ViewType find, ViewType replacement, size_t start = 0);

    size_t nFind(ViewType text, size_t start = 0) const {
        return bIsEmpty() ? kNotFound : View().find(text, start);
    }
    size_t nFindChar(Char character, size_t start = 0) const { return View().find(character, start); }
    size_t nFindQuote(size_t start = 0) const { return nFindChar('\'', start); }

protected:
    // Lengthens the text and gives the place of the new units.
    Char* pExtend(size_t count);

private:
    static constexpr Char kTerminator = 0;

    std::vector<Char> m_units;  // empty, or the text and its terminator
    size_t m_step;
};

extern template class CTextBuffer<char16_t, TextView>;
extern template class CTextBuffer<char, ByteView>;

}  // namespace ov
