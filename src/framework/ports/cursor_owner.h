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
// caller holds. What it lends lives until the source is closed or described again, unless told otherwise.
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
    // An empty statement on the source's connection, for the caller to keep.
    virtual Ref<IStatement> pCreateStatement() const = 0;

    // The table owner that lets the cursors share one execution of a query: lent, null when there is none.
    virtual ITableOwner* pGetTableOwner() const = 0;
    // The cursor gives up its rows: an owner that holds them goes.
    virtual void DropOwnerForCursor(const ICursor& cursor) = 0;

    // A layout of the source's items that no record of the host uses, for the caller to keep; null on
    // failure.
    virtual Ref<CRecordLayout> pCreateScratchLayout(CErrorContext* errors) = 0;
    // After a SELECT has run on the cursor: a source that the database has not described yet takes the
    // result's columns for its description. False when they cannot be described.
    virtual bool bDescribeFromCursor(ICursor& cursor) = 0;
    // For a write on a query: the table of the item's column, quoted, or empty when the query reads more than
    // one table or the item's own is not known.
    virtual CWideString QuoteWriteTable(const IItemDescription& item, CErrorContext* errors) const = 0;

    // The current record. The cursor has filled the layout's current record by this delivery; false when the
    // source cannot keep it as asked.
    virtual bool bTakeDeliveredRecord(ICursor& cursor, Delivery delivery) = 0;
    // A copy of the record that the source can find again later; it lives as long as the copy is held.
    virtual PinnedRow PinRecord(const CRecord& record) = 0;
    // The current record as it was read or written, without the host's edits; empty when there is none.
    virtual CursorRow GetStoredRow() = 0;

    // The filter that the host set last, lent; null for none. Setting it does not reach the cursors.
    virtual CRecordFilter* pGetCurrentFilter() const = 0;
    virtual void SetCurrentFilter(CRecordFilter* filter) = 0;

    // Closes the cursor and attaches to it the SELECT of every row in its key range and under the filter, in
    // the query's own order where that limits the rows. It does not run it.
    virtual bool bPrepareCountingSelect(ICursor& cursor, CErrorContext* errors) = 0;
    // Finds the record that the cursor stands on again through a SELECT of its own, whatever has become of
    // its result.
    virtual bool bRepositionOnRecord(ICursor& cursor, CErrorContext* errors) = 0;

    // Writes. Gives the layout's automatic identifier, if it has one, the number after the table's largest;
    // false, reported into the source's own context, when that cannot be read.
    virtual bool bAssignNextAutoId() = 0;
    // The largest number that the item's column holds, as the item's type.
    virtual bool bReadLargestAutoId(const CDataItem& item, CTypedValue& value, CErrorContext* errors) = 0;
    // After a refused write: the unique key that the current record repeats, lent; null for none.
    virtual CDataItem* pFindDuplicateUniqueKey(ChangeKind write, WriteOptions options) = 0;

protected:
    ~ICursorOwner() = default;
};

}  // namespace ov
