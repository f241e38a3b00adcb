/*
 * Holds what differs between databases as constant rows, one for each database that has its own. A
 * row names just the fields in which it departs from the defaults of Dialect, and the designators
 * must keep the order of the fields there. DialectOf picks the row for a kind; a connection keeps
 * its address through SetDialect and reads the fields from it. The digit forms are templates whose
 * marks are filled in by Expand in connection_base_dialect.cpp.
 */
#include "sql/connection/dialect.h"

#include "sql/connection/database_kind.h"

namespace ov {

namespace {

constexpr int32_t kOracleLostLinkCodes[] = {
    3113,  // end of file on the communication channel
    3114,  // not connected
    3135,  // the connection lost contact
};

constexpr int32_t kMySqlLostLinkCodes[] = {
    2006,  // the server has gone away
    2013,  // lost during a query
    2055,  // lost, with the system's reason
};

// The last text goes behind the first argument: LEFT(x,3) becomes SUBSTR(x,1,3), and a hex call
// gets its format the same way. Right changes just its name here.
constexpr FunctionSpelling kOracleFunctions[] = {
    {NodeCode::Left, u"SUBSTR", {}, u",1"},
    {NodeCode::Right, u"SUBSTR"},
    {NodeCode::Mid, u"SUBSTR"},
    {NodeCode::Substring, u"SUBSTR"},
    {NodeCode::Len, u"LENGTH"},
    {NodeCode::Ceiling, u"CEIL"},
    {NodeCode::SubstringFrom, u"SUBSTR"},
    {NodeCode::SubstringFromFor, u"SUBSTR"},
    {NodeCode::CharLength, u"LENGTH"},
    {NodeCode::CharacterLength, u"LENGTH"},
    {NodeCode::OctetLength, u"LENGTHB"},
    {NodeCode::Position, u"INSTR"},
    {NodeCode::Hex, u"TO_CHAR", {}, u",'FMXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX'"},
};

// Lists the spellings that the server does not know. Length becomes LEN here, while Oracle's list
// turns Len into LENGTH.
constexpr FunctionSpelling kSqlServerFunctions[] = {
    {NodeCode::Mid, u"SUBSTRING"},
    {NodeCode::Substr, u"SUBSTRING"},
    {NodeCode::Length, u"LEN"},
};

constexpr FunctionSpelling kSybaseFunctions[] = {
    {NodeCode::Mid, u"SUBSTRING"},
    {NodeCode::Substr, u"SUBSTRING"},
    {NodeCode::Length, u"CHAR_LENGTH"},
};

constexpr FunctionSpelling kPostgreSqlFunctions[] = {
    {NodeCode::Left, u"SUBSTRING", {}, u",1"},
    {NodeCode::Right, u"SUBSTRING"},
    {NodeCode::Mid, u"SUBSTRING"},
    {NodeCode::Substr, u"SUBSTRING"},
};

constexpr FunctionSpelling kDb2Functions[] = {
    {NodeCode::Mid, u"SYSIBM.SUBSTR"},
    {NodeCode::Upper, u"UCASE"},
    {NodeCode::Lower, u"LCASE"},
    {NodeCode::Substr, u"SYSIBM.SUBSTR"},
    {NodeCode::Substring, u"SYSIBM.SUBSTR"},
    {NodeCode::Len, u"LENGTH"},
};

constexpr FunctionSpelling kKind8Functions[] = {
    {NodeCode::Mid, u"SUBSTR"},
    {NodeCode::Len, u"LENGTH"},
};

// The third text goes before the argument, which gives TRIM(LEADING FROM x). HEX puts 0x before
// its digits, so SUBSTR(HEX(x),3) starts behind it; the name opens one bracket more, and the last
// text closes it.
constexpr FunctionSpelling kInformixFunctions[] = {
    {NodeCode::IfNull, u"NVL"},
    {NodeCode::IsNullFunction, u"NVL"},
    {NodeCode::Left, u"SUBSTR", {}, u",1"},
    {NodeCode::Right, u"SUBSTR"},
    {NodeCode::Mid, u"SUBSTR"},
    {NodeCode::Substring, u"SUBSTR"},
    {NodeCode::LeftTrim, u"TRIM", u"LEADING FROM "},
    {NodeCode::RightTrim, u"TRIM", u"TRAILING FROM "},
    {NodeCode::Len, u"LENGTH"},
    {NodeCode::Hex, u"SUBSTR(HEX", {}, u"),3"},
};

constexpr FunctionSpelling kSqliteFunctions[] = {
    {NodeCode::Left, u"SUBSTR", {}, u",1"},
    {NodeCode::Right, u"SUBSTR"},
    {NodeCode::Substring, u"SUBSTR"},
    {NodeCode::Len, u"LENGTH"},
};

// Nothing but defaults, for a database of which nothing is known.
constexpr Dialect kGeneric{};

// Has no digit forms of its own, so ForVersion supplies those with milliseconds by the server's
// version. Oracle stores empty text as NULL, which emptyTextIsNull tells the callers.
constexpr Dialect kOracle{
    .quoting = Quoting::WhenNeeded,
    .marksUnicodeLiterals = true,
    .rowLimit = RowLimitSyntax::FetchFirst,
    .wrapsSubSelects = true,
    .sortsNullFirst = false,
    .varchar = {u"VARCHAR2", 4000, u"CLOB"},
    .nvarchar = {u"NVARCHAR2", 2000, u"NCLOB"},
    .dates = {.syntax = DateSyntax::Conversion},
    .right = RightSubstring::WithinText,
    .reordersArguments = true,
    .aliasesTakeAs = false,
    .dropTableSuffix = u" CASCADE CONSTRAINT",
    .lostLinkCodes = kOracleLostLinkCodes,
    .rules = {.emptyTextIsNull = true},
    .functions = kOracleFunctions,
};

// The digit forms convert to a fixed style and strip the separators: 14:07:09:120 in style 114
// becomes 140709120. There is no minutes form, so TimeDigitsExpression cuts the seconds with
// SUBSTRING. Day zero of this server lies in 1900, hence yearForZero. With computesOnRead,
// bCheckSourceForKind is false for a computed column that is not stored.
constexpr Dialect kSqlServer{
    .marksUnicodeLiterals = true,
    .rowLimit = RowLimitSyntax::Top,
    .likeHasBrackets = true,
    .wrapsSubSelects = true,
    .namesSubSelects = true,
    .varchar = {u"VARCHAR", 8000, u"CLOB"},
    .nvarchar = {u"NVARCHAR", 4000, u"NCLOB"},
    .dates = {.yearForZero = 1900},
    .digits =
        {
            .date = u"REPLACE(CONVERT(varchar(10),$,20),'-','')",
            .minutes = {},
            .seconds = u"REPLACE(CONVERT(varchar(8),$,108),':','')",
            .fraction = u"REPLACE(REPLACE(CONVERT(varchar(12),$,114),':',''),'.','')",
            .dateTime =
                u"REPLACE(REPLACE(REPLACE(REPLACE(CONVERT(varchar(23),$,121),'-',''),' ',''),':',''),'.','')",
            .substring = u"SUBSTRING",
        },
    .storedComputed = u" PERSISTED",
    .typesComputedColumns = false,
    .computesOnRead = true,
    .rules = {.nullsAreDuplicateKeys = true, .zeroDateIsNull = true, .numericDigitsOfColumn = true},
    .functions = kSqlServerFunctions,
};

// FORMAT gives no milliseconds here, so zeros stand for them. The ~ becomes as many as are wanted,
// two for a time of 8 digits, and the text has its right length at once; a fractionLength of 0
// therefore turns the cut off. Text larger than 255 becomes a TEXT column.
constexpr Dialect kAccess{
    .rowLimit = RowLimitSyntax::Top,
    .likeEscape = LikeEscape::ProviderWildcards,
    .digits =
        {
            .date = u"FORMAT($,'YYYYMMdd')",
            .minutes = u"FORMAT($,'HHmm')",
            .seconds = u"FORMAT($,'HHmmss')",
            .fraction = u"(FORMAT($,'HHmmss') + '~')",
            .dateTime = u"(FORMAT($,'YYYYMMddHHmmss') + '000')",
            .fractionLength = 0,
            .substring = u"SUBSTRING",
        },
    .maxVarcharText = 255,
    .rules = {.badDateIsNull = true, .roundsCurrency = true},
};

// Each STUFF deletes one colon. The second is at position 6 of 14:07:09, but at 5 once the first
// is gone, so the order of the two matters. Adding 1000 to the milliseconds keeps their leading
// zeros: 7 gives 1007, and from the second character on that is 007.
constexpr Dialect kSybase{
    .wrapsSubSelects = true,
    .namesSubSelects = true,
    .maxSortColumns = 31,
    .digits =
        {
            .date = u"CONVERT(VARCHAR(8),$,112)",
            .minutes = u"STUFF(CONVERT(VARCHAR(5),$,108), 3, 1, NULL)",
            .seconds = u"STUFF(STUFF(CONVERT(VARCHAR(8),$,108), 3, 1, NULL), 5, 1, NULL)",
            .fraction = u"STUFF(STUFF(CONVERT(VARCHAR(8),$,108), 3, 1, NULL), 5, 1, NULL)"
                        u"+SUBSTRING(CONVERT(CHAR(4), 1000+DATEPART(ms,$)),2,4)",
            .dateTime = u"(CONVERT(VARCHAR(8),$,112)"
                        u"+STUFF(STUFF(CONVERT(VARCHAR(8),$,108), 3, 1, NULL), 5, 1, NULL)"
                        u"+SUBSTRING(CONVERT(CHAR(4), 1000+DATEPART(ms,$)),2,4))",
            .substring = u"SUBSTRING",
        },
    .emptyBinaryAsText = true,
    .functions = kSybaseFunctions,
};

// The %f yields six digits, so a time has 6 + 6 = 12, which fractionLength states; without it the
// cut to 9 or fewer would be missed or wrong. The date with time has 20 and is cut to 17 to end at
// the milliseconds. Here the backslash escapes inside literals, and WriteTextLiteral doubles it
// for that reason.
constexpr Dialect kMySql{
    .backslashEscapes = true,
    .rowLimit = RowLimitSyntax::Limit,
    .appendsRecordLimit = true,
    .likeEscape = LikeEscape::Implied,
    .varchar = {u"VARCHAR", 255, u"LONGTEXT"},
    .nvarchar = {u"NVARCHAR", 255, u"LONGTEXT CHARACTER SET ucs2"},
    .dates = {.hasZeroDate = true},
    .digits =
        {
            .date = u"DATE_FORMAT($,'%Y%m%d')",
            .minutes = u"TIME_FORMAT($,'%H%i')",
            .seconds = u"TIME_FORMAT($,'%H%i%S')",
            .fraction = u"TIME_FORMAT($,'%H%i%S%f')",
            .dateTime = u"SUBSTR(DATE_FORMAT($,'%Y%m%d%H%i%S%f'), 1, 17)",
            .fractionLength = 12,
        },
    .hashComments = true,
    .namesResultsByText = true,
    .havingSeesResultColumns = false,
    .longTextSince = 4,
    .maxNumericPrecision = 64,
    .maxNumericScale = 30,
    .lostLinkCodes = kMySqlLostLinkCodes,
    .rules = {.listsRelations = true},
};

// Both forms with milliseconds are given because ForVersion would otherwise put in its own, whose
// FF3 belongs to another database. The pattern MS gives three digits.
constexpr Dialect kPostgreSql{
    .rowLimit = RowLimitSyntax::Limit,
    .likeEscape = LikeEscape::DoubledBeforeNine,
    .qualifiesUpdatedColumns = false,
    .sortsNullFirst = false,
    .digits = {.fraction = u"TO_CHAR($,'HH24MISSMS')", .dateTime = u"TO_CHAR($,'YYYYMMDDHH24MISSMS')"},
    .right = RightSubstring::FromLength,
    .functions = kPostgreSqlFunctions,
};

// Stripped of dashes and points, the timestamp has 20 digits: 8 of the date, 6 of the time and 6
// of the fraction. Nine from position 9 are the time with milliseconds, and the first 17 are the
// date with it.
constexpr Dialect kDb2{
    .wrapsSubSelects = true,
    .namesSubSelects = true,
    .sortsNullFirst = false,
    .dates = {.form = DateForm::Escaped, .timeHasMilliseconds = false},
    .digits =
        {
            .date = u"REPLACE(CHAR(DATE($)), '-', '')",
            .minutes = u"SUBSTR(REPLACE(CHAR(TIME($)), '.', ''), 1, 4)",
            .seconds = u"REPLACE(CHAR(TIME($)), '.', '')",
            .fraction = u"SUBSTR(REPLACE(REPLACE(CHAR(TIMESTAMP_ISO($)), '-', ''), '.', ''),9,9)",
            .dateTime = u"SUBSTR(REPLACE(REPLACE(CHAR(TIMESTAMP_ISO($)), '-', ''), '.', ''),1,17)",
        },
    .functions = kDb2Functions,
};

constexpr Dialect kKind8{
    .qualifiesUpdatedColumns = false,
    .dates = {.form = DateForm::Escaped, .timeHasMilliseconds = false},
    .digits = {.fraction = u"TO_CHAR($,'HH24MISSMLS')", .dateTime = u"TO_CHAR($,'YYYYMMDDHH24MISSMLS')"},
    .recordLockTagUntil = 10,
    .rules = {.expressionsRefuseNull = true},
    .functions = kKind8Functions,
};

constexpr Dialect kKind9{.wrapsSubSelects = true};

// The # becomes the number of fraction digits, so a time of 8 digits asks for %F2. The dateTime
// form must spell out its 3, because DigitTextExpression passes no count and a # would turn into
// 0.
constexpr Dialect kInformix{
    .dates = {.syntax = DateSyntax::Constructor},
    .digits =
        {
            .date = u"TO_CHAR($,'%Y%m%d')",
            .minutes = u"TO_CHAR($,'%H%M')",
            .seconds = u"TO_CHAR($,'%H%M%S')",
            .fraction = u"TO_CHAR($,'%H%M%S%F#')",
            .dateTime = u"TO_CHAR($,'%Y%m%d%H%M%S%F3')",
        },
    .rules = {.expressionsRefuseNull = true, .textEqualityIsPrefix = true},
    .functions = kInformixFunctions,
};

constexpr Dialect kQfSql{.likeEscape = LikeEscape::DoubledClause, .wrapsSubSelects = true};

// Here %f means the seconds with their fraction, such as 09.120, so it takes the place of %S.
// Without the point, 140709.120 becomes the nine digits 140709120.
constexpr Dialect kSqlite{
    .wrapsSubSelects = true,
    .qualifiesUpdatedColumns = false,
    .digits =
        {
            .date = u"strftime('%Y%m%d',$)",
            .minutes = u"strftime('%H%M',$)",
            .seconds = u"strftime('%H%M%S',$)",
            .fraction = u"REPLACE(strftime('%H%M%f',$),'.','')",
            .dateTime = u"REPLACE(strftime('%Y%m%d%H%M%f',$),'.','')",
        },
    .functions = kSqliteFunctions,
};

}  // namespace

// Gives the default row to code that does not know DatabaseKind.
const Dialect& DialectOfUnknownDatabase() {
    return kGeneric;
}

// The reference is to a constant that lasts as long as the program, so its address may be kept.
const Dialect& DialectOf(DatabaseKind kind) {
    // A stored code may be a number that the enumeration does not name; it passes the switch and
    // gets the generic row, as Kind10 does. With no default label, a compiler can warn when a new
    // kind is not handled here.
    switch (kind) {
        case DatabaseKind::Oracle: return kOracle;
        case DatabaseKind::SqlServer: return kSqlServer;
        case DatabaseKind::Access: return kAccess;
        case DatabaseKind::Sybase: return kSybase;
        case DatabaseKind::MySql: return kMySql;
        case DatabaseKind::PostgreSql: return kPostgreSql;
        case DatabaseKind::Db2: return kDb2;
        case DatabaseKind::Kind8: return kKind8;
        case DatabaseKind::Kind9: return kKind9;
        case DatabaseKind::Informix: return kInformix;
        case DatabaseKind::QfSql: return kQfSql;
        case DatabaseKind::Sqlite: return kSqlite;
        case DatabaseKind::Unknown:
        case DatabaseKind::Kind10: break;
    }
    return kGeneric;
}

}  // namespace ov
