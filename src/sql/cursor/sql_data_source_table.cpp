// The CREATE TABLE and DROP TABLE statements.

#include "sql/connection/dialect.h"
#include "sql/cursor/sql_data_source.h"

namespace ov {
namespace {

CWideString ComputedPart(const IItemDescription& item, const CConnectionBase& connection) {
    const TextView expression = item.pszGetExpression();
    if (expression.empty())
        return {};
    const TextView storage = connection.GetDialect().storedComputed;
    return Concat(u"AS (", expression, u")", item.bIsStoredExpression() ? storage : TextView());
}

TextView pszConstraintOf(const IItemDescription& item) {
    if (item.bIsPrimaryKey() || bIsAutoIdItemType(item.nGetType()))
        return u" PRIMARY KEY ";
    return item.bIsUniqueKey() ? u" UNIQUE " : u"";
}

}  // namespace

bool CSqlDataSource::bWriteColumnDefinition(const IItemDescription& item, CErrorContext* errors) {
    const CWideString computed = ComputedPart(item, Connection());
    // Some databases work out the type of a computed column, and refuse to be told.
    const bool needsType = computed.bIsEmpty() || Connection().GetDialect().typesComputedColumns;
    CWideString type;
    if (needsType && !Connection().bFormatColumnType(item, type))
        return bFail(errors, ErrorId::ColumnTypeRefused, Site{1}, item.pszGetName(),
                     m_source.pszGetTableName(), item.pszGetName());

    m_statement->AppendText(Connection().QuoteIdentifier(item.pszGetName(), errors));
    for (const TextView part : {type.View(), computed.View(), pszConstraintOf(item)}) {
        if (!part.empty())
            m_statement->AppendText(Concat(u' ', part));
    }
    return true;
}

bool CSqlDataSource::bWriteCreateTable(IStatement& statement, CErrorContext* errors) {
    Attach(statement).AppendText(Concat(u"CREATE TABLE ", m_source.pszGetSqlTableName(), u"( "));
    TextView separator;
    for (const Ref<CItemDescription>& item : m_source.pGetTableDescription()->Items()) {
        if (item->bIsCompositeKey())
            continue;
        statement.AppendText(std::exchange(separator, u", "));
        if (!bWriteColumnDefinition(*item, errors))
            return false;
    }
    statement.AppendText(u" )");
    return true;
}

bool CSqlDataSource::bWriteDropTable(IStatement& statement, CErrorContext* /*errors*/) {
    Attach(statement).AppendText(Concat(u"DROP TABLE ", m_source.pszGetSqlTableName()));
    statement.AppendText(Connection().GetDialect().dropTableSuffix);
    return true;
}

}  // namespace ov
