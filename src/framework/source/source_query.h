// The query that a record source may run in place of a table.
#pragma once

#include <utility>

#include "framework/description/query_description.h"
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

    // What the source runs: a query of the host, perhaps one passed on unparsed, and how it was opened.
    bool bIsQuery() const { return m_query.isQuery; }
    bool bIsUnparsed() const { return m_query.isQuery && m_query.options.bHas(OpenOption::Unparsed); }
    OpenOptions GetOptions() const { return m_query.options; }
    CQueryDescription* pGetDescription() const { return m_query.description.Get(); }
    // Whether the query's first read is in the order of that key.
    bool bFirstReadsBy(TextView keyName) const {
        return !m_query.keyName.bIsEmpty() && m_query.keyName.bEqualsNoCase(keyName);
    }
    // True once after the query has run: the next keyed read takes the cursor as it stands.
    bool bTakeReadyCursor() { return std::exchange(m_query.keyCursorReady, false); }
    void ForgetReadyCursor() { m_query.keyCursorReady = false; }
    // On closing: the cursor of a prepared query goes, and no read takes the last result as it stands.
    void ForgetRun();
    void ForgetDescription() { m_query.description.Reset(); }

private:
    struct Query {
        bool isQuery = false;
        OpenOptions options;
        Ref<CQueryDescription> description;
        CWideString keyName;          // the item that orders its first read
        bool keyCursorReady = false;  // the query has just run, and the next keyed read takes it as it is
        Ref<ICursor> preparedCursor;
    };

    Query m_query;
    Ref<CTableDescription> m_hostTable;
    bool bSetUpQuery(TextView name, ISqlModule* query, OpenOptions options);
    bool bCheckCodePage(TextView sql) const;
    bool bOpenParsedSelect(const IKeyRequest* key);
    bool bRunQueryStatement(bool& hasRows, IStatement& statement);
    bool bDescribeResult(bool& hasRows, ICursor& cursor);
    void AdoptCursor(ICursor& cursor);
};

}  // namespace ov
