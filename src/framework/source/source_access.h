// What a record source's kind of database does in its own way: the parts call it, the concrete source
// answers.
#pragma once

#include "foundation/text/wide_string.h"
#include "framework/ports/cursor.h"
#include "framework/ports/table_owner.h"
#include "framework/source/source_requests.h"
#include "ov/record_options.h"

namespace ov {

class CDataItem;
class CErrorContext;

// The source implements it for its own parts, which it outlives; each operation assumes the module lock, and
// each that answers false has reported into `errors` (or, without one, into the source's own context).
class ISourceAccess {
public:
    // A table owner for the source's cursors to share rows through, new and held by the caller.
    virtual Ref<ITableOwner> pCreateTableOwner() = 0;
    // A new cursor on the source's connection, held by the caller.
    virtual Ref<ICursor> pCreateCursor() = 0;

    // Creates, replaces or drops the table of the description. The connection is open.
    virtual bool bCreateTable(TableAction action, CErrorContext* errors) = 0;
    // Whether the table is absent from the database; false too when the database will not say.
    virtual bool bIsTableMissing() = 0;
    // The name of a key's index in a CREATE INDEX; empty when the key needs none.
    virtual CWideString BuildIndexName(const CDataItem& key, CErrorContext* errors) = 0;

    // The writes of the current record. The layout is built, and for an update or a delete the saved record
    // is the stored form of the current one.
    virtual bool bInsertRecord(WriteOptions options, RecordAccess access, CErrorContext* errors) = 0;
    virtual bool bUpdateRecord(WriteOptions options, RecordAccess access, CErrorContext* errors) = 0;
    virtual bool bDeleteRecord(RecordAccess access, CErrorContext* errors) = 0;

protected:
    ~ISourceAccess() = default;
};

}  // namespace ov
