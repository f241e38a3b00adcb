// The statement while it is written: its source text, its values and its select list.
#include "sql/statement/sql_statement.h"

#include <algorithm>

#include "foundation/errors/make_error.h"
#include "framework/description/query_description.h"
#include "framework/record/item_flag_set.h"
#include "framework/record/item_value_buffer.h"
#include "framework/record/record_layout.h"
#include "framework/record/typed_value_buffer.h"
#include "sql/statement/like_pattern.h"

namespace ov {

CSqlStatement::CSqlStatement(CConnectionBase& connection)
    : m_connection(connection), m_final(connection.NewSqlText()) {}

// Defined here because the unique_ptr to CItemFlagSet needs the complete type to delete it.
CSqlStatement::~CSqlStatement() = default;

void CSqlStatement::Reset() {
    TruncateText(0, 0);
    m_kind = StatementKind::None;
    m_entries.clear();
    m_parameters.clear();
    m_passThrough = false;
    m_namesAggregate = false;
    m_queryTail.reset();
    m_fetchWindow = -1;
    m_deferredCount = 0;
    SetRowLimit(-1, -1);
}

void CSqlStatement::SetKindFromQueryKind(QueryKind kind) {
    switch (kind) {
        case QueryKind::Select:
        case QueryKind::CompoundSelect: m_kind = StatementKind::Select; break;
        case QueryKind::Update: m_kind = StatementKind::Update; break;
        case QueryKind::Insert: m_kind = StatementKind::Insert; break;
        case QueryKind::Delete: m_kind = StatementKind::Delete; break;
        case QueryKind::CreateTable: m_kind = StatementKind::CreateTable; break;
        case QueryKind::DropTable: m_kind = StatementKind::DropTable; break;
        default: m_kind = StatementKind::Other;
    }
}

// Needs no ClearFinalText, since bBuildFinalText reads neither field.
void CSqlStatement::SetFetchWindow(int64_t window, int64_t deferredCount) {
    m_fetchWindow = window;
    m_deferredCount = deferredCount;
}

// RewriteRowLimit works both numbers into the final text, so a text built with the old ones must
// be dropped.
void CSqlStatement::SetRowLimit(int64_t count, int64_t offset) {
    m_rowCount = count;
    m_rowOffset = offset;
    ClearFinalText();
}

void CSqlStatement::AppendText(TextView text) {
    m_source << text;
    ClearFinalText();
}

// Adds to the source text and does not replace it. The mark makes bBuildFinalText leave out
// RewriteRowLimit, so the row limits in the text stay as written.
void CSqlStatement::SetRawText(TextView text) {
    m_passThrough = true;
    AppendText(text);
}

void CSqlStatement::TruncateText(size_t length, size_t valueRefCount) {
    m_source.Truncate(length);
    // The minimum keeps resize from growing the list with null references when the count given is
    // larger than the present one.
    m_valueRefs.resize(std::min(valueRefCount, m_valueRefs.size()));
    ClearFinalText();
}

void CSqlStatement::TruncateText(size_t length) {
    size_t kept = m_valueRefs.size();
    // Values are added at the end of the text, so their positions ascend and the search can stop
    // at the first one to keep. With a cut at 10, a value at 10 goes and one at 9 stays.
    while (kept > 0 && m_valueRefs[kept - 1]->nGetPosition() >= length)
        --kept;
    TruncateText(length, kept);
}

void CSqlStatement::AppendStatement(const IStatement& other) {
    const CSqlStatement& source = other.SqlForm();
    // The values go before the text, because nGetTextLength must still be the old length, which is
    // the offset for each of them. With 20 characters here, a value at 5 there lands at 25. They
    // are cloned, so the other statement keeps its own positions.
    for (const Ref<CSqlValueRef>& reference : source.m_valueRefs)
        m_valueRefs.push_back(reference->pClone(nGetTextLength() + reference->nGetPosition()));
    m_entries.insert(m_entries.end(), source.m_entries.begin(), source.m_entries.end());
    AppendText(source.m_source);
}

void CSqlStatement::AppendRecordLockTag() {
    const TextView tag = GetConnection().pszGetRecordLockSetting();
    if (!tag.empty() && GetConnection().bTakesRecordLockTag())
        AppendText(Concat(u" ", tag));
}

void CSqlStatement::AppendReturning(TextView columns) {
    AppendText(Concat(u" RETURNING ", columns));
}

void CSqlStatement::AddValue(CDataItem* item, CItemValueBuffer& value, ValueRefFlags flags) {
    AddValueRefAtEnd(value, flags).SetItem(item);
}

// The value takes up no room in the source text; only its position is noted. So call this after
// the text that precedes the value and before the text that follows it. The ascending positions
// this gives are what TruncateText and bBuildFinalText rely on. The result stays valid when the
// list grows, as the list holds references to the objects and not the objects themselves.
CSqlValueRef& CSqlStatement::AddValueRefAtEnd(CItemValueBuffer& buffer, ValueRefFlags flags, TextView name) {
    m_valueRefs.emplace_back(MakeRef<CSqlValueRef>(buffer, nGetTextLength(), flags, name));
    ClearFinalText();
    return *m_valueRefs.back();
}

CSqlValueRef* CSqlStatement::pAddValueParameter(const CTypedValue& value, CDataItem* item,
                                                CErrorContext* errors) {
    const Ref<CItemValueBuffer> buffer = pNewValueBufferHolding(GetConnection(), item, value, errors);
    // Nothing has been added to the statement at this point, so a failure leaves it as it was.
    if (!buffer)
        return nullptr;
    CSqlValueRef& reference = AddValueRefAtEnd(*buffer, {});
    reference.SetItem(item);
    return &reference;
}

CSqlValueRef* CSqlStatement::pGetValueRef(size_t index) const {
    return index < m_valueRefs.size() ? m_valueRefs[index].Get() : nullptr;
}

// Notes the item of a result column but writes no text for it; the caller does that.
void CSqlStatement::AddEntry(CDataItem& item) {
    m_entries.emplace_back(&item);
}

void CSqlStatement::AppendListEntry(TextView text, CDataItem* item) {
    // The comma depends on the entries and not on the text, so an entry noted by AddEntry also
    // counts as one that stands before this.
    if (!m_entries.empty())
        AppendText(u",");
    AppendText(text);
    m_entries.emplace_back(item);
}

void CSqlStatement::AddItem(CDataItem& item, CErrorContext* errors) {
    AppendListEntry(item.pszGetQualifiedName(NameForm::Column, errors), &item);
}

void CSqlStatement::AddLayoutItems(CRecordLayout& layout, CErrorContext* errors) {
    for (const Ref<CDataItem>& item : layout.GetItems()) {
        if (item->bIsSelected(/*withMemos=*/true))
            AddItem(*item, errors);
    }
}

void CSqlStatement::AddCountColumn() {
    AppendListEntry(u"COUNT(*) AS OVDOLVERIN_NBENR", nullptr);
}

void CSqlStatement::AddExtraColumn(TextView column) {
    if (!m_extraColumns.bIsEmpty())
        m_extraColumns += u',';
    m_extraColumns += column;
}

// Keeps a copy, so the caller's set may go or change afterwards. Null removes the flags.
void CSqlStatement::SetItemFlags(const CItemFlagSet* flags) {
    m_itemFlags = flags ? std::make_unique<CItemFlagSet>(*flags) : nullptr;
}

// An item may then be null only if both sets say so. Having no set means that any item may be
// null, so the first set given is simply taken over.
void CSqlStatement::MergeItemFlags(const CItemFlagSet* flags) {
    if (m_itemFlags)
        m_itemFlags->Merge(Combine::And, flags);
    else
        SetItemFlags(flags);
}

bool CSqlStatement::bItemMayBeNull(const CDataItem& item) const {
    return !m_itemFlags || m_itemFlags->bGetFlag(&item);
}

CWideString CSqlStatement::EscapeLikeText(TextView text) const {
    // The qualifier is needed: without it the name would find this method and not the free
    // function.
    return ov::EscapeLikeText(text);
}

}  // namespace ov
