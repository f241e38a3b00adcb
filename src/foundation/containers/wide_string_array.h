#pragma once

#include "foundation/containers/dyn_array.h"
#include "foundation/text/wide_string.h"

namespace ov {

class CWideStringArray : public CDynArray<CWideString> {
public:
    enum class Case { Counts, Ignored };

    CWideStringArray() : CDynArray(kStep) {}

    void AddText(TextView text) { Add(text); }
    void AddTextRepeated(TextView text, size_t count);
    void AddAll(const CWideStringArray& other);
    void InsertText(TextView text, size_t index) { InsertAt(text, index); }
    void SetText(TextView text, size_t index) { SetAt(text, index); }

    size_t nFind(TextView text, Case letterCase, size_t start = 0) const;

    // By code unit; SortNoCase ignores the case of A to Z.
    void Sort();
    void SortDescending();
    void SortNoCase();

    CWideString Join(TextView separator) const;
    // Replaces the content by the parts of the text.
    void SplitText(TextView text, TextView separator);

private:
    static constexpr size_t kStep = 20;
};

// The lines of a text with CRLF between them, in the order of SortNoCase.
CWideString SortLines(TextView text);

}  // namespace ov
