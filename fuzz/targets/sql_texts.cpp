// What reads and edits SQL as mere text: the scanner, row limits, LIKE patterns and foreign keys.
#include <algorithm>

#include "fuzz/targets/offline.h"
#include "fuzz/targets/targets.h"
#include "sql/connection/row_limit.h"
#include "sql/functions/foreign_keys.h"
#include "sql/statement/like_pattern.h"
#include "sql/statement/set_command.h"

namespace ov::fuzz {
namespace {

// Those that moving a row limit must leave as they are.
std::vector<TextView> TokensBesideLimits(TextView sql, const SqlLexicon& lexicon) {
    std::vector<TextView> texts;
    for (const SqlToken& token : ScanSql(sql, lexicon)) {
        if (!token.bIs(u"TOP") && !token.bIs(u"LIMIT") && !token.bIsNumber() && !token.bIs(u",") &&
            !token.bIs(u";"))
            texts.push_back(token.text);
    }
    return texts;
}

// No database takes a text that leaves a quote, a parenthesis or a minus open, whatever is made of it.
bool bIsUnfinished(TextView sql, const SqlLexicon& lexicon) {
    const std::vector<SqlToken> tokens = ScanOutermost(sql, lexicon);
    return tokens.empty() || tokens.back().bIs(u"-") ||
           ScanOutermost(Concat(sql, u"\nx"), lexicon).back().start != sql.size() + 1;
}

void CheckRowLimits(TextView sql, const SqlLexicon& lexicon) {
    if (bIsUnfinished(sql, lexicon))
        return;
    for (const std::optional<CWideString>& rewritten :
         {RewriteLimitAsTop(sql, lexicon), RewriteTopAsLimit(sql, lexicon, {.count = 5})}) {
        if (!rewritten)
            continue;
        Require(TokensBesideLimits(*rewritten, lexicon) == TokensBesideLimits(sql, lexicon),
                "only the limit changes", *rewritten);
        Require(bSelectHasRowLimit(*rewritten, lexicon), "the limit is not lost", *rewritten);
    }
}

void CheckLikePattern(TextView text) {
    const CWideString pattern = NormaliseLikePattern(EscapeLikeText(text), kDefaultLikeEscape);
    CWideString matched;
    for (size_t at = 0; at < pattern.nLength(); ++at) {
        const char16_t character = pattern.nCharAt(at);
        Require(character != u'%' && character != u'_', "an escaped text has no wildcard", pattern);
        matched += character == kDefaultLikeEscape ? pattern.nCharAt(++at) : character;
    }
    Require(matched == text, "an escaped text matches itself", pattern);
}

}  // namespace

void FuzzSqlTexts(Input& input) {
    const Offline offline(input);
    const CWideString sql = input.Text();
    CheckRowLimits(sql, offline.connection->GetLexicon());
    CheckLikePattern(sql);
    bIsSingleSetCommand(sql);
    for (const ForeignKey& key : ParseForeignKeys(sql))
        Require(!key.columns.empty() && !key.referencedColumns.empty(), "a foreign key has columns", sql);
}

}  // namespace ov::fuzz
