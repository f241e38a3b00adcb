// The INSERT, UPDATE and DELETE statements of the current record. Values go in as references, never as text.

#include "sql/cursor/statement_writer.h"
#include "foundation/scope.h"
#include "framework/record/item_value_buffer.h"
#include "sql/cursor/sql_data_source.h"

namespace ov {
namespace {

bool bModuleNumbers(const CDataItem& autoId, WriteOptions options) {
    return !options.bHasAny(kGivenAutoId) &&
           (options.bHas(WriteOption::NumberAutoId) || !autoId.bIsColumnAutoId());
}

bool bIsWritten(CDataItem& item, StatementKind kind, WriteOptions options, CErrorContext* errors) {
    if (item.bIsQueryExpression() || (kind == StatementKind::Update && !item.bIsModified(errors)))
        return false;
    return item.bIsAutoId() ? options.bHasAny(kGivenAutoId) || bModuleNumbers(item, options)
                            : item.bIsWritableColumn();
}

std::vector<CDataItem*> ChooseItems(const CRecordLayout& layout, StatementKind kind, WriteOptions options,
                                    CErrorContext* errors) {
    std::vector<CDataItem*> written;
    CDataItem* firstWritable = nullptr;
    for (const Ref<CDataItem>& item : layout.GetItems()) {
        if (item->bIsComposite())
            break;
        if (bIsWritten(*item, kind, options, errors))
            written.push_back(item.Get());
        if (!firstWritable && !item->bIsAutoId() && item->bIsWritableColumn())
            firstWritable = item.Get();
        item->SetPresent(item->bHasValue(errors));
    }
    if (written.empty() && kind == StatementKind::Insert && firstWritable)
        written.push_back(firstWritable);
    return written;
}

TextView pszColumnOf(const CDataItem& item) {
    return item.bIsQuerySource() ? item.pszGetSqlColumnName() : item.pszGetSqlItemName();
}

}  // namespace

bool CStatementWriter::bWrite(StatementKind kind, IStatement& statement, WriteOptions options,
                              CErrorContext* errors) {
    switch (kind) {
        case StatementKind::Update: return bWriteUpdate(statement, options, errors);
        case StatementKind::Insert: return bWriteInsert(statement, options, errors);
        case StatementKind::Delete: return bWriteDelete(statement, errors);
        case StatementKind::DeleteAll: return bWriteDeleteAll(statement, errors);
        case StatementKind::CreateTable: return bWriteCreateTable(statement, errors);
        case StatementKind::DropTable: return bWriteDropTable(statement, errors);
        default: return false;
    }
}

bool CStatementWriter::bWriteHead(IStatement& statement, StatementKind kind, TextView verb,
                                  CErrorContext* errors) {
    statement.Reset();
    m_cursor.Attach(statement).SetKind(kind);
    CWideString table = Owner().pszGetSqlTableName();
    if (Owner().bIsQuerySource()) {
        table = Owner().QuoteWriteTable(m_cursor.Layout().pGetItem(0)->GetDescription(), errors);
        if (table.bIsEmpty())
            return m_cursor.bFail(errors, ErrorId::NotSupported, Site{2}, {}, m_cursor.pszGetKeyName());
    }
    statement.AppendText(Concat(verb, table));
    return true;
}

bool CStatementWriter::bAddItemValue(CDataItem& item, WriteOptions options, CErrorContext* errors) {
    if (item.bIsAutoId() && bModuleNumbers(item, options) && !Owner().bAssignNextAutoId())
        return false;
    CTypedValue value;
    return item.bGetWholeValue(value, errors) &&
           m_cursor.m_statement->pAddValueParameter(value, &item, errors);
}

bool CStatementWriter::bWriteInsert(IStatement& statement, WriteOptions options, CErrorContext* errors) {
    if (!bWriteHead(statement, StatementKind::Insert, u"INSERT INTO ", errors))
        return false;
    const std::vector<CDataItem*> items =
        ChooseItems(m_cursor.Layout(), StatementKind::Insert, options, errors);
    if (items.empty()) {
        statement.AppendText(u" VALUES ( DEFAULT )");
        return true;
    }
    for (const CDataItem* item : items)
        statement.AppendText(Concat(item == items.front() ? u" (" : u",", pszColumnOf(*item)));
    for (CDataItem* item : items) {
        statement.AppendText(item == items.front() ? u") VALUES ( " : u", ");
        if (!bAddItemValue(*item, options, errors))
            return false;
    }
    statement.AppendText(u" )");
    return true;
}

bool CStatementWriter::bWriteUpdate(IStatement& statement, WriteOptions options, CErrorContext* errors) {
    if (!bWriteHead(statement, StatementKind::Update, u"UPDATE ", errors))
        return false;
    const std::vector<CDataItem*> items =
        ChooseItems(m_cursor.Layout(), StatementKind::Update, options, errors);
    if (items.empty()) {
        statement.Reset();  // the empty statement succeeds without reaching the database
        return true;
    }
    for (CDataItem* item : items) {
        statement.AppendText(Concat(item == items.front() ? u" SET " : u", ", pszColumnOf(*item), u" = "));
        if (!bAddItemValue(*item, options, errors))
            return false;
    }
    statement.AppendText(u" WHERE ");
    return bWriteIdentifyingCondition(*m_cursor.m_statement, errors);
}

bool CStatementWriter::bWriteDelete(IStatement& statement, CErrorContext* errors) {
    if (!bWriteHead(statement, StatementKind::Delete, u"DELETE FROM ", errors))
        return false;
    statement.AppendText(u" WHERE ");
    return bWriteIdentifyingCondition(*m_cursor.m_statement, errors);
}

bool CStatementWriter::bWriteDeleteAll(IStatement& statement, CErrorContext* errors) {
    if (Owner().bIsQuerySource())
        return m_cursor.bFail(errors, ErrorId::NotSupported, Site{3}, {}, m_cursor.pszGetKeyName());
    return bWriteHead(statement, StatementKind::Delete, u"DELETE FROM ", errors);
}

bool CStatementWriter::bWriteIdentifyingCondition(CSqlStatement& statement, CErrorContext* errors) {
    CRecordLayout& layout = m_cursor.Layout();
    CItemDescription* key = Owner().pGetIdentifyingKey();
    if (!layout.bHasSavedRecord() || !key)
        return m_cursor.bFail(errors, ErrorId::NoCurrentRecord, Site{4}, m_cursor.pszGetKeyName(),
                              Owner().pszGetFileName());

    const CRecord& saved = *layout.pGetSavedRecord();
    if (CItemValueBuffer* const value = saved.pGetId() ? saved.pGetId()->pGetValue() : nullptr) {
        statement.AppendText(u" ROWID=");
        statement.AddValueRefAtEnd(*value, {});
        return true;
    }

    // A key range takes its values from the current record, so the saved one stands in for it meanwhile.
    CRecordImage& current = *layout.pGetCurrentImage();
    const std::string edited(current.Bytes());
    const ScopeExit restore([&] { current.CopyFrom(edited); });
    current.CopyFrom(*saved.pGetImage());
    const Ref<CKeyRange> range = m_cursor.m_search.pNewKeyRange();
    const Ref<IStatement> condition = Owner().pCreateStatement();
    if (!range->bSetOnCurrentRecord(layout, *key, true, errors) ||
        !range->bWriteCondition(*condition, nullptr, &layout, errors))
        return false;
    // No condition at all would stand for every record of the table.
    if (condition->bIsEmpty())
        return m_cursor.bFail(errors, ErrorId::NoCurrentRecord, Site{4}, m_cursor.pszGetKeyName(),
                              Owner().pszGetFileName());
    statement.AppendStatement(*condition);
    return true;
}

void CStatementWriter::AppendReturning(StatementKind kind) {
    if (const CDataItem* item = m_cursor.Layout().pFindAutoIdItem(); item && kind == StatementKind::Insert)
        m_cursor.m_statement->AppendReturning(pszColumnOf(*item));
}

// Only a number that the database chose has to be asked for; the record has any other already.
bool CStatementWriter::bTakeAutoId(StatementKind kind, WriteOptions options, CErrorContext* errors) {
    switch (kind) {
        case StatementKind::Insert: return bFetchAutoId(options, errors);
        case StatementKind::Update: return bStoreAutoIdInRecord(options, errors);
        default: return true;
    }
}

bool CStatementWriter::bFetchAutoId(WriteOptions options, CErrorContext* errors) {
    CDataItem* item = m_cursor.Layout().pFindAutoIdItem();
    if (!item || options.bHasAny(kGivenAutoId) || bModuleNumbers(*item, options))
        return true;
    CTypedValue largest;
    return Owner().bReadLargestAutoId(*item, largest, errors) && item->bSetValue(largest, 0, errors);
}

bool CStatementWriter::bStoreAutoIdInRecord(WriteOptions options, CErrorContext* errors) {
    CDataItem* item = m_cursor.Layout().pFindAutoIdItem();
    CTypedValue value;
    return !item || options.bHasAny(kGivenAutoId) ||
           (item->bGetWholeValue(value, errors) && item->bSetValue(value, 0, errors));
}

}  // namespace ov
