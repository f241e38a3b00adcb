// Row limits, moved between their two spellings. Only the limit of the statement itself is touched, and
// only where the other spelling means the same. Each rewrite gives nothing for a text that stays as it is.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/text/wide_string.h"
#include "sql/connection/sql_scanner.h"

namespace ov {

bool bSelectHasRowLimit(TextView sql, const SqlLexicon& lexicon);

// "SELECT a FROM t LIMIT 5" becomes "SELECT TOP 5 a FROM t".
std::optional<CWideString> RewriteLimitAsTop(TextView sql, const SqlLexicon& lexicon);

struct RowLimit {
    int64_t count = -1;  // below 1: none
    int64_t offset = -1;
};

// The reverse. A SELECT that has no limit of its own gets `otherwise`.
std::optional<CWideString> RewriteTopAsLimit(TextView sql, const SqlLexicon& lexicon,
                                             RowLimit otherwise = {});

enum class FetchForm {
    FetchFirst,  // "SELECT a FROM t FETCH FIRST 5 ROWS ONLY"
    RowNumber,   // "SELECT * FROM (SELECT a FROM t) WHERE ROWNUM <= 5", where there is no FETCH clause
};

// "SELECT a FROM t LIMIT 5" and "SELECT TOP 5 a FROM t" become the form given. A SELECT that has no limit
// of its own gets `otherwise`, which the row number cannot take from an offset.
std::optional<CWideString> RewriteAsFetch(TextView sql, const SqlLexicon& lexicon, FetchForm form,
                                          RowLimit otherwise = {});

}  // namespace ov
