#include "sql/connection/row_limit.h"

#include "foundation/text/format.h"
#include "foundation/text/text_helpers.h"

namespace ov {

namespace {

// The outermost tokens of a SELECT, and where its row limits stand among them.
struct SelectShape {
    std::vector<SqlToken> tokens;  // none for any other statement
    size_t listIndex = 0;          // of the first token after SELECT and its DISTINCT or ALL
    size_t limitIndex = kNotFound;

    SelectShape(TextView sql, const SqlLexicon& lexicon) {
        if (!bStartsWithAsciiNoCase(TrimLeadingWhiteSpace(sql), u"SELECT"))
            return;
        tokens = ScanOutermost(sql, lexicon);
        if (!bIs(0, u"SELECT"))
            tokens.clear();
        listIndex = bIs(1, u"DISTINCT") || bIs(1, u"DISTINCTROW") || bIs(1, u"ALL") ? 2 : 1;
        limitIndex = nFindLimit();
    }

    bool bIs(size_t index, TextView keyword) const {
        return index < tokens.size() && tokens[index].bIs(keyword);
    }
    bool bIsNumber(size_t index) const { return index < tokens.size() && tokens[index].bIsNumber(); }
    // A column may be called Top or Limit too, but then no count follows it.
    bool bIsCount(size_t index) const {
        return bIsNumber(index) || bIs(index, u"?") || bIs(index, u":") || bIs(index, u"(");
    }
    bool bHasTop() const { return bIs(listIndex, u"TOP") && bIsCount(listIndex + 1); }
    bool bHasLimit() const { return limitIndex != kNotFound; }

    size_t nFindLimit() const {
        for (size_t index = tokens.size(); index-- > listIndex;) {
            if (bIs(index, u"LIMIT") && bIsCount(index + 1))
                return index;
        }
        return kNotFound;
    }

    // "LIMIT n", or "LIMIT n, 0", with nothing after it.
    bool bEndsWithPlainLimit() const {
        if (!bHasLimit() || !bIsNumber(limitIndex + 1))
            return false;
        const size_t next = limitIndex + 2;
        return next == tokens.size() || (next + 2 == tokens.size() && bIs(next, u",") && bIs(next + 1, u"0"));
    }

    // "TOP n" followed by the select list, and not by what LIMIT has no words for.
    bool bHasPlainTop() const {
        const size_t next = listIndex + 2;
        return bHasTop() && bIsNumber(listIndex + 1) && next < tokens.size() && !bIs(next, u"PERCENT") &&
               !bIs(next, u"WITH") && !bIs(next, u".");
    }

    // Where a LIMIT belongs: before a locking clause, a final semicolon or a final comment.
    size_t nLimitPosition() const {
        const size_t lock = nFindPhrase(tokens, {u"FOR UPDATE", u"FOR SHARE", u"LOCK IN SHARE"});
        return tokens[(lock == kNotFound ? tokens.size() : lock) - 1].nEnd();
    }
};

TextView Between(TextView text, size_t start, size_t end) {
    return text.substr(start, end > start ? end - start : 0);
}

// What follows the place of a limit. As in "(a)FOR UPDATE", nothing need stand between a limit's count and
// the word after it.
CWideString TailAfter(TextView sql, size_t end) {
    return Concat(end < sql.size() && bIsWordCharacter(sql[end]) ? u" " : u"", sql.substr(end));
}

}  // namespace

bool bSelectHasRowLimit(TextView sql, const SqlLexicon& lexicon) {
    const SelectShape select(sql, lexicon);
    return select.bHasTop() || select.bHasLimit();
}

std::optional<CWideString> RewriteLimitAsTop(TextView sql, const SqlLexicon& lexicon) {
    const SelectShape select(sql, lexicon);
    // LIMIT counts the rows of a whole union, and TOP those of one of its members.
    if (!select.bEndsWithPlainLimit() || select.bHasTop() || bHasSetOperator(select.tokens))
        return std::nullopt;
    const size_t head = select.tokens[select.listIndex - 1].nEnd();
    const TextView body = Between(sql, head, select.tokens[select.limitIndex - 1].nEnd());
    return Concat(sql.substr(0, head), u" TOP ", select.tokens[select.limitIndex + 1].text, u" ",
                  TrimLeadingWhiteSpace(body));
}

std::optional<CWideString> RewriteTopAsLimit(TextView sql, const SqlLexicon& lexicon, RowLimit otherwise) {
    const SelectShape select(sql, lexicon);
    if (select.tokens.empty())
        return std::nullopt;
    const size_t end = select.nLimitPosition();
    const CWideString tail = TailAfter(sql, end);

    if (!select.bHasTop()) {
        if (otherwise.count < 1 || select.bHasLimit())
            return std::nullopt;
        const CWideString limit = otherwise.offset > 0
                                      ? Format(u" LIMIT %d, %d", otherwise.offset, otherwise.count)
                                      : Format(u" LIMIT %d", otherwise.count);
        return Concat(sql.substr(0, end), limit, tail);
    }

    if (!select.bHasPlainTop() || bHasSetOperator(select.tokens))
        return std::nullopt;
    const TextView head = sql.substr(0, select.tokens[select.listIndex].start);
    const size_t list = select.tokens[select.listIndex + 2].start;
    if (!select.bHasLimit())
        return Concat(head, Between(sql, list, end), u" LIMIT ", select.tokens[select.listIndex + 1].text,
                      tail);
    if (select.bEndsWithPlainLimit() && select.bIs(select.limitIndex + 1, u"0"))
        return Concat(head, sql.substr(list));
    return std::nullopt;
}

std::optional<CWideString> RewriteAsFetch(TextView sql, const SqlLexicon& lexicon, FetchForm form,
                                          RowLimit otherwise) {
    const SelectShape select(sql, lexicon);
    if (select.tokens.empty() || (select.bHasTop() && select.bHasLimit()))
        return std::nullopt;
    CWideString body;
    CWideString tail;
    CWideString count;
    if (select.bHasTop()) {
        // TOP counts the rows of one member of a union.
        if (!select.bHasPlainTop() || bHasSetOperator(select.tokens))
            return std::nullopt;
        const size_t end = select.nLimitPosition();
        body = Concat(sql.substr(0, select.tokens[select.listIndex].start),
                      Between(sql, select.tokens[select.listIndex + 2].start, end));
        tail = TailAfter(sql, end);
        count = select.tokens[select.listIndex + 1].text;
    } else if (select.bHasLimit()) {
        if (!select.bEndsWithPlainLimit())
            return std::nullopt;
        body = CWideString(sql.substr(0, select.tokens[select.limitIndex - 1].nEnd()));
        count = select.tokens[select.limitIndex + 1].text;
    } else {
        const bool offset = otherwise.offset > 0;
        if (otherwise.count < 1 || (offset && form == FetchForm::RowNumber))
            return std::nullopt;
        const size_t end = select.nLimitPosition();
        tail = TailAfter(sql, end);
        if (offset) {
            return Concat(
                sql.substr(0, end),
                Format(u" OFFSET %d ROWS FETCH NEXT %d ROWS ONLY", otherwise.offset, otherwise.count), tail);
        }
        body = CWideString(sql.substr(0, end));
        count = Format(u"%d", otherwise.count);
    }
    if (form == FetchForm::RowNumber)
        return Concat(u"SELECT * FROM (", body, u") WHERE ROWNUM <= ", count, tail);
    return Concat(body, u" FETCH FIRST ", count, u" ROWS ONLY", tail);
}

}  // namespace ov
