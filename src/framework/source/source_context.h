// What a record source is of and reports into: its table description, its connection and its error
// context. Every part of the source is given it, and reports through it in the source's name.
#pragma once

#include <cstdint>

#include "foundation/errors/site.h"
#include "framework/description/table_description.h"
#include "framework/ports/connection.h"
#include "framework/ports/statement.h"
#include "framework/services/connection_lease.h"
#include "framework/services/error_context.h"

namespace ov {

// Made first and destroyed last of all that the source holds; neither copied nor moved. The caller holds the
// module lock.
class CSourceContext {
public:
    using Site = SiteIn<SourceFile::RecordSource>;
    enum class Refusal { Final, Recoverable };

    // A source that will run a query starts without a description.
    CSourceContext(CTableDescription* table, IConnection& connection, CErrorContext* errors);
    CSourceContext(const CSourceContext&) = delete;
    CSourceContext& operator=(const CSourceContext&) = delete;
    ~CSourceContext();

    // All lent, for as long as the source lives; the description until it is replaced or forgotten.
    CErrorContext* pGetErrorContext() const { return m_errors.Get(); }
    IConnection& Connection() const { return *m_connection; }
    // The table as the host describes it, or as a query's result is; null until a query has run.
    CTableDescription* pGetTableDescription() const { return m_table.Get(); }
    void SetTableDescription(Ref<CTableDescription> table) { m_table = std::move(table); }
    void ForgetTableDescription() { m_table.Reset(); }

    // Null, or empty, without a description or without such an item.
    CItemDescription* pFindKey(TextView name) const;
    CItemDescription* pGetIdentifyingKey() const;
    TextView pszGetIdentifyingKeyName() const;
    TextView pszGetTableName() const;
    TextView pszGetFileName() const;

    // A new statement on the connection, held by the caller.
    Ref<IStatement> pCreateStatement() const;
    // The kind of the error held, or else what the connection makes of the provider's code.
    ErrorKind eGetErrorCode() const;

    // Reports into the source's own context, naming the file and, if there is one, the item; answers false.
    template <class... Args>
    bool bFail(ErrorId id, Site site, TextView itemName = {}, const Args&... args) const {
        return bReport({m_errors.Get(), m_connection.Get()}, id, site, OnItem{pszGetFileName(), itemName},
                       args...);
    }
    // A record function that a database has no counterpart for: reports so from `site`. After some, the
    // host's program may go on.
    bool bUnsupported(Site site, Refusal refusal = Refusal::Final) const;
    // Reports when there is a record number: no database knows one.
    bool bCheckNoRecordNumber(int64_t recordNumber) const;
    // Marks the error held as one after which the host's program may go on; answers false.
    bool bFailRecoverably() const;

private:
    const Ref<CErrorContext> m_errors;
    ConnectionLease m_connection;
    Ref<CTableDescription> m_table;
};

}  // namespace ov
