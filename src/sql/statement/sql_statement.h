// One SQL statement on one connection, while it is written and until it is sent. A cursor appends its
// text piece by piece, or it is built from a host query. It is used under the module lock.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "foundation/text/sql_text.h"
#include "foundation/text/wide_string_builder.h"
#include "framework/ports/statement.h"
#include "framework/services/connection_lease.h"
#include "ov/ref.h"
#include "sql/connection/connection_base.h"
#include "sql/statement/sql_value_ref.h"
#include "sql/statement/type_classes.h"

namespace ov {

class CRecordLayout;
class CRecordsetStatement;

enum class SortDirections { Kept, Reversed };

class CSqlStatement : public IStatement {
public:
    explicit CSqlStatement(CConnectionBase& connection);
    ~CSqlStatement() override;

    CSqlStatement& SqlForm() final { return *this; }
    const CSqlStatement& SqlForm() const final { return *this; }
    // This very statement as the access method's class, which alone defines and uses it: the cursor of that
    // method opens its recordset on it. Null for a statement that no recordset opens.
    virtual CRecordsetStatement* pGetRecordsetForm() { return nullptr; }

    CConnectionBase& GetConnection() const { return *m_connection; }
    void Reset() override;

    StatementKind eGetKind() const final { return m_kind; }
    void SetKind(StatementKind kind) final { m_kind = kind; }
    void SetKindFromQueryKind(QueryKind kind) final;
    bool bIsPassThrough() const { return m_passThrough; }
    // Whether the ORDER BY runs against the key, so that the cursor must swap its moves.
    bool bIsOrderReversed() const { return m_orderReversed; }
    void SetOrderReversed(bool reversed) { m_orderReversed = reversed; }

    // The window is advice to the cursor and never reaches the text: a scan must not end early.
    void SetFetchWindow(int64_t window, int64_t deferredCount) final;
    // This does reach the text, on the databases that have LIMIT.
    void SetRowLimit(int64_t count, int64_t offset);

    // The source text.
    TextView pszGetSourceText() const { return m_source; }
    size_t nGetTextLength() const final { return pszGetSourceText().size(); }
    void AppendText(TextView text) final;
    void SetRawText(TextView text) final;
    void TruncateText(size_t length, size_t valueRefCount) final;
    // Keeps the values that stand before the cut.
    void TruncateText(size_t length);
    // Its text, its values and its entries. The other statement stays as it is, and can serve again.
    void AppendStatement(const IStatement& other);
    void AppendRecordLockTag();
    void AppendReturning(TextView columns);

    // The values. Those added here stand at the end of the text; null means failure.
    void AddValue(CDataItem* item, CItemValueBuffer& value, ValueRefFlags flags) final;
    CSqlValueRef* pAddValueParameter(const CTypedValue& value, CDataItem* item, CErrorContext* errors);
    CSqlValueRef& AddValueRefAtEnd(CItemValueBuffer& buffer, ValueRefFlags flags, TextView name = {});
    size_t nGetValueRefCount() const final { return m_valueRefs.size(); }
    CSqlValueRef* pGetValueRef(size_t index) const final;
    const std::vector<Ref<CSqlValueRef>>& GetValueRefs() const { return m_valueRefs; }
    // The values that got a marker in the final text last built, in the order of their markers.
    const std::vector<Ref<CSqlValueRef>>& GetParameters() const { return m_parameters; }

    // The select list. An entry is the item of one result column, or null for the count.
    void AddEntry(CDataItem& item) final;
    void AddItem(CDataItem& item, CErrorContext* errors);
    // Every item that has a column, memos included.
    void AddLayoutItems(CRecordLayout& layout, CErrorContext* errors);
    void AddCountColumn();
    // To follow the select list of the query that the statement is built from next.
    void AddExtraColumn(TextView column);
    const std::vector<Ref<CDataItem>>& GetEntries() const { return m_entries; }

    // Conditions.
    void SetItemFlags(const CItemFlagSet* flags) final;
    void MergeItemFlags(const CItemFlagSet* flags);
    const CItemFlagSet* pGetItemFlags() const final { return m_itemFlags.get(); }
    bool bItemMayBeNull(const CDataItem& item) const;
    bool bNeedsDateConversion(Clause clause, ItemType type, NodeCode parent) const final;
    bool bWriteItemName(CWideString& text, CDataItem& item, NodeCode comparison, CErrorContext* errors) final;
    // Whether one of the items so named is a total of its query.
    bool bNamesAggregate() const { return m_namesAggregate; }
    CWideString EscapeLikeText(TextView text) const final;

    // Host queries. A SELECT built without its order stops where an ORDER BY belongs: write one, by
    // bWriteQueryOrder or by hand, and then append the tail, which is the rest of the user's text.
    bool bBuildFromQuery(CQueryDescription& query, const QueryBuild& how, CErrorContext* errors) final;
    bool bWriteQueryOrder(SortDirections directions, CErrorContext* errors);
    bool bAppendQueryTail(CErrorContext* errors);
    bool bWriteQueryCondition(CQueryDescription& query, CErrorContext* errors) final;
    // For a rowset that only takes new rows, and needs the query's columns but none of its rows: a SELECT
    // that `isParsed` is given a condition that holds for no row; any other query stays as written, and
    // `oneRecord` says whether to hold it to one record when it opens.
    bool bBuildForNewRows(CQueryDescription& query, bool isParsed, bool& oneRecord, CErrorContext* errors);

    // The text to send; null on failure. Values of `literalClasses` are written as literals, and the
    // others as markers where the access method has them. Valid until the statement changes.
    const char16_t* pszGetFinalText(TypeClasses literalClasses, CErrorContext* errors);
    const char16_t* pszGetFinalText(CErrorContext* errors) final {
        return pszGetFinalText(kAllTypeClasses, errors);
    }
    // The source text and the values, for an error's debug information.
    CWideString Describe() const;

protected:
    // Writes one value into the final text. An access method with parameters overrides this, and
    // calls AppendMarker for those that it will bind. A LIKE pattern never comes here.
    virtual bool bWriteValueLiteral(CSqlValueRef& reference, TypeClasses literalClasses,
                                    CErrorContext* errors);
    void AppendMarker(TextView marker, CSqlValueRef& reference);

private:
    void ClearFinalText() { m_finalClasses.reset(); }
    void AppendListEntry(TextView text, CDataItem* item);
    bool bBuildFinalText(TypeClasses literalClasses, CErrorContext* errors);
    bool bSupplyNamedValue(CSqlValueRef& reference, CErrorContext* errors);
    bool bWritePatternValue(const CSqlValueRef& reference, size_t& position, CErrorContext* errors);
    void AppendSourcePiece(TextView piece);
    void RewriteRowLimit();

    const ConnectionLeaseOf<CConnectionBase> m_connection;  // first, so that it goes last
    StatementKind m_kind = StatementKind::None;
    bool m_orderReversed = false;
    int64_t m_fetchWindow = -1;
    int64_t m_deferredCount = 0;
    int64_t m_rowCount = -1;
    int64_t m_rowOffset = -1;

    CWideStringBuilder m_source;
    std::vector<Ref<CSqlValueRef>> m_valueRefs;
    std::vector<Ref<CDataItem>> m_entries;
    CWideString m_extraColumns;
    std::unique_ptr<CItemFlagSet> m_itemFlags;
    bool m_namesAggregate = false;

    Ref<CQueryDescription> m_query;
    bool m_passThrough = false;
    std::optional<size_t> m_queryTail;  // where the query's text that is still to be written starts

    CSqlText m_final;
    std::optional<TypeClasses> m_finalClasses;  // what m_final was built with; empty when it is stale
    std::vector<Ref<CSqlValueRef>> m_parameters;
};

}  // namespace ov
