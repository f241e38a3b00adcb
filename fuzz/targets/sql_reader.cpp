/*
 * Reduces SQL to an outline, in which each quoted stretch shrinks to a single quote character, and
 * keeps apart what the quotes held. ReadAs walks the text once; at an opening quote bReadQuoted
 * moves the shared position on to the closing one, and the loop's own step then leaves it behind.
 */
#include "fuzz/targets/sql_reader.h"

namespace ov::fuzz {
namespace {

// `at` moves from the opening quote to the closing one. False when there is none.
bool bReadQuoted(TextView sql, size_t& at, char16_t closing, bool backslashEscapes, std::u16string& content) {
    while (++at < sql.size()) {
        const bool last = at + 1 == sql.size();
        if (sql[at] == closing && (last || sql[at + 1] != closing))
            return true;
        // Skips the first of a doubled quote or an escaping backslash, so that only the second
        // character is kept: 'it''s' gives it's.
        if (!last && (sql[at] == closing || (backslashEscapes && sql[at] == u'\\')))
            ++at;
        content += sql[at];
    }
    return false;
}

}  // namespace

ReadSql ReadAs(const OfflineConnection& database, TextView sql) {
    const bool mySql = database.kind == DatabaseKind::MySql;
    const IdentifierQuotes quotes = database.GetQuotes().OrStandard();

    ReadSql read;
    int depth = 0;
    for (size_t at = 0; at < sql.size(); ++at) {
        const char16_t character = sql[at];
        const TextView rest = sql.substr(at);
        if (character == u'\'' || character == u'"' || character == quotes.prefix[0]) {
            const bool native = character == quotes.prefix[0];
            read.selfContained &= bReadQuoted(sql, at, native ? quotes.suffix[0] : character,
                                              mySql && !native, read.contents.emplace_back());
            read.outline += character == u'\'' ? u'\'' : u'"';
            continue;
        }
        depth += (character == u'(') - (character == u')');
        // The depth is tested at every character, since )( would end at 0 and pass the final test.
        if (depth < 0 || character == 0 || character == u';' || rest.starts_with(u"--") ||
            rest.starts_with(u"/*") || (mySql && character == u'#'))
            read.selfContained = false;
        read.outline += character;
    }
    read.selfContained &= depth == 0;
    return read;
}

}  // namespace ov::fuzz
