// Opening, creating, dropping and emptying the table.
#include "framework/source/source_table.h"
#include "framework/record/record_layout.h"
#include "framework/source/source_cursors.h"
#include "framework/source/source_query.h"
#include "framework/source/source_statements.h"
#include "framework/source/source_structure.h"
#include "framework/source/source_writer.h"

namespace ov {
// A table that is already open costs only the name refresh. Otherwise the check comes before the
// layout, and it asks the database only while m_checked is false.
bool CSourceTable::bOpen() {
    RefreshWorkingName();
    if (!m_isOpen)
        m_isOpen = bTableExistsAndMatches() && m_structure.bBuildRecordLayout(m_context.pGetErrorContext());
    return m_isOpen || m_context.bFailRecoverably();
}

bool CSourceTable::bOpenOrCreate() {
    RefreshWorkingName();
    // The answer says whether the table exists, and m_checked receives whether it has every item.
    // A table that exists but lacks an item is therefore a failure and is never created over. When
    // it matches, bOpen finds m_checked set and does not ask the database again.
    if (bCheckTableInDatabase(m_checked))
        return m_checked ? bOpen() : m_context.bFailRecoverably();
    // The failed look has left a CannotOpenFile error behind. A missing table is expected here, so
    // the error is cleared before the create records its own.
    if (m_context.pGetErrorContext())
        m_context.pGetErrorContext()->Reset();
    return bCreateAndOpen(false);
}

bool CSourceTable::bCreateAndOpen(bool dropFirst) {
    RefreshWorkingName();
    // Forgotten before the attempt, so that a create failing halfway leaves no check that speaks
    // of the earlier table.
    ForgetCheck();
    m_isOpen = m_structure.bCheckDescription() &&
               m_access.bCreateTable(dropFirst ? TableAction::Replace : TableAction::Create,
                                     m_context.pGetErrorContext()) &&
               m_structure.bBuildRecordLayout(m_context.pGetErrorContext());
    return m_isOpen || m_context.bFailRecoverably();
}

bool CSourceTable::bDropTable() {
    RefreshWorkingName();
    ForgetCheck();
    if (!m_structure.bCheckDescription() ||
        !m_access.bCreateTable(TableAction::Drop, m_context.pGetErrorContext()))
        return m_context.bFailRecoverably();
    // Reached only after a successful drop: a refused one leaves the open state as it was, though
    // the check is forgotten.
    m_isOpen = false;
    return true;
}

bool CSourceTable::bDeleteAllRecords() {
    RefreshWorkingName();
    if (!bDeleteAllRows(m_context.pGetErrorContext()))
        return m_context.bFailRecoverably();
    // The next bOpen builds the layout anew, but m_checked is left alone, as emptying a table does
    // not change its items.
    m_isOpen = false;
    return true;
}

// Databases do not agree on how they say "no such table", so after a refusal we look for ourselves.
// In doubt a replacement may go on, as a table that is still there will refuse its CREATE.
bool CSourceTable::bRunDropTable(ICursor& cursor, TableAction action, CErrorContext* errors) {
    return m_statements.bExecuteStatement(cursor, StatementKind::DropTable, {}, errors) ||
           (action == TableAction::Drop ? m_access.bIsTableMissing() : !m_structure.pDescribeTable(nullptr));
}

bool CSourceTable::bDeleteAllRows(CErrorContext* errors) {
    if (!m_context.Connection().bOpen(errors))
        return false;
    if (m_queries.bIsQuery())
        return m_writer.bDeleteRowByRow();
    m_keepers.CloseSource();
    return m_structure.bBuildRecordLayout(errors) &&
           m_statements.bExecuteStatement(*m_cursors.pCreateScratchCursor(), StatementKind::DeleteAll, {},
                                          errors);
}

bool CSourceTable::bTableExistsAndMatches() {
    // m_checked is handed over by reference, so the last operand reads what the call has just
    // written.
    return m_checked || (bCheckTableInDatabase(m_checked) && m_checked);
}

// Answers whether the table exists.
bool CSourceTable::bCheckTableInDatabase(bool& matches) {
    // Cleared first because the caller may pass m_checked itself, and every early return must
    // leave it false.
    matches = false;
    if (!m_structure.bCheckDescription())
        return false;
    if (const Ref<CTableDescription> columns = m_structure.pDescribeTable(m_context.pGetErrorContext())) {
        m_structure.TakeDatabaseDescription(*columns, m_context.pGetErrorContext());
        // A missing item changes only `matches`; the function still answers true, since the table
        // is there.
        matches =
            columns->bCheckItemsPresent(*m_context.pGetTableDescription(), m_context.pGetErrorContext());
        return true;
    }
    if (!m_context.pGetErrorContext())
        return false;

    if (m_context.pGetErrorContext()->bHasError())
        m_context.pGetErrorContext()->InsertMessage(MessageId::CannotOpenFile, m_context.pszGetFileName(),
                                                    u"");
    else
        m_context.bFail(ErrorId::CannotOpenFile, Site{12}, {}, m_context.pszGetFileName(), u"");
    // Only the general kind is refined, so a more specific kind set by the failed description
    // survives.
    if (m_context.pGetErrorContext()->nGetKind() == ErrorKind::General)
        m_context.pGetErrorContext()->SetKind(ErrorKind::TableNotFound);
    return false;
}

void CSourceTable::RefreshWorkingName() {
    const bool named = m_nameSource && !m_nameSource->bIsEmpty();
    m_workingName.SetText(named ? m_nameSource->View() : m_context.pszGetFileName());
}

}  // namespace ov
