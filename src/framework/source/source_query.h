// The query that a record source may run in place of a table.
#pragma once

#include <utility>

#include "framework/description/query_description.h"
#include "framework/description/table_description.h"
#include "framework/ports/statement.h"
#include "framework/source/source_part.h"
#include "framework/source/source_requests.h"

namespace ov {

class CRecordLayout;
class IItemDescription;
class IKeyRequest;
class ISqlModule;

// Part of its source: what the source runs in place of a table, and what that answers about the query.
class CSourceQuery : public CSourcePart {
public:
    using CSourcePart::CSourcePart;

    // A parsed query with a row limit of its own.
    bool bIsExternalQuery() const;
    bool bIsMultiTableQuery() const;
    // The quoted name of the table that the item comes from; empty when it has none.
    CWideString QuoteTableQualifier(const IItemDescription& item, CErrorContext* errors) const;
    // Gives each item of the layout the alias of the table that it comes from.
    void ResolveItemQualifiers(const CTableDescription& table, CRecordLayout& layout, CErrorContext* errors);

    // What the source runs: a query of the host, perhaps one passed on unparsed, and how it was opened.
    bool bIsQuery() const { return m_query.isQuery; }
    bool bIsUnparsed() const { return m_query.isQuery && m_query.options.bHas(OpenOption::Unparsed); }
    OpenOptions GetOptions() const { return m_query.options; }
    CQueryDescription* pGetDescription() const { return m_query.description.Get(); }

    // A new query, which forgets the last; then, for a text run as it stands, that it is one, or the query
    // itself.
    void Begin(OpenOptions options) { m_query = Query{.isQuery = true, .options = options}; }
    void MarkUnparsed() { m_query.options.Set(OpenOption::Unparsed); }
    void TakeQuery(ISqlModule& query, bool hasJoin);
    // The item that orders the query's first read.
    void SetFirstReadKey(TextView keyName) { m_query.keyName = keyName; }
    bool bFirstReadsBy(TextView keyName) const {
        return !m_query.keyName.bIsEmpty() && m_query.keyName.bEqualsNoCase(keyName);
    }
    // The query has just run: the next keyed read, and only that one, takes the cursor as it stands.
    void MarkCursorReady() { m_query.keyCursorReady = true; }
    bool bTakeReadyCursor() { return std::exchange(m_query.keyCursorReady, false); }
    void ForgetReadyCursor() { m_query.keyCursorReady = false; }
    // A prepared query's cursor is kept until the source closes.
    void KeepPreparedCursor(Ref<ICursor> cursor) { m_query.preparedCursor = std::move(cursor); }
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
};

}  // namespace ov
