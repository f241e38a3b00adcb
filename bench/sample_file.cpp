/*
 * Pairs each item of the description with one lasting variable, on first use and in item order,
 * and copies values between those variables and the current record's image.
 */
#include "bench/sample_file.h"

namespace ov::bench {

std::vector<SampleFile::Binding>& SampleFile::Bindings() {
    if (m_bindings.empty()) {
        for (int32_t index = 0; index < Description().nGetItemCount(); ++index)
            m_bindings.push_back({ItemAt(Description(), index)});
    }
    return m_bindings;
}

void SampleFile::ReadVariables() {
    const Image image = CurrentImage();
    // The variables outlive the record, so an absent value must be set to null, or the previous
    // record's would remain.
    for (auto& [item, variable] : Bindings()) {
        if (image->bIsPresent(item.Get(), 0))
            image->ReadValue(*variable.Typed(), item.Get(), 0);
        else
            variable.Typed()->SetNull();
    }
}

void SampleFile::WriteVariables() {
    Image image = CurrentImage();
    for (const auto& [item, variable] : Bindings())
        image->WriteValue(item.Get(), *variable.Typed(), 0);
    Check(Interface().bSetCurrentRecord(File(), image.release()));
}

size_t SampleFile::nScan() {
    size_t count = 0;
    // The count rises after Next, once for each record read; an empty table gives 0.
    for (bool found = First("id"); found; found = Next(), ++count)
        ReadVariables();
    return count;
}

}  // namespace ov::bench
