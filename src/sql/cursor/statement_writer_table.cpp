// The CREATE TABLE and DROP TABLE statements.

#include "sql/connection/dialect.h"
#include "sql/cursor/sql_data_source.h"
#include "sql/cursor/statement_writer.h"

namespace ov {
namespace {

// Gives empty text for an item without an expression, and the caller takes that emptiness as the
// sign of a plain column. With expression a+b the result is "AS (a+b)", and the dialect's storage
// text follows only when the item stores its value.
CWideString ComputedPart(const IItemDescription& item, const CConnectionBase& connection) {
    const TextView expression = item.pszGetExpression();
    if (expression.empty())
        return {};
    const TextView storage = connection.GetDialect().storedComputed;
    return Concat(u"AS (", expression, u")", item.bIsStoredExpression() ? storage : TextView());
}

// An automatic identifier becomes the primary key even when the item isn't flagged as one. The
// primary key is tested first, so an item that is also unique gets no second constraint.
TextView pszConstraintOf(const IItemDescription& item) {
    if (item.bIsPrimaryKey() || bIsAutoIdItemType(item.nGetType()))
        return u" PRIMARY KEY ";
    return item.bIsUniqueKey() ? u" UNIQUE " : u"";
}

}  // namespace

bool CStatementWriter::bWriteColumnDefinition(const IItemDescription& item, CErrorContext* errors) {
    CConnectionBase& connection = m_cursor.Connection();
    const CWideString computed = ComputedPart(item, connection);
    // Some databases work out the type of a computed column, and refuse to be told.
    const bool needsType = computed.bIsEmpty() || connection.GetDialect().typesComputedColumns;
    // Stays empty when the database works out the type itself, and the loop below then leaves it
    // out.
    CWideString type;
    if (needsType && !connection.bFormatColumnType(item, type))
        return m_cursor.bFail(errors, ErrorId::ColumnTypeRefused, Site{1}, item.pszGetName(),
                              Owner().pszGetTableName(), item.pszGetName());

    m_cursor.m_statement->AppendText(connection.QuoteIdentifier(item.pszGetName(), errors));
    // The order is fixed by SQL: type, then expression, then constraint, all after the column's
    // name.
    for (const TextView part : {type.View(), computed.View(), pszConstraintOf(item)}) {
        if (!part.empty())
            m_cursor.m_statement->AppendText(Concat(u' ', part));
    }
    return true;
}

bool CStatementWriter::bWriteCreateTable(IStatement& statement, CErrorContext* errors) {
    // Attaching must come first, because bWriteColumnDefinition writes to the statement through
    // the cursor.
    m_cursor.Attach(statement).AppendText(Concat(u"CREATE TABLE ", Owner().pszGetSqlTableName(), u"( "));
    TextView separator;
    for (const Ref<CItemDescription>& item : Owner().pGetTableDescription()->Items()) {
        // A composite key has no column of its own. It is skipped before the separator is touched,
        // so it leaves no stray comma.
        if (item->bIsCompositeKey())
            continue;
        // The exchange gives empty text for the first column and a comma for the later ones.
        statement.AppendText(std::exchange(separator, u", "));
        // On failure the text written so far stays in the statement.
        if (!bWriteColumnDefinition(*item, errors))
            return false;
    }
    statement.AppendText(u" )");
    return true;
}

bool CStatementWriter::bWriteDropTable(IStatement& statement, CErrorContext* /*errors*/) {
    m_cursor.Attach(statement).AppendText(Concat(u"DROP TABLE ", Owner().pszGetSqlTableName()));
    statement.AppendText(m_cursor.Connection().GetDialect().dropTableSuffix);
    return true;
}

}  // namespace ov
