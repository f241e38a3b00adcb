// What differs in SQL from one database to the next. The defaults are those of an unknown database.
#pragma once

#include <climits>
#include <cstdint>
#include <span>

#include "framework/ports/connection.h"
#include "ov/sql_module.h"
#include "sql/connection/connection_base.h"
#include "sql/connection/identifiers.h"

namespace ov {

enum class RowLimitSyntax {
    AsWritten,
    Top,
    Limit,
    FetchFirst,  // or, before server version 12, a condition on ROWNUM
};

// What a LIKE needs in order to take the backslash as its escape character.
enum class LikeEscape {
    Clause,             // ESCAPE '\'
    DoubledClause,      // ESCAPE '\\'
    DoubledBeforeNine,  // that before server version 9, else the plain clause
    Implied,            // nothing
    ProviderWildcards,  // there is no escape character: the provider says how to bracket a wildcard
};

enum class DateSyntax {
    Quoted,       // '2024-01-31'
    Conversion,   // TO_DATE( '20240131', 'YYYYMMDD')
    Constructor,  // MDY(01,31,2024)
};

// How RIGHT(text, n) is written as a substring that starts n from the end.
enum class RightSubstring {
    NegativeStart,  // the start counts from the end when it is negative
    FromLength,     // the start is worked out from the length
    WithinText,     // that, kept from a start before the text's own, which gives NULL there
};

struct DateLiterals {
    DateSyntax syntax = DateSyntax::Quoted;
    DateForm form = DateForm::Plain;
    bool timeHasMilliseconds = true;
    bool hasZeroDate = false;
    int32_t yearForZero = 0;  // in a date-time
};

// Expressions that give a column as the digits which the host keeps. In them '$' stands for the column,
// '#' for the number of fraction digits and '~' for as many zeros.
struct DigitExpressions {
    TextView date = u"TO_CHAR($,'YYYYMMDD')";
    TextView minutes = u"TO_CHAR($,'HH24MI')";  // empty: cut from `seconds`
    TextView seconds = u"TO_CHAR($,'HH24MISS')";
    TextView fraction = {};  // both empty: by the server's version
    TextView dateTime = {};
    int32_t fractionLength = 9;  // the digits that `fraction` gives; it is cut to fewer
    TextView substring = u"SUBSTR";
};

// What a function of the host is called on a database, and the texts that go around its first argument there.
struct FunctionSpelling {
    NodeCode function;
    TextView name;
    TextView before = {};
    TextView after = {};
};

struct Dialect {
    Quoting quoting = Quoting::Always;
    bool marksUnicodeLiterals = false;  // N'...'
    bool backslashEscapes = false;      // inside a literal
    RowLimitSyntax rowLimit = RowLimitSyntax::AsWritten;
    bool appendsRecordLimit = false;  // the driver sends a record limit as a LIMIT after the text, which a
                                      // SELECT that limits its own rows refuses
    LikeEscape likeEscape = LikeEscape::Clause;
    bool likeHasBrackets = false;  // "[" opens a set of characters
    bool wrapsSubSelects = false;
    bool namesSubSelects = false;         // a query in a FROM clause must have an alias
    bool qualifiesUpdatedColumns = true;  // SET table.column = ...
    int32_t maxSortColumns = INT32_MAX;
    bool sortsNullFirst = true;  // in ascending order; descending puts it at the other end
    TextTypeLimit varchar = {u"VARCHAR", TextTypeLimit::kUnlimited, u"CLOB"};
    TextTypeLimit nvarchar = {u"NVARCHAR", TextTypeLimit::kUnlimited, u"NCLOB"};
    DateLiterals dates = {};
    DigitExpressions digits = {};
    RightSubstring right = RightSubstring::NegativeStart;
    bool reordersArguments = false;  // POSITION and TRIM swap theirs, SUBSTRING's FROM and FOR become commas,
                                     // and CONCAT takes only two
    bool hashComments = false;       // "#" starts a comment too, and "--" only before white space
    bool emptyBinaryAsText = false;  // no bytes are written '' rather than as hex digits
    bool namesResultsByText = false;       // a result column is named after its text, so its literals stay
    bool havingSeesResultColumns = true;   // a HAVING may name a result column
    bool aliasesTakeAs = true;             // FROM table AS alias
    TextView dropTableSuffix = {};         // after DROP TABLE name
    TextView storedComputed = u" STORED";  // marks a computed column that is stored
    bool typesComputedColumns = true;      // a computed column is given its type
    bool computesOnRead = false;           // a computed column that is not stored is worked out on each read
    int32_t longTextSince = 0;             // the server version before which the long text type is LONGBLOB
    int32_t recordLockTagUntil = INT32_MAX;  // the server version from which a table takes no record-lock tag
    int32_t maxNumericPrecision = 0;         // when set, a decimal column is NUMERIC within these limits
    int32_t maxNumericScale = 0;
    int32_t maxVarcharText = 0;
    std::span<const int32_t> lostLinkCodes = {};  // native error codes that mean the link to the server broke
                                                  // // when set, a longer text column is TEXT
    DatabaseRules rules = {};
    std::span<const FunctionSpelling> functions = {};  // those that differ from the host's own
};

// The row of a database that the connection does not know, or not yet: that of a connection that was never
// open. The rows of the others are found by the provider's table.
const Dialect& DialectOfUnknownDatabase();

}  // namespace ov
