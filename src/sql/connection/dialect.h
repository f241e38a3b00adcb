// What differs in SQL from one database to the next. The defaults are those of an unknown database.
#pragma once

#include <cstdint>

#include "framework/ports/connection.h"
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

struct Dialect {
    Quoting quoting = Quoting::Always;
    bool marksUnicodeLiterals = false;  // N'...'
    bool backslashEscapes = false;      // inside a literal
    RowLimitSyntax rowLimit = RowLimitSyntax::AsWritten;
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
};

const Dialect& DialectOf(DatabaseKind kind);

}  // namespace ov
