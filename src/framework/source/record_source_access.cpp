// What a record source does where its kind of database has nothing of its own: the SQL of the parts.
#include "framework/source/record_source.h"
#include "framework/source/table_definition.h"

namespace ov {
namespace {

// Unique keys get theirs from the constraints of the CREATE TABLE.
constexpr IndexOptions kIndexedKeys = IndexOption::OtherKeys;

int32_t gnIndexCounter = 0;  // under the module lock

}  // namespace

bool CRecordSource::bCreateTable(TableAction action, CErrorContext* errors) {
    Close();
    m_parts.table.ForgetCheck();
    if (!m_context.Connection().bOpen(errors) || !m_parts.structure.bBuildRecordLayout(errors))
        return false;

    const Ref<ICursor> cursor = m_parts.cursors.pCreateScratchCursor();
    if (action != TableAction::Create && !m_parts.table.bRunDropTable(*cursor, action, errors))
        return false;
    if (errors)
        errors->Reset();
    if (action == TableAction::Drop)
        return true;

    if (!m_parts.statements.bExecuteStatement(*cursor, StatementKind::CreateTable, {}, errors))
        return false;
    // A table is usable without an ordinary index, but not without a unique key, as it would take
    // duplicates: then the table goes again.
    if (!m_parts.statements.bCreateIndexes(*cursor, kIndexedKeys, errors)) {
        if (!m_parts.statements.bExecuteStatement(*cursor, StatementKind::DropTable, {}, nullptr) && errors)
            errors->InsertMessage(MessageId::SqlDropFailed, m_context.pszGetFileName());
        return false;
    }
    return m_parts.table.bTableExistsAndMatches();
}

bool CRecordSource::bIsTableMissing() {
    return m_context.Connection().bIsOpen() && !m_parts.structure.pDescribeTable(nullptr);
}

CWideString CRecordSource::BuildIndexName(const CDataItem& key, CErrorContext* errors) {
    if (!key.bIsComposite())
        return FormatIndexName(gnIndexCounter);
    if (!m_context.Connection().bPrefixesIndexNames())
        return key.pszGetSqlItemName();
    return m_context.Connection().QuoteIdentifier(Concat(m_context.pszGetTableName(), u'_', key.pszGetName()),
                                                  errors);
}

bool CRecordSource::bCountOnCurrentCursor(int64_t& count, CountOptions what, ReadOptions options) {
    count = 0;
    return !what.bHas(CountOption::LiveRecords) ||
           m_parts.counter.bCountRecords(count, m_parts.cursors.pGetCurrent(), options);
}

bool CRecordSource::bInsertRecord(WriteOptions options, RecordAccess access, CErrorContext* errors) {
    return m_parts.writer.bWriteBySql(StatementKind::Insert, options, access, errors);
}

bool CRecordSource::bUpdateRecord(WriteOptions options, RecordAccess access, CErrorContext* errors) {
    if (m_parts.writer.bWriteBySql(StatementKind::Update, options, access, errors))
        return true;
    // A deleted record is brought back, under its identifier.
    return bIsCurrentRecordDeleted() &&
           m_parts.writer.bWriteBySql(StatementKind::Insert, options | WriteOption::KeepAutoId, access,
                                      errors);
}

bool CRecordSource::bDeleteRecord(RecordAccess access, CErrorContext* errors) {
    return m_parts.writer.bWriteBySql(StatementKind::Delete, {}, access, errors);
}

}  // namespace ov
