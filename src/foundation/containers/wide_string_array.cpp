/*
 * Adds repeated appending, searching, sorting, joining and splitting to an array of strings.
 * SortLines chains three of these: it splits a text at line breaks, sorts the parts without regard
 * to case and joins them again.
 */
#include "foundation/containers/wide_string_array.h"

#include <algorithm>

#include "foundation/text/text_helpers.h"

namespace ov {

void CWideStringArray::AddTextRepeated(TextView text, size_t count) {
    // The text may be a view of a string in this array, which adding elements could move.
    const CWideString copy = text;
    for (; count > 0; --count)
        Add(copy);
}

void CWideStringArray::AddAll(const CWideStringArray& other) {
    // Read once, so that adding an array to itself ends after the original elements.
    const size_t count = other.nGetCount();
    Reserve(nGetCount() + count);
    for (size_t index = 0; index < count; ++index)
        Add(other[index]);
}

size_t CWideStringArray::nFind(TextView text, Case letterCase, size_t start) const {
    for (size_t index = start; index < nGetCount(); ++index) {
        const CWideString& candidate = (*this)[index];
        if (letterCase == Case::Counts ? candidate.bEquals(text) : candidate.bEqualsNoCase(text))
            return index;
    }
    return kNotFound;
}

void CWideStringArray::Sort() {
    std::sort(begin(), end(), [](TextView a, TextView b) { return a < b; });
}

void CWideStringArray::SortDescending() {
    Sort();
    std::reverse(begin(), end());
}

void CWideStringArray::SortNoCase() {
    // Stable, so strings that differ only in the case of A to Z keep their order.
    std::stable_sort(begin(), end(), [](TextView a, TextView b) { return nCompareAsciiNoCase(a, b) < 0; });
}

CWideString CWideStringArray::Join(TextView separator) const {
    CWideString joined;
    for (size_t index = 0; index < nGetCount(); ++index) {
        if (index > 0)
            joined += separator;
        joined += (*this)[index];
    }
    return joined;
}

void CWideStringArray::SplitText(TextView text, TextView separator) {
    const std::vector<TextView> parts = ov::SplitText(text, separator);
    // Filled aside, because the parts are views of `text`, which may itself belong to a string of
    // this array.
    CWideStringArray split;
    split.Reserve(parts.size());
    for (const TextView part : parts)
        split.AddText(part);
    *this = std::move(split);
}

CWideString SortLines(TextView text) {
    CWideStringArray lines;
    lines.SplitText(text, kNewLine);
    lines.SortNoCase();
    return lines.Join(kNewLine);
}

}  // namespace ov
