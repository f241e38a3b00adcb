// Opening, creating, dropping and emptying the table.
#include "framework/source/record_source.h"

namespace ov {
namespace {

// Unique keys get theirs from the constraints of the CREATE TABLE.
constexpr IndexOptions kIndexedKeys = IndexOption::OtherKeys;

}  // namespace

bool CRecordSource::bOpen() {
    RefreshWorkingName();
    if (!m_isOpen)
        m_isOpen = bTableExistsAndMatches() && bBuildRecordLayout(m_errors.Get());
    return m_isOpen || bFailRecoverably();
}

bool CRecordSource::bOpenOrCreate() {
    RefreshWorkingName();
    if (bCheckTableInDatabase(m_tableChecked))
        return m_tableChecked ? bOpen() : bFailRecoverably();
    if (m_errors)
        m_errors->Reset();
    return bCreateAndOpen(false);
}

bool CRecordSource::bCreateAndOpen(bool dropFirst) {
    RefreshWorkingName();
    ForgetTableCheck();
    m_isOpen = bCheckDescription() &&
               bCreateTable(dropFirst ? TableAction::Replace : TableAction::Create, m_errors.Get()) &&
               bBuildRecordLayout(m_errors.Get());
    return m_isOpen || bFailRecoverably();
}

bool CRecordSource::bDropTable() {
    RefreshWorkingName();
    ForgetTableCheck();
    if (!bCheckDescription() || !bCreateTable(TableAction::Drop, m_errors.Get()))
        return bFailRecoverably();
    m_isOpen = false;
    return true;
}

bool CRecordSource::bDeleteAllRecords() {
    RefreshWorkingName();
    if (!bDeleteAllRows(m_errors.Get()))
        return bFailRecoverably();
    m_isOpen = false;
    return true;
}

bool CRecordSource::bCreateTable(TableAction action, CErrorContext* errors) {
    Close();
    ForgetTableCheck();
    if (!m_connection->bOpen(errors) || !bBuildRecordLayout(errors))
        return false;

    const Ref<ICursor> cursor = pCreateScratchCursor();
    if (action != TableAction::Create && !bRunDropTable(*cursor, action, errors))
        return false;
    if (errors)
        errors->Reset();
    if (action == TableAction::Drop)
        return true;

    if (!bExecuteStatement(*cursor, StatementKind::CreateTable, {}, errors))
        return false;
    // A table is usable without an ordinary index, but not without a unique key, as it would take
    // duplicates: then the table goes again.
    if (!bCreateIndexes(*cursor, kIndexedKeys, errors)) {
        if (!bExecuteStatement(*cursor, StatementKind::DropTable, {}, nullptr) && errors)
            errors->InsertMessage(MessageId::SqlDropFailed, pszGetFileName());
        return false;
    }
    return bTableExistsAndMatches();
}

// Databases do not agree on how they say "no such table", so after a refusal we look for ourselves.
// In doubt a replacement may go on, as a table that is still there will refuse its CREATE.
bool CRecordSource::bRunDropTable(ICursor& cursor, TableAction action, CErrorContext* errors) {
    return bExecuteStatement(cursor, StatementKind::DropTable, {}, errors) ||
           (action == TableAction::Drop ? bIsTableMissing() : !pDescribeTable(nullptr));
}

bool CRecordSource::bIsTableMissing() {
    return m_connection->bIsOpen() && !pDescribeTable(nullptr);
}

bool CRecordSource::bDeleteAllRows(CErrorContext* errors) {
    if (!m_connection->bOpen(errors))
        return false;
    if (bIsQuerySource())
        return bDeleteRowByRow();
    Close();
    return bBuildRecordLayout(errors) &&
           bExecuteStatement(*pCreateScratchCursor(), StatementKind::DeleteAll, {}, errors);
}

bool CRecordSource::bTableExistsAndMatches() {
    return m_tableChecked || (bCheckTableInDatabase(m_tableChecked) && m_tableChecked);
}

// Answers whether the table exists.
bool CRecordSource::bCheckTableInDatabase(bool& matches) {
    matches = false;
    if (!bCheckDescription())
        return false;
    if (const Ref<CTableDescription> columns = pDescribeTable(m_errors.Get())) {
        TakeDatabaseDescription(*columns, m_errors.Get());
        matches = columns->bCheckItemsPresent(*m_table, m_errors.Get());
        return true;
    }
    if (!m_errors)
        return false;

    if (m_errors->bHasError())
        m_errors->InsertMessage(MessageId::CannotOpenFile, pszGetFileName(), u"");
    else
        bFail(ErrorId::CannotOpenFile, Site{12}, {}, pszGetFileName(), u"");
    if (m_errors->nGetKind() == ErrorKind::General)
        m_errors->SetKind(ErrorKind::TableNotFound);
    return false;
}

bool CRecordSource::bCheckDescription() const {
    return m_table || bFail(ErrorId::NoItems, Site{30});
}

}  // namespace ov
