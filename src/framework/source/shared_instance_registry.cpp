/*
 * Keeps one record source per file identifier for a host context and hands out counted references
 * to it. Each source made here borrows the address of the registry's working name, and Unregister
 * takes that address back before the registry lets go. Operations for a whole connection or file
 * name walk all entries.
 */
#include "framework/source/shared_instance_registry.h"

#include "foundation/host/host_services.h"
#include "framework/ports/connection.h"
#include "framework/source/record_source.h"

namespace ov {

CSharedInstanceRegistry::CSharedInstanceRegistry(uint32_t contextId)
    : m_contextId(contextId), m_errors(MakeRef<CErrorContext>()) {}

CSharedInstanceRegistry::~CSharedInstanceRegistry() {
    // A source that someone else still holds would otherwise keep a pointer to the destroyed
    // working name.
    while (!bIsEmpty())
        Unregister(m_sources.begin()->first);
}

Ref<CRecordSource> CSharedInstanceRegistry::pFind(uint32_t fileId) {
    // Three finds of file 7 in a row search the map once at most. A miss leaves the remembered
    // source as it was.
    if (!m_lastSource || m_lastFileId != fileId) {
        const auto found = m_sources.find(fileId);
        if (found == m_sources.end())
            return nullptr;
        m_lastSource = found->second.Get();
        m_lastFileId = fileId;
    }
    return Ref<CRecordSource>(m_lastSource);
}

Ref<CRecordSource> CSharedInstanceRegistry::pCreate(uint32_t fileId, IConnection& connection,
                                                    CTableDescription* table) {
    Ref<CRecordSource> source = connection.pNewRecordSource(table, m_errors.Get());
    m_sources.emplace(fileId, source);
    source->Table().SetNameSource(&m_workingName);
    return source;
}

void CSharedInstanceRegistry::Unregister(uint32_t fileId) {
    // This pointer holds no reference, so it is cleared whichever file leaves. An unknown
    // identifier changes nothing else.
    m_lastSource = nullptr;
    if (const auto entry = m_sources.extract(fileId))
        entry.mapped()->Table().SetNameSource(nullptr);
}

void CSharedInstanceRegistry::CloseAllOpen() {
    while (!bIsEmpty()) {
        // The pair is a copy, whose reference keeps the source alive for Close after Unregister.
        const auto [fileId, source] = *m_sources.begin();
        Unregister(fileId);
        if (source->bIsOpen())
            source->Close();
    }
}

void CSharedInstanceRegistry::AttachByFileName(TextView fileName, uintptr_t value) {
    // Several identifiers may share one file name, so the loop goes on after a match.
    for (const auto& [fileId, source] : m_sources) {
        if (bEqualNoCase(source->pszGetFileName(), fileName))
            source->Table().SetContextValue(value);
    }
}

void CSharedInstanceRegistry::CloseResultsOn(const IConnection& connection) {
    for (const auto& [fileId, source] : m_sources) {
        if (&source->Connection() == &connection)
            source->Cursors().ReleaseAllCursorResults();
    }
}

void CSharedInstanceRegistry::ForgetRowsOn(const IConnection& connection) {
    for (const auto& [fileId, source] : m_sources) {
        if (&source->Connection() == &connection)
            source->Cursors().ForgetRowsInMemory();
    }
}

}  // namespace ov
