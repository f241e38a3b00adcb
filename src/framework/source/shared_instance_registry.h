// What one context of the host has open.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "foundation/ref_object.h"
#include "foundation/text/wide_string.h"
#include "ov/ref.h"

namespace ov {

class CErrorContext;
class CRecordSource;
class CTableDescription;
class IConnection;

// The record sources of one context, by file identity. They share the registry's error context and take their
// name in messages from it. The caller holds the module lock.
class CSharedInstanceRegistry : public CRefObject {
public:
    explicit CSharedInstanceRegistry(uint32_t contextId);
    ~CSharedInstanceRegistry() override;

    uint32_t nGetContextId() const { return m_contextId; }
    CErrorContext& ErrorContext() const { return *m_errors; }
    bool bIsEmpty() const { return m_sources.empty(); }
    const CWideString& WorkingName() const { return m_workingName; }
    void SetWorkingName(TextView name) { m_workingName = name; }

    Ref<CRecordSource> pFind(uint32_t fileId);
    // Makes and registers the source of a file that has none.
    Ref<CRecordSource> pCreate(uint32_t fileId, IConnection& connection, CTableDescription* table);
    void Unregister(uint32_t fileId);
    // Closes the sources that are open, and unregisters all.
    void CloseAllOpen();

    // Gives the value to every source of that file name.
    void AttachByFileName(TextView fileName, uintptr_t value);
    // Has every source on the connection let go of its results, which the end of a transaction invalidates.
    void CloseResultsOn(const IConnection& connection);
    // Has them also drop the rows that they keep in memory.
    void ForgetRowsOn(const IConnection& connection);

private:
    const uint32_t m_contextId;
    const Ref<CErrorContext> m_errors;
    CWideString m_workingName;
    std::unordered_map<uint32_t, Ref<CRecordSource>> m_sources;
    // The host reads one file many times in a row. Cleared whenever a source leaves.
    CRecordSource* m_lastSource = nullptr;
    uint32_t m_lastFileId = 0;
};

}  // namespace ov
