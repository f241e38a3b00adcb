// The query that a record source may run in place of a table.
#pragma once

#include "framework/description/table_description.h"
#include "framework/ports/statement.h"
#include "framework/source/source_part.h"
#include "framework/source/source_requests.h"

namespace ov {

class IItemDescription;
class IKeyRequest;
class ISqlModule;

// Part of its source.
class CSourceQuery : public CSourcePart {
public:
    using CSourcePart::CSourcePart;

    bool bExecute(bool& hasRows, TextView name, ISqlModule* query, OpenOptions options, IKeyRequest* key);
    // `cursor` stays null when the statement gives no rows.
    bool bOpenInternal(Ref<ICursor>& cursor, TextView sql);
    // A parsed query with a row limit of its own.
    bool bIsExternalQuery() const;
    bool bIsMultiTableQuery() const;
    // The quoted name of the table that the item comes from; empty when it has none.
    CWideString QuoteTableQualifier(const IItemDescription& item, CErrorContext* errors) const;
    void ResolveItemQualifiers(const CTableDescription& table, CErrorContext* errors);

    // The description handed to the host: a query's is a copy in which every item is a key.
    CTableDescription* pGetHostDescription(CErrorContext* errors);
    void ForgetHostDescription() { m_hostTable.Reset(); }

private:
    Ref<CTableDescription> m_hostTable;
    bool bSetUpQuery(TextView name, ISqlModule* query, OpenOptions options);
    bool bCheckCodePage(TextView sql) const;
    bool bOpenParsedSelect(const IKeyRequest* key);
    bool bRunQueryStatement(bool& hasRows, IStatement& statement);
    bool bDescribeResult(bool& hasRows, ICursor& cursor);
    void AdoptCursor(ICursor& cursor);
};

}  // namespace ov
