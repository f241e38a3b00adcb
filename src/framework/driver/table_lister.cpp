/*
 * Builds one query over Oracle's dictionary views from the options, runs it and turns each row
 * into a line of text. bListTables drives this: it makes the query, opens the connection, lets
 * bReadLines gather the lines and hands them over as a single value. SetConnection has to be
 * called before it, as the connection is used without a check. Errors go to two places: opening
 * the connection and creating the query use the lister's own context, later steps the one passed
 * in.
 */
#include "framework/driver/table_lister.h"

#include "foundation/text/quoted_text.h"
#include "foundation/text/text_helpers.h"
#include "foundation/values/typed_value.h"
#include "framework/ports/connection.h"
#include "framework/record/data_item.h"
#include "framework/services/error_context.h"
#include "framework/services/text_result.h"
#include "framework/source/internal_query.h"

namespace ov {
namespace {

// The schemas that Oracle installs for itself.
constexpr TextView kSystemOwners =
    u"('AURORA$ORB$UNAUTHENTICATED','AURORA$JIS$UTILITY$','OSE$HTTP$ADMIN','CTXSYS','DBSNMP','DIP',"
    u"'DMSYS','EXFSYS','LBACSYS','MDDATA','MDSYS','MGMT_VIEW','MTSSYS','ODM','ODM_MTR','OLAPSYS',"
    u"'OWBSYS','ORDPLUGINS','ORDSYS','OUTLN','SI_INFORMTN_SCHEMA','SYS','SYSMAN','SYSTEM','TSMSYS',"
    u"'WK_TEST','WKSYS','WKPROXY','WMSYS','XDB')";

void AppendOwnerLiteral(CWideStringBuilder& sql, TextView owner) {
    // Oracle keeps names written without quotes in upper case, so "scott" has to become 'SCOTT' to
    // match.
    CWideString upper = owner;
    upper.MakeUpper();
    sql << EncloseInQuotes(upper, u'\'');
}

// The first part starts the statement and later ones join it with UNION, so each part must give
// the same three columns.
CWideStringBuilder& StartSelect(CWideStringBuilder& sql) {
    return sql << (sql.bIsEmpty() ? u"SELECT " : u" UNION SELECT ");
}

// NULL reads as the empty text.
bool bReadText(CWideString& text, CDataItem& column, CErrorContext* errors) {
    CTypedValue value;
    if (!column.bGetWholeValue(value, errors))
        return false;
    // A value that cannot be changed to text also reads as empty and is no error; only a failed
    // fetch of the value is.
    const bool isText =
        !value.bIsNullOrUntyped() && value.nChangeType(ValueType::UnicodeString) == ResultCode::Ok;
    text = isText ? value.GetWideText() : TextView();
    return true;
}

}  // namespace

// For owner SCOTT, name EMP and type TABLE the line is SCOTT.EMP; the extended form adds two tabs,
// SCOTT, a tab and TABLE.
void AppendTableListLine(CWideStringBuilder& list, TextView owner, TextView name, TextView type,
                         TableListOptions options) {
    if (!list.bIsEmpty())
        list << kNewLine;
    if (!owner.empty() && !bEqualAsciiNoCase(owner, u"PUBLIC"))
        list << owner << u'.';
    list << name;
    if (options.bHas(TableListOption::Extended))
        list << u"\t\t" << owner << u'\t' << type;
}

// No options at all means user tables. Sorted alone is not empty, yet names no kind of object, so
// it gives an empty query.
CWideString BuildOracleTableQuery(TableListOptions options, TextView owner) {
    if (options.bIsEmpty())
        options = TableListOption::UserTables;
    const bool user = options.bHas(TableListOption::UserTables);
    const bool system = options.bHas(TableListOption::SystemTables);

    CWideStringBuilder sql;
    if (user || system) {
        StartSelect(sql) << u"OWNER,TABLE_NAME,'TABLE' AS TYPE FROM SYS.ALL_TABLES";
        // A given owner replaces the split into user and system tables. Without one, asking for
        // both kinds needs no condition.
        if (!owner.empty())
            AppendOwnerLiteral(sql << u" WHERE OWNER=", owner);
        else if (user != system)
            sql << (system ? u" WHERE OWNER IN " : u" WHERE OWNER NOT IN ") << kSystemOwners;
    }
    if (options.bHas(TableListOption::Views)) {
        StartSelect(sql) << u"OWNER,VIEW_NAME AS TABLE_NAME,'VIEW' AS TYPE FROM SYS.ALL_VIEWS";
        if (!system)
            sql << u" WHERE OWNER NOT IN " << kSystemOwners;
        StartSelect(sql) << u"OWNER, SYNONYM_NAME AS TABLE_NAME,'SYNONYM' AS TYPE FROM SYS.ALL_SYNONYMS";
        // Tests the owner of the object behind the synonym. NULL is let in explicitly, since NOT
        // IN is never true for it.
        if (!system)
            sql << u" WHERE TABLE_OWNER IS NULL OR TABLE_OWNER NOT IN " << kSystemOwners;
    }
    if (options.bHas(TableListOption::Procedures)) {
        // ALL_SOURCE has a row for each line of source, so grouping leaves one row per routine.
        StartSelect(sql) << u"OWNER,NAME AS TABLE_NAME, TYPE FROM SYS.ALL_SOURCE "
                            u"WHERE TYPE IN ('PROCEDURE','FUNCTION') GROUP BY OWNER,NAME,TYPE";
    }
    // Comes last because it sorts the whole union; the aliases above give all parts these column
    // names.
    if (!sql.bIsEmpty() && options.bHas(TableListOption::Sorted))
        sql << u" ORDER BY OWNER,TABLE_NAME,TYPE";
    return sql.View();
}

CTableLister::CTableLister(CErrorContext* errors) : m_errors(errors) {}

CTableLister::~CTableLister() = default;

void CTableLister::SetConnection(IConnection& connection) {
    m_connection = Ref<IConnection>(&connection);
}

bool CTableLister::bListTables(CTypedValue& list, TableListOptions options, TextView owner,
                               CErrorContext* errors) {
    const CWideString sql = BuildOracleTableQuery(options, owner);
    CWideStringBuilder lines;
    // The connection is opened even when the query is empty, in which case the list is empty and
    // the call succeeds.
    if (!m_connection->bOpen(m_errors.Get()) ||
        (!sql.bIsEmpty() && !bReadLines(lines, sql, options, errors))) {
        list.SetNull();
        return false;
    }
    return bSetTextResult(list, lines, errors);
}

bool CTableLister::bReadLines(CWideStringBuilder& lines, TextView sql, TableListOptions options,
                              CErrorContext* errors) {
    const auto query = CInternalQuery::pCreate(sql, *m_connection, m_errors.Get());
    if (!query)
        return false;
    const auto quoted = [&](TextView name) {
        return name.empty() ? CWideString() : m_connection->QuoteIdentifier(name, errors);
    };

    CWideString owner;
    CWideString name;
    CWideString type;
    // The end of the rows is told by atEnd, not by a failed fetch. On failure the lines read so
    // far stay in the builder, but bListTables drops them.
    for (ReadMode mode = ReadMode::First;; mode = ReadMode::Next) {
        bool atEnd = false;
        if (!query->bFetch(mode, atEnd, errors))
            return false;
        if (atEnd)
            return true;
        if (!bReadText(owner, *query->pGetColumn(0), errors) ||
            !bReadText(name, *query->pGetColumn(1), errors) ||
            !bReadText(type, *query->pGetColumn(2), errors))
            return false;
        if (!name.bIsEmpty())
            AppendTableListLine(lines, quoted(owner), quoted(name), type, options);
    }
}

}  // namespace ov
