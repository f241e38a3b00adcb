// What a cursor may ask of the record source that owns it.
#pragma once

#include <cstdint>

#include "foundation/text/wide_string.h"
#include "framework/ports/change_kind.h"
#include "framework/ports/layout_owner.h"
#include "ov/record_options.h"
#include "ov/text_view.h"

namespace ov {

class CDataItem;
class CErrorContext;
class CItemDescription;
class CRecord;
class CRecordFilter;
class CRecordLayout;
class CTableDescription;
class CTypedValue;
class ICursor;
class IItemDescription;
class IStatement;
class ITableOwner;
class PinnedRow;
struct CursorRow;
enum class Delivery;

// The owner calls its cursors, and a cursor calls back only through this. The record source is the one
// implementation and outlives its cursors; every operation runs under the module lock that the cursor's own
// caller holds. What it lends lives until the source is closed or described again, unless told otherwise;
// what it makes is the caller's. Failures are reported into `errors`, or where told into the source's own
// context.
class ICursorOwner : public ILayoutOwner {
public:
    // Its names: the host's data file and table, and the table quoted for SQL. Empty before it is described.
    virtual TextView pszGetFileName() const = 0;
    virtual TextView pszGetTableName() const = 0;
    virtual TextView pszGetSqlTableName() const = 0;
    // Lent. Null for a query that has not run yet, and the layout also before the source is opened.
    virtual CTableDescription* pGetTableDescription() const = 0;
    virtual CRecordLayout* pGetRecordLayout() const = 0;
    // Lent; null when there is no such key, or the table has no identifying one.
    virtual CItemDescription* pFindKey(TextView name) const = 0;
    virtual CItemDescription* pGetIdentifyingKey() const = 0;
    // An empty statement on the source's connection, for the caller to keep. Never null.
    virtual Ref<IStatement> pCreateStatement() const = 0;

    // The table owner that lets the cursors share one execution of a query: lent, null when there is none.
    virtual ITableOwner* pGetTableOwner() const = 0;
    // The cursor gives up its rows: the source's table owner goes if that cursor is its owner, and stays
    // otherwise.
    virtual void DropOwnerForCursor(const ICursor& cursor) = 0;

    // A layout of the source's items that no record of the host uses, for the caller to keep; null on
    // failure.
    virtual Ref<CRecordLayout> pCreateScratchLayout(CErrorContext* errors) = 0;
    // After a SELECT has run on the cursor, which has a result: a source that the database has not described
    // yet takes the result's columns for its description, and one that it has is left alone. False, reported
    // into the source's context, when they cannot be described.
    virtual bool bDescribeFromCursor(ICursor& cursor) = 0;
    // For a write on a query, with an item of its layout: the table of the item's column, quoted, or empty
    // when the query reads more than one table or the item's own is not known (reported when it cannot be
    // quoted).
    virtual CWideString QuoteWriteTable(const IItemDescription& item, CErrorContext* errors) const = 0;

    // The current record. The cursor has just filled the layout's current record by this delivery; the source
    // keeps it as asked (for Values and Position, while a record is saved, it asks that cursor for the stored
    // form until the next delivery). False, reported into the source's context, when it cannot.
    virtual bool bTakeDeliveredRecord(ICursor& cursor, Delivery delivery) = 0;
    // A copy of the record, of the source's layout, in the source's row cache: the row stays, and follows the
    // source's own writes of that record, for as long as the PinnedRow or a copy of it is held. An empty pin
    // when the cache cannot take it.
    virtual PinnedRow PinRecord(const CRecord& record) = 0;
    // The current record as it was read or written, without the host's edits, pinned while the caller holds
    // it; empty when there is none.
    virtual CursorRow GetStoredRow() = 0;

    // The filter that the host set last, lent until it is set again; null for none. Setting it (a filter of
    // the source's layout, or null) holds it, and does not reach the cursors.
    virtual CRecordFilter* pGetCurrentFilter() const = 0;
    virtual void SetCurrentFilter(CRecordFilter* filter) = 0;

    // Closes the cursor and attaches to it the SELECT of every row in its key range and under the filter, in
    // the query's own order where that limits the rows. It does not run it; false, reported, when it cannot
    // be written.
    virtual bool bPrepareCountingSelect(ICursor& cursor, CErrorContext* errors) = 0;
    // Finds the record that the cursor stands on again, whatever has become of its result: in the rows in
    // memory or through a SELECT of its own. The cursor stays on that record; false, reported, when it is not
    // found or the search fails.
    virtual bool bRepositionOnRecord(ICursor& cursor, CErrorContext* errors) = 0;

    // Writes. Gives the layout's automatic identifier, if it has one, the number after the table's largest (1
    // in an empty table), read by a SELECT of its own; false, reported into the source's own context, when
    // that cannot be read or the item cannot hold it.
    virtual bool bAssignNextAutoId() = 0;
    // The largest number that the column of the item, an automatic identifier of the source's layout, holds,
    // as the item's type (NULL in a table of NULLs). It runs a SELECT of its own; false, reported, when that
    // fails or finds no row.
    virtual bool bReadLargestAutoId(const CDataItem& item, CTypedValue& value, CErrorContext* errors) = 0;
    // After a refused write of the current record: the unique key of the layout whose value the table already
    // holds, lent; null for none. It counts through a cursor of its own, and reports nothing.
    virtual CDataItem* pFindDuplicateUniqueKey(ChangeKind write, WriteOptions options) = 0;

protected:
    ~ICursorOwner() = default;
};

}  // namespace ov
