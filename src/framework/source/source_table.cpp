// Opening, creating, dropping and emptying the table.
#include "framework/source/source_table.h"
#include "framework/source/record_source.h"
#include "framework/source/shared_instance_registry.h"
#include "framework/source/source_query.h"
#include "framework/source/source_structure.h"

namespace ov {
namespace {

// Unique keys get theirs from the constraints of the CREATE TABLE.
constexpr IndexOptions kIndexedKeys = IndexOption::OtherKeys;

}  // namespace

bool CSourceTable::bOpen() {
    RefreshWorkingName();
    if (!m_isOpen)
        m_isOpen = bTableExistsAndMatches() && m_structure.bBuildRecordLayout(m_source.pGetErrorContext());
    return m_isOpen || m_source.bFailRecoverably();
}

bool CSourceTable::bOpenOrCreate() {
    RefreshWorkingName();
    if (bCheckTableInDatabase(m_checked))
        return m_checked ? bOpen() : m_source.bFailRecoverably();
    if (m_source.pGetErrorContext())
        m_source.pGetErrorContext()->Reset();
    return bCreateAndOpen(false);
}

bool CSourceTable::bCreateAndOpen(bool dropFirst) {
    RefreshWorkingName();
    ForgetCheck();
    m_isOpen = m_structure.bCheckDescription() &&
               m_access.bCreateTable(dropFirst ? TableAction::Replace : TableAction::Create,
                                     m_source.pGetErrorContext()) &&
               m_structure.bBuildRecordLayout(m_source.pGetErrorContext());
    return m_isOpen || m_source.bFailRecoverably();
}

bool CSourceTable::bDropTable() {
    RefreshWorkingName();
    ForgetCheck();
    if (!m_structure.bCheckDescription() ||
        !m_access.bCreateTable(TableAction::Drop, m_source.pGetErrorContext()))
        return m_source.bFailRecoverably();
    m_isOpen = false;
    return true;
}

bool CSourceTable::bDeleteAllRecords() {
    RefreshWorkingName();
    if (!bDeleteAllRows(m_source.pGetErrorContext()))
        return m_source.bFailRecoverably();
    m_isOpen = false;
    return true;
}

bool CRecordSource::bCreateTable(TableAction action, CErrorContext* errors) {
    Close();
    m_parts.table.ForgetCheck();
    if (!m_connection->bOpen(errors) || !m_parts.structure.bBuildRecordLayout(errors))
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
            errors->InsertMessage(MessageId::SqlDropFailed, pszGetFileName());
        return false;
    }
    return m_parts.table.bTableExistsAndMatches();
}

// Databases do not agree on how they say "no such table", so after a refusal we look for ourselves.
// In doubt a replacement may go on, as a table that is still there will refuse its CREATE.
bool CSourceTable::bRunDropTable(ICursor& cursor, TableAction action, CErrorContext* errors) {
    return m_statements.bExecuteStatement(cursor, StatementKind::DropTable, {}, errors) ||
           (action == TableAction::Drop ? m_access.bIsTableMissing() : !m_structure.pDescribeTable(nullptr));
}

bool CRecordSource::bIsTableMissing() {
    return m_connection->bIsOpen() && !m_parts.structure.pDescribeTable(nullptr);
}

bool CSourceTable::bDeleteAllRows(CErrorContext* errors) {
    if (!m_source.Connection().bOpen(errors))
        return false;
    if (m_source.bIsQuerySource())
        return m_writer.bDeleteRowByRow();
    m_source.Close();
    return m_structure.bBuildRecordLayout(errors) &&
           m_statements.bExecuteStatement(*m_cursors.pCreateScratchCursor(), StatementKind::DeleteAll, {},
                                          errors);
}

bool CSourceTable::bTableExistsAndMatches() {
    return m_checked || (bCheckTableInDatabase(m_checked) && m_checked);
}

// Answers whether the table exists.
bool CSourceTable::bCheckTableInDatabase(bool& matches) {
    matches = false;
    if (!m_structure.bCheckDescription())
        return false;
    if (const Ref<CTableDescription> columns = m_structure.pDescribeTable(m_source.pGetErrorContext())) {
        m_structure.TakeDatabaseDescription(*columns, m_source.pGetErrorContext());
        matches = columns->bCheckItemsPresent(*m_source.pGetTableDescription(), m_source.pGetErrorContext());
        return true;
    }
    if (!m_source.pGetErrorContext())
        return false;

    if (m_source.pGetErrorContext()->bHasError())
        m_source.pGetErrorContext()->InsertMessage(MessageId::CannotOpenFile, m_source.pszGetFileName(), u"");
    else
        m_source.bFail(ErrorId::CannotOpenFile, Site{12}, {}, m_source.pszGetFileName(), u"");
    if (m_source.pGetErrorContext()->nGetKind() == ErrorKind::General)
        m_source.pGetErrorContext()->SetKind(ErrorKind::TableNotFound);
    return false;
}

void CSourceTable::RefreshWorkingName() {
    const bool named = m_nameSource && !m_nameSource->WorkingName().bIsEmpty();
    m_workingName.SetText(named ? m_nameSource->WorkingName().View() : m_source.pszGetFileName());
}

}  // namespace ov
