// Running the statements that change a table or its records, and explaining why one was refused.

#include "framework/source/source_statements.h"
#include "framework/ports/cursor_search.h"
#include "framework/record/record_layout.h"
#include "framework/source/source_cursors.h"
#include "framework/source/source_structure.h"
#include "framework/source/stored_record.h"
#include "framework/source/table_definition.h"

namespace ov {
namespace {

// These statements give no rows, so no cursor is worth negotiating for them.
constexpr ReadOptions kNoRows = ReadOption::ForwardOnly;

bool bWantsIndex(const CDataItem& item, IndexOptions options) {
    const IItemDescription& key = item.GetDescription();
    if (item.bIsComposite())
        return options.bHas(IndexOption::OtherKeys);
    return (key.bIsDuplicateKey() && options.bHas(IndexOption::OtherKeys)) ||
           (key.bIsUniqueKey() && options.bHas(IndexOption::UniqueKeys));
}

CWideString ListIndexColumns(const CDataItem& key) {
    if (!key.bIsComposite())
        return key.pszGetSqlItemName();
    CWideString columns;
    for (const Ref<CDataItem>& component : key.GetComponents()) {
        if (!columns.bIsEmpty())
            columns += u',';
        columns += component->pszGetSqlItemName();
    }
    return columns;
}

// The database fills an automatic identifier itself, so an empty one is not missing.
CDataItem* pFindMissingValue(const CRecordLayout& layout) {
    for (const Ref<CDataItem>& item : layout.GetItems()) {
        if (!item->bIsComposite() && !item->bIsAutoId() && !item->bAcceptsNullValue() &&
            !item->bHasValue(nullptr))
            return item.Get();
    }
    return nullptr;
}

}  // namespace

bool CSourceStatements::bExecuteStatement(ICursor& cursor, StatementKind kind, WriteOptions options,
                                          CErrorContext* errors) {
    const Ref<IStatement> statement = m_context.pCreateStatement();
    if (!cursor.bWriteStatement(kind, *statement, options, errors))
        return false;
    if (!cursor.bOpen(kNoRows, errors)) {
        if (kind == StatementKind::CreateTable && m_context.eGetErrorCode() == ErrorKind::General)
            return bRetryWithLongTypes(cursor, *statement, errors);
        if (errors)
            ClassifyWriteFailure(kind, options, *errors);
        return false;
    }

    // The write has happened even when its identifier cannot be had, so the cursors are told regardless.
    const bool done = cursor.bTakeWrittenAutoId(kind, options, errors);
    if (kind == StatementKind::Insert)
        m_stored.SyncCachesAfterWrite(ChangeKind::Insert, cursor, options, errors);
    else if (kind == StatementKind::Update)
        m_stored.SyncCachesAfterWrite(ChangeKind::Update, cursor, options, errors);
    else if (kind == StatementKind::Delete)
        m_stored.SyncCachesAfterWrite(ChangeKind::Delete, cursor, options, errors);
    return done;
}

void CSourceStatements::ClassifyWriteFailure(StatementKind statement, WriteOptions options,
                                             CErrorContext& errors) {
    const ErrorKind kind = m_context.eGetErrorCode();
    if (kind == ErrorKind::None || kind == ErrorKind::General)
        return;
    errors.SetKind(kind);
    const CDataItem* culprit = nullptr;
    if (kind == ErrorKind::DuplicateKey)
        culprit = pFindDuplicateUniqueKey(
            statement == StatementKind::Insert ? ChangeKind::Insert : ChangeKind::Update, options);
    else if (kind == ErrorKind::CheckViolation)
        culprit = pFindMissingValue(*m_structure.pGetLayout());
    if (culprit)
        errors.AnnotateNames({m_context.pszGetFileName(), culprit->pszGetName()});
}

// The database may have refused a text column for its length.
bool CSourceStatements::bRetryWithLongTypes(ICursor& cursor, IStatement& refused, CErrorContext* errors) {
    CWideString sql = refused.pszGetFinalText(errors);
    const bool narrow = bReplaceOversizedLength(sql, m_context.Connection().GetVarcharLimit());
    const bool wide = bReplaceOversizedLength(sql, m_context.Connection().GetNVarcharLimit());
    if (!(narrow || wide) || !bRunDefinition(cursor, sql, errors))
        return false;
    if (errors)
        errors->Reset();
    return true;
}

bool CSourceStatements::bRunDefinition(ICursor& cursor, TextView sql, CErrorContext* errors) {
    const Ref<IStatement> statement = m_context.pCreateStatement();
    statement->AppendText(sql);
    statement->SetKind(StatementKind::CreateTable);  // such a text is not rewritten
    return cursor.bOpenStatement(*statement, kNoRows, errors);
}

// An ordinary index that is refused does not keep the others from being created; a unique one stops them.
bool CSourceStatements::bCreateIndexes(ICursor& cursor, IndexOptions options, CErrorContext* errors) {
    for (const Ref<CDataItem>& item : m_structure.pGetLayout()->GetItems()) {
        if (!bWantsIndex(*item, options))
            continue;
        const bool isUnique = item->GetDescription().bIsUniqueKey();
        const CWideString sql = Format(u"CREATE %s INDEX %s ON %s ( %s ) ", isUnique ? u"UNIQUE" : u"",
                                       m_access.BuildIndexName(*item, errors),
                                       m_structure.pszGetSqlTableName(), ListIndexColumns(*item));
        if (bRunDefinition(cursor, sql, errors) || !isUnique)
            continue;
        if (errors)
            errors->InsertMessage(MessageId::UniqueKeyRefused, m_context.pszGetTableName(),
                                  item->pszGetName());
        return false;
    }
    return true;
}

CDataItem* CSourceStatements::pFindDuplicateUniqueKey(ChangeKind write, WriteOptions options) {
    for (const Ref<CDataItem>& item : m_structure.pGetLayout()->GetItems()) {
        // Unless the host gave it, the identifier in the record is that of an earlier read. And few databases
        // take two NULLs for duplicates.
        const bool suspect =
            item->bIsUniqueKey() && (!item->bIsAutoId() || options.bHasAny(kGivenAutoId)) &&
            (write == ChangeKind::Insert || item->bIsModified(nullptr)) &&
            (item->bHasValue(nullptr) || m_context.Connection().GetRules().nullsAreDuplicateKeys);
        if (suspect && bTableHasValueOf(*item))
            return item.Get();
    }
    return nullptr;
}

// This only explains a failure that is already recorded, so its own failures are dropped.
bool CSourceStatements::bTableHasValueOf(CDataItem& item) {
    const Ref<ICursor> cursor = m_cursors.pCreateScratchCursor();
    const Ref<CRecordFilter> filter = cursor->Search().pNewRecordFilter();
    if (!filter->bSetKeyBounds(*m_structure.pGetLayout(), &item.GetDescription(), {}, {}, nullptr,
                               RangeOption::CurrentValues, nullptr))
        return false;
    filter->SetActive(true);
    cursor->Search().SetFilter(filter.Get());
    int64_t count = 0;
    return cursor->bCountRecords(count, nullptr) && count > 0;
}

}  // namespace ov
