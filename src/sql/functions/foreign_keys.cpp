/*
 * Scans a table definition into tokens and tries to read a foreign key from each token onwards,
 * keeping those that read completely. CDefinitionReader works through the rest of the tokens from
 * left to right, and the first piece that doesn't fit ends the attempt.
 */
#include "sql/functions/foreign_keys.h"

#include <algorithm>

#include "sql/connection/sql_scanner.h"

namespace ov {

namespace {

// Each bTake moves on only past what it recognises.
class CDefinitionReader {
public:
    explicit CDefinitionReader(std::span<const SqlToken> tokens) : m_rest(tokens) {}

    bool bTakeForeignKey(ForeignKey& key) {
        if (!bTake(u"CONSTRAINT") || !bTakeName(key.name) || !bTake(u"FOREIGN KEY") ||
            !bTakeNames(key.columns) || !bTake(u"REFERENCES") || !bTakeName(key.referencedTable) ||
            !bTakeNames(key.referencedColumns))
            return false;
        // Both clauses are optional, and are looked for in the order in which MySQL prints them.
        if (bTake(u"ON DELETE"))
            key.rules.onDelete = eTakeRule();
        if (bTake(u"ON UPDATE"))
            key.rules.onUpdate = eTakeRule();
        return true;
    }

private:
    bool bTake(TextView phrase) {
        if (!bStartsWithPhrase(m_rest, phrase))
            return false;
        // A phrase covers one token more than it has spaces: "ON DELETE" has one space and takes
        // two tokens.
        m_rest = m_rest.subspan(1 + static_cast<size_t>(std::count(phrase.begin(), phrase.end(), u' ')));
        return true;
    }

    bool bTakeName(CWideString& name) {
        const TextView quoted = m_rest.empty() ? TextView() : m_rest.front().text;
        if (quoted.size() < 2 || quoted.front() != u'`' || quoted.back() != u'`')
            return false;
        // Leaves out the outer quotes and turns a doubled backtick into one: `a``b` becomes a`b.
        for (size_t at = 1; at + 1 < quoted.size(); at += quoted[at] == u'`' ? 2U : 1U)
            name += quoted[at];
        m_rest = m_rest.subspan(1);
        return true;
    }

    bool bTakeNames(std::vector<CWideString>& names) {
        if (!bTake(u"("))
            return false;
        do {
            // The name is added before it is read, so a failed list keeps a partial entry. The
            // caller drops the whole key then.
            if (!bTakeName(names.emplace_back()))
                return false;
        } while (bTake(u","));
        return bTake(u")");
    }

    RelationRule eTakeRule() {
        if (bTake(u"CASCADE"))
            return RelationRule::Cascade;
        if (bTake(u"SET NULL"))
            return RelationRule::SetNull;
        if (bTake(u"NO ACTION"))
            return RelationRule::NoAction;
        // RESTRICT, SET DEFAULT and an unknown rule all give Restrict. The first two are still
        // taken, so that an ON UPDATE behind them can be read.
        if (!bTake(u"RESTRICT"))
            bTake(u"SET DEFAULT");
        return RelationRule::Restrict;
    }

    std::span<const SqlToken> m_rest;
};

}  // namespace

std::vector<ForeignKey> ParseForeignKeys(TextView definition) {
    const std::vector<SqlToken> tokens =
        ScanSql(definition, {.quotes = {u"`", u"`"}, .backslashEscapes = true});
    std::vector<ForeignKey> keys;
    for (size_t index = 0; index < tokens.size(); ++index) {
        // A new key for each start, so that names from a failed attempt don't get into the next.
        ForeignKey key;
        if (CDefinitionReader(std::span(tokens).subspan(index)).bTakeForeignKey(key))
            keys.push_back(std::move(key));
    }
    return keys;
}

}  // namespace ov
