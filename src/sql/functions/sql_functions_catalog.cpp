// The lists of tables, schemas, columns and relations that plain SQL can give.
#include <algorithm>

#include "foundation/containers/wide_string_array.h"
#include "foundation/host/host_services.h"
#include "foundation/text/format.h"
#include "foundation/text/sql_text.h"
#include "foundation/text/text_helpers.h"
#include "framework/description/table_description.h"
#include "framework/driver/driver.h"
#include "framework/services/text_result.h"
#include "sql/functions/foreign_keys.h"
#include "sql/functions/sql_functions.h"
#include "sql/result/sql_result.h"

namespace ov {

namespace {

// Empty when the options name no kind of table.
CWideString BuildTableTypeCondition(ListOptions options) {
    // Each kind asked for adds one comparison, so user tables and views together give
    // TABLE_TYPE='BASE TABLE' OR TABLE_TYPE='VIEW'. The callers test the joined text for emptiness
    // to learn whether tables are wanted at all.
    CWideStringArray alternatives;
    if (options.bHas(TableListOption::UserTables))
        alternatives.AddText(u"TABLE_TYPE='BASE TABLE'");
    if (options.bHas(TableListOption::SystemTables))
        alternatives.AddText(u"TABLE_TYPE='SYSTEM TABLE'");
    if (options.bHas(TableListOption::Views))
        alternatives.AddText(u"TABLE_TYPE='VIEW'");
    return alternatives.Join(u" OR ");
}

// The type condition can be a chain of ORs. AND binds more tightly, so without the brackets the
// schema would limit only the last alternative. The schema goes through the connection's literal
// writer, which makes it a text literal for that connection.
CWideString BuildSchemaTablesQuery(TextView schema, TextView typeCondition,
                                   const CConnectionBase& connection) {
    CSqlText literal;
    connection.WriteTextLiteral(literal, schema);
    return Format(
        u"SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES"
        u" WHERE (%s) AND TABLE_SCHEMA = %s ORDER BY TABLE_NAME",
        typeCondition, literal.Wide());
}

// The name of the table's composite key over exactly these columns, or else the columns themselves.
CWideString KeyOrColumnNames(const std::vector<CWideString>& columns, const CTableDescription* table) {
    // Two different types are compared here, a key's component and a plain column name, so
    // std::ranges::equal needs this predicate.
    const auto bSameName = [](const Ref<CItemDescription>& component, const CWideString& name) {
        return name.bEqualsNoCase(component->pszGetName());
    };
    // A single column is always given by its own name, so callers may pass a null table for it.
    if (table && columns.size() > 1) {
        for (const Ref<CItemDescription>& item : table->Items()) {
            // The ranges must agree in length and order: a key over A,B matches neither B,A nor A
            // alone.
            if (item->bIsCompositeKey() && std::ranges::equal(item->Components(), columns, bSameName))
                return item->pszGetName();
        }
    }
    CWideStringArray names;
    for (const CWideString& column : columns)
        names.AddText(column);
    return names.Join(u",");
}

}  // namespace

// `visit` reads the current row of the result that it is given, and may fail.
template <class Visitor>
bool CSqlFunctions::bForEachRow(IConnection& connection, TextView sql, Visitor visit) {
    // A null result means that the statement failed. A statement that gives no columns has no rows
    // to visit and counts as a success.
    const Ref<CSqlResult> result = pRun(connection, sql, nullptr, pGetErrors());
    if (!result || result->nGetColumnCount() == 0)
        return static_cast<bool>(result);
    while (result->bFetchNext(pGetErrors())) {
        // Running off the end is a successful fetch, so this is the only way out of the loop with
        // true. A failed fetch and a visitor that answers false both end in the false below.
        if (result->bIsAtEnd())
            return true;
        if (!visit(*result))
            break;
    }
    return false;
}

// Values gathered before a failure stay in `values`, so the callers drop the array when this
// answers false. A NULL becomes an empty text and still takes its place.
bool CSqlFunctions::bCollectFirstColumn(CWideStringArray& values, IConnection& connection, TextView sql) {
    return bForEachRow(connection, sql, [&](CSqlResult& row) {
        CWideString value;
        if (!row.bAppendColumnText(value, 0, pGetErrors()))
            return false;
        values.AddText(value);
        return true;
    });
}

Ref<CTableDescription> CSqlFunctions::pLoadTable(TextView table, IConnection& connection) {
    return m_driver ? m_driver->pDescribeTable(table, connection) : nullptr;
}

bool CSqlFunctions::bListTablesOfConnection(CTypedValue& list, IConnection& connection, TextView filter,
                                            ListOptions options) {
    CWideStringArray lines;
    // The column numbers follow the order of the SELECT below: name, schema, type. The two must be
    // changed together.
    const auto bAddLine = [&](CSqlResult& row) {
        CWideString name;
        CWideString schema;
        CWideString type;
        if (!row.bAppendColumnText(name, 0, pGetErrors()) ||
            !row.bAppendColumnText(schema, 1, pGetErrors()) || !row.bAppendColumnText(type, 2, pGetErrors()))
            return false;
        // The database says BASE TABLE where the list says TABLE; other types pass through
        // unchanged.
        if (type.bEqualsNoCase(u"BASE TABLE"))
            type = u"TABLE";
        // A table Customers in schema dbo gives "dbo.Customers" or, in the extended form,
        // Customers, dbo, an empty field and TABLE, parted by tabs.
        lines.AddText(options.bHas(TableListOption::Extended) ? Format(u"%s\t%s\t\t%s", name, schema, type)
                                                              : schema + u'.' + name);
        return true;
    };

    // Without any kind of table there is no query, and the list becomes an empty text with
    // success.
    if (const CWideString types = BuildTableTypeCondition(options); !types.bIsEmpty()) {
        const CWideString sql = Format(
            u"SELECT TABLE_NAME, TABLE_SCHEMA, TABLE_TYPE FROM INFORMATION_SCHEMA.TABLES"
            u" WHERE %s ORDER BY TABLE_SCHEMA, TABLE_NAME",
            filter.empty() ? types : types + u' ' + filter);
        if (!bForEachRow(connection, sql, bAddLine))
            return false;
    }
    // The sort works on whole lines. Extended lines begin with the table name and plain ones with
    // the schema, so the same option orders the two forms differently.
    if (options.bHas(TableListOption::Sorted))
        lines.SortNoCase();
    return bSetTextResult(list, lines.Join(kNewLine), pGetErrors());
}

// The answer has two shapes: schema names alone on one line, parted by tabs, or one line for each
// schema with its tables behind it. `list` is assigned only at the end, so a failed query leaves
// it as it was.
bool CSqlFunctions::bListSchemas(CWideString& list, IConnection& connection, ListOptions options) {
    CWideStringArray schemas;
    if (!bCollectFirstColumn(schemas, connection,
                             u"SELECT SCHEMA_NAME FROM INFORMATION_SCHEMA.SCHEMATA ORDER BY SCHEMA_NAME"))
        return false;
    const CWideString types = BuildTableTypeCondition(options);
    if (types.bIsEmpty()) {
        list = schemas.Join(u"\t");
        return true;
    }

    // Sorted here, before the lines are made, so only the schemas are reordered; the tables keep
    // the order that the database gave.
    if (options.bHas(TableListOption::Sorted))
        schemas.SortNoCase();
    CWideStringArray lines;
    // One further query runs for each schema. A schema without matching tables still gets a line,
    // with its name and a tab.
    for (const CWideString& schema : schemas) {
        CWideStringArray tables;
        if (!bCollectFirstColumn(tables, connection,
                                 BuildSchemaTablesQuery(schema, types, connection.SqlForm())))
            return false;
        lines.AddText(schema + u'\t' + tables.Join(u"\t"));
    }
    list = lines.Join(kNewLine);
    return true;
}

bool CSqlFunctions::bListColumnsOfConnection(CTypedValue& list, CConnectionBase& connection, TextView table) {
    const Ref<CTableDescription> description = pLoadTable(table, connection);
    // Null is how a caller tells a table that could not be described from one that has no columns,
    // which gives an empty text.
    if (!description) {
        list.SetNull();
        return false;
    }
    CWideStringArray names;
    for (const Ref<CItemDescription>& item : description->Items()) {
        // The listing ends at the first composite key, so an item that follows one in the
        // description is not listed either.
        if (item->bIsCompositeKey())
            break;
        names.AddText(item->pszGetName());
    }
    return bSetTextResult(list, names.Join(kNewLine), pGetErrors());
}

bool CSqlFunctions::bListRelations(CTypedValue& list, IConnection& connection, TextView table,
                                   CTableDescription* description, ListOptions options) {
    // `list` is left untouched here, and also further down when no definition was read; both count
    // as success.
    if (!connection.GetRules().listsRelations)
        return true;

    // For a view the answer has other columns.
    CWideString definition;
    // The statement text is in the second column. Under any other column name the row is accepted
    // but `definition` stays empty, which ends the call early and without an error.
    const auto bReadDefinition = [&](CSqlResult& row) {
        const CResultColumn* const column = row.pGetColumn(1, pGetErrors());
        return column && (!column->name.bEqualsNoCase(u"Create Table") ||
                          row.bAppendColumnText(definition, 1, pGetErrors()));
    };
    const CWideString name =
        connection.QuoteIdentifier(description ? description->pszGetTableName() : table, pGetErrors());
    if (!bForEachRow(connection, u"SHOW CREATE TABLE " + name, bReadDefinition))
        return false;
    if (definition.bIsEmpty())
        return true;
    // A relation has only the extended form of line.
    const bool extended = options.bHas(TableListOption::Extended);
    return bSetTextResult(list, extended ? RelationLines(definition, table, description, connection) : u"",
                          pGetErrors());
}

// Gives one line for each foreign key found in the table's CREATE TABLE text. A description
// supplied by the caller saves loading it again.
CWideString CSqlFunctions::RelationLines(TextView definition, TextView table, CTableDescription* description,
                                         IConnection& connection) {
    const Ref<CTableDescription> own =
        description ? Ref<CTableDescription>(description) : pLoadTable(table, connection);
    if (!own)
        return {};
    CWideStringArray lines;
    for (const ForeignKey& key : ParseForeignKeys(definition)) {
        // KeyOrColumnNames looks into a table only for two or more columns, so the referenced
        // table is described only then. If that fails, the key gets no line.
        const bool composite = key.referencedColumns.size() > 1;
        const Ref<CTableDescription> referenced =
            composite ? pLoadTable(key.referencedTable, connection) : nullptr;
        if (composite && !referenced)
            continue;
        // The referenced side comes first and the table that holds the foreign key second.
        lines.AddText(RelationLine(
            key.name, {key.referencedTable, KeyOrColumnNames(key.referencedColumns, referenced.Get())},
            {table, KeyOrColumnNames(key.columns, own.Get())}, key.rules));
    }
    return lines.Join(kNewLine);
}

}  // namespace ov
