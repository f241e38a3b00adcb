/*
 * Recognises a lone SET command by skipping the keyword, a name and one value, then checking that
 * only blanks and semicolons remain.
 */
#include "sql/statement/set_command.h"

#include <algorithm>

#include "foundation/text/text_helpers.h"

namespace ov {

bool bIsSingleSetCommand(TextView sql) {
    constexpr TextView kKeyword = u"SET";
    sql = TrimLeadingWhiteSpace(sql);
    if (!bStartsWithAsciiNoCase(sql, kKeyword))
        return false;
    sql.remove_prefix(kKeyword.size());

    const auto SkipRunUpTo = [&](TextView ends) {
        sql = TrimLeadingWhiteSpace(sql);
        sql.remove_prefix(std::min(sql.find_first_of(ends), sql.size()));
    };
    SkipRunUpTo(u" \t\r\n=");
    // In "SET x=1;" the first run stops at the equals sign, and this one takes "=1;" whole.
    SkipRunUpTo(u" \t\r\n");
    return sql.find_first_not_of(u" \t\r\n;") == kNotFound;
}

}  // namespace ov
