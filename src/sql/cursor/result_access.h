// What an access method does under a SQL cursor: runs its statement, moves on the result, reads the row and
// writes there. The cursor's parts call it; it keeps the result, and reaches the cursor's state through the
// cursor.
#pragma once

#include <cstdint>

#include "ov/record_options.h"
#include "ov/text_view.h"

namespace ov {

class CConnectionBase;
class CDataItem;
class CErrorContext;
class CItemValueBuffer;
class CRecordLayout;
class CSavedPosition;
class CTypedValue;

class IResultAccess {
public:
    IResultAccess(const IResultAccess&) = delete;
    IResultAccess& operator=(const IResultAccess&) = delete;

    // The connection that the cursor and its result run on. It is asked only once both are made.
    virtual CConnectionBase& Connection() const = 0;
    // Runs the cursor's attached statement.
    virtual bool bExecute(ReadOptions options, CErrorContext* errors) = 0;
    virtual bool bHasResult() const = 0;
    virtual void CloseResult() = 0;
    // Moves in the order of the result itself and reads no value. `row` is the number of the current row,
    // from 0, and changes only when a row is found.
    virtual bool bFetchNext(ReadMode mode, int64_t count, int64_t& row, bool& found,
                            CErrorContext* errors) = 0;
    virtual bool bCanMovePrevious() const = 0;
    virtual bool bReadColumnText(CTypedValue& text, int column, CErrorContext* errors) = 0;
    // What the cursor's face for reading promises.
    virtual bool bReadColumnValue(CItemValueBuffer& buffer, int column, CErrorContext* errors) = 0;
    virtual bool bItemSaveValue(CDataItem& memo, TextView path, CErrorContext* errors) = 0;
    virtual bool bGetRecordCount(int64_t& count, CErrorContext* errors) = 0;
    // Every item of the layout takes its value from the result's current row.
    virtual bool bReadItemValues(const CRecordLayout& layout, CErrorContext* errors) = 0;
    // Keeps in the position what leads back to the result's current row; false when nothing can.
    virtual bool bGetBookmark(CSavedPosition& position) = 0;
    virtual bool bGoToBookmark(const CSavedPosition& position, CErrorContext* errors) = 0;
    // The record cache starts to fill, and its row numbers will be used to reach rows of the result.
    virtual void RefreshHint() = 0;
    virtual bool bStoresEmptyTextAsNull() const = 0;

    // Writes on the result itself; what the cursor's face for writes promises.
    virtual bool bAddRecord(WriteOptions options, CErrorContext* errors) = 0;
    virtual bool bWriteRecordAtPosition(WriteOptions options, CErrorContext* errors) = 0;
    virtual bool bDeleteCurrentRecord(CErrorContext* errors) = 0;

protected:
    IResultAccess() = default;
    ~IResultAccess() = default;
};

}  // namespace ov
