// What the framework needs of an SQL statement that is being written. It is made for one connection, which
// it holds, and kept by whoever asked for it. Every operation runs under the module lock.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/ref_object.h"
#include "foundation/text/wide_string.h"
#include "framework/ports/value_ref.h"
#include "ov/item_type.h"
#include "ov/sql_module.h"
#include "ov/text_view.h"

namespace ov {

class CDataItem;
class CErrorContext;
class CItemFlagSet;
class CItemValueBuffer;
class CQueryDescription;
class CSqlStatement;
class IStatement;
class IValueRef;

enum class StatementKind : uint8_t {
    None = 0,
    Select = 1,
    Update = 2,
    Insert = 3,
    Delete = 4,
    DeleteAll = 5,
    CreateTable = 6,
    Other = 8,
    DropTable = 9,
    Set = 10,  // a single SET command
};

// The part of a statement that an expression stands in.
enum class Clause { SelectList, Where, GroupBy, Having, OrderBy, Join, Assignment };

// How a host query becomes a statement.
struct QueryBuild {
    const IStatement* condition = nullptr;  // joined to the query's own WHERE
    bool keepOrder = false;                 // else the ORDER BY is left out, for the caller to write
    bool passThrough = false;               // copy the text, without rewriting its clauses
};

// A statement keeps its source text, which holds no values, and beside it the values with their
// places. The final text is made of the two when it is asked for.
class IStatement : public CRefObject {
public:
    // This very statement as the SQL layer's class, which alone defines and uses it: a cursor writes and runs
    // the statements that the framework hands it. Lives as long as the statement.
    virtual CSqlStatement& SqlForm() = 0;
    virtual const CSqlStatement& SqlForm() const = 0;

    // None until it is set. A query kind that has no statement kind of its own gives Other.
    virtual StatementKind eGetKind() const = 0;
    virtual void SetKind(StatementKind kind) = 0;
    virtual void SetKindFromQueryKind(QueryKind kind) = 0;
    // Rows to fetch at a time (-1: all), and rows of the caller's move that lie beyond them. Advice to the
    // cursor that runs the statement: it never reaches the text.
    virtual void SetFetchWindow(int64_t window, int64_t deferredCount) = 0;

    // No text, values, entries or kind, and the window of the whole result; the item flags stay.
    virtual void Reset() = 0;
    virtual void AppendText(TextView text) = 0;
    // Appends a whole statement, to be sent as it stands: no row limit is written into it.
    virtual void SetRawText(TextView text) = 0;
    // In characters, of the source text.
    virtual size_t nGetTextLength() const = 0;
    bool bIsEmpty() const { return nGetTextLength() == 0; }
    // Cuts the source text and keeps the first `valueRefCount` values. A value takes no room in the
    // text, so only the count tells whether one that stands at the cut came before it.
    virtual void TruncateText(size_t length, size_t valueRefCount) = 0;

    // A value at the end of the text, compared with or stored in `item` (which gives the literal its type,
    // and may be null). The statement keeps the buffer and the item alive for as long as it keeps the value.
    virtual void AddValue(CDataItem* item, CItemValueBuffer& value, ValueRefFlags flags) = 0;
    virtual size_t nGetValueRefCount() const = 0;
    // Lent: the statement holds it until a reset or a cut before it. Null past the last.
    virtual IValueRef* pGetValueRef(size_t index) const = 0;
    // Notes that the item, which the statement then holds, is the next column of the result. Writes nothing.
    virtual void AddEntry(CDataItem& item) = 0;

    // Which items may be NULL in the rows that the statement's condition accepts. It keeps a copy; null
    // drops it, and then any item may be NULL.
    virtual void SetItemFlags(const CItemFlagSet* flags) = 0;
    // Lent until the flags are set again; null when there are none.
    virtual const CItemFlagSet* pGetItemFlags() const = 0;

    // Whether a column of that type is compared as its digits, so that the value must be too.
    virtual bool bNeedsDateConversion(Clause clause, ItemType type, NodeCode parent) const = 0;
    // The text that names the item on one side of a comparison in a WHERE clause. For a computed
    // column of a parsed query it is the column's expression. Replaces `text`; false, with the error recorded
    // and `text` as it was, when that expression cannot be written.
    virtual bool bWriteItemName(CWideString& text, CDataItem& item, NodeCode comparison,
                                CErrorContext* errors) = 0;
    // The value of a LikePattern reference that matches exactly this text.
    virtual CWideString EscapeLikeText(TextView text) const = 0;

    // Appends the query, and holds it for its order, its tail and its named values. `how.condition`, made as
    // this statement was, is copied in, and its values share their buffers with it. False, with the error
    // recorded, when the query cannot be written; what was appended stays.
    virtual bool bBuildFromQuery(CQueryDescription& query, const QueryBuild& how, CErrorContext* errors) = 0;
    // Appends the query's WHERE tree, with no keyword and no parentheses of its own; false as above.
    virtual bool bWriteQueryCondition(CQueryDescription& query, CErrorContext* errors) = 0;

    // With every value as a literal, and a file's content in place of its name; null, with the error
    // recorded, on failure. Built once: valid, and blind to later changes in the values' buffers, until the
    // text or the values change.
    virtual const char16_t* pszGetFinalText(CErrorContext* errors) = 0;
};

}  // namespace ov
