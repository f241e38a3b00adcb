// Running a query in place of a table: one that the sibling SQL module has parsed, or a text run as it
// stands.
#pragma once

#include "framework/ports/statement.h"
#include "framework/source/record_keepers.h"
#include "framework/source/source_part.h"
#include "framework/source/source_requests.h"
#include "ov/record_options.h"

namespace ov {

class CKeyedReader;
class CSourceCursors;
class CSourceQuery;
class CSourceStructure;
class CSourceTable;
class IKeyRequest;
class ISqlModule;

// Part of its source, and the last made: it sets up the query part, describes the result, and opens it.
class CQueryRunner : public CSourcePart {
public:
    CQueryRunner(CSourceContext& context, IRecordKeepers& keepers, CSourceQuery& queries,
                 CSourceStructure& structure, CSourceTable& table, CSourceCursors& cursors,
                 CKeyedReader& reader);

    bool bExecute(bool& hasRows, TextView name, ISqlModule* query, OpenOptions options, IKeyRequest* key);
    // `cursor` stays null when the statement gives no rows.
    bool bOpenInternal(Ref<ICursor>& cursor, TextView sql);

private:
    bool bSetUpQuery(TextView name, ISqlModule* query, OpenOptions options);
    bool bCheckCodePage(TextView sql) const;
    bool bOpenParsedSelect(const IKeyRequest* key);
    bool bRunQueryStatement(bool& hasRows, IStatement& statement);
    bool bDescribeResult(bool& hasRows, ICursor& cursor);
    void AdoptCursor(ICursor& cursor);

    IRecordKeepers& m_keepers;
    CSourceQuery& m_queries;
    CSourceStructure& m_structure;
    CSourceTable& m_table;
    CSourceCursors& m_cursors;
    CKeyedReader& m_reader;
};

}  // namespace ov
