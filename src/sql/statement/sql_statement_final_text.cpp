// The statement as it is sent: the source text with its values spliced in.
#include <algorithm>

#include "foundation/text/format.h"
#include "foundation/text/text_helpers.h"
#include "framework/description/query_description.h"
#include "framework/driver/captions.h"
#include "framework/record/item_value_buffer.h"
#include "framework/services/error_context.h"
#include "sql/connection/dialect.h"
#include "sql/connection/row_limit.h"
#include "sql/statement/like_pattern.h"
#include "sql/statement/sql_joining.h"
#include "sql/statement/sql_statement.h"

namespace ov {

namespace {

using StatementSite = SiteIn<SourceFile::SqlStatement>;

// The length of the ESCAPE clause that the text starts with, or 0.
size_t nEscapeClauseLength(TextView text, const SqlLexicon& lexicon) {
    // A cheap test first, so that the rest of the statement is scanned only where the clause may
    // really be there.
    if (!bStartsWithAsciiNoCase(TrimLeadingWhiteSpace(text), u"ESCAPE"))
        return 0;
    const std::vector<SqlToken> tokens = ScanSql(text, lexicon);
    // The token test rules out longer words that merely begin with ESCAPE. The length runs from
    // the start of the text, leading blanks included: " ESCAPE '!' AND" gives 11.
    return tokens.size() >= 2 && tokens[0].bIs(u"ESCAPE") ? tokens[1].nEnd() : 0;
}

CWideString EscapeClause(const CConnectionBase& connection, char16_t escape) {
    // A quote must be doubled inside its own literal, which makes four in a row. Any other
    // character stands as it is, so that an exclamation mark gives ESCAPE '!'.
    if (escape != kDefaultLikeEscape)
        return escape == u'\'' ? u" ESCAPE ''''" : Concat(u" ESCAPE '", escape, u"'");
    const LikeEscape rule = connection.GetDialect().likeEscape;
    if (rule == LikeEscape::Implied)
        return {};
    // A server of unknown version is taken for a current one, which refuses the doubled escape.
    const int32_t version = connection.GetServerVersion().majorNumber;
    // Under DoubledBeforeNine, version 8 gets two backslashes and version 9 gets one, as does a
    // negative, unknown version.
    const bool doubled = rule == LikeEscape::DoubledClause ||
                         (rule == LikeEscape::DoubledBeforeNine && version >= 0 && version < 9);
    return doubled ? u" ESCAPE '\\\\'" : u" ESCAPE '\\'";
}

CWideString DescribeValue(const CSqlValueRef& reference, const CConnectionBase& connection) {
    if (reference.bIsCursorParameter())
        return u" = <cursor parameter>";
    // The text is for reading only, so a value that cannot be converted gets a caption in its
    // place and is no failure.
    CTypedValue value = reference.GetValue();
    const ValueType type = reference.GetBuffer().eGetValueType();
    CWideString text;
    if (value.bIsNullOrUntyped())
        text = u"NULL";
    else if (type == ValueType::BufferRef)
        text = Format(u"Buffer, size = %d", value.nGetDataSize());
    else if (bSucceeded(value.nChangeType(ValueType::UnicodeString)))
        text = value.GetWideText();
    else
        text = connection.GetCaption(Caption::ConversionFailed);
    return Format(u"%s%d = <%s>", connection.GetCaption(Caption::ScriptType), type, text);
}

}  // namespace

const char16_t* CSqlStatement::pszGetFinalText(TypeClasses literalClasses, CErrorContext* errors) {
    // An empty m_finalClasses equals no set of classes, so a stale text is always built again, as
    // is one built for other classes.
    if (m_finalClasses != literalClasses) {
        ClearFinalText();
        if (!bBuildFinalText(literalClasses, errors))
            return nullptr;
        // Set only after success. After a failure the half-written text counts as stale, and the
        // next call starts afresh.
        m_finalClasses = literalClasses;
    }
    return m_final.pszGetWide();
}

// Walks the source from value to value, copying the text between them. With "a= AND b=" and values
// 1 and 2 at positions 2 and 9, the pieces are "a=", 1, " AND b=" and 2.
bool CSqlStatement::bBuildFinalText(TypeClasses literalClasses, CErrorContext* errors) {
    m_final.Empty();
    m_parameters.clear();
    const TextView source = m_source;
    size_t position = 0;
    for (const Ref<CSqlValueRef>& reference : m_valueRefs) {
        // A pattern may have moved the position past its ESCAPE clause, so a value's place must
        // not lead back before it, nor beyond the end of the source.
        const size_t next = std::clamp(reference->nGetPosition(), position, source.size());
        AppendSourcePiece(source.substr(position, next - position));
        position = next;

        // Both steps may change what the reference holds, so they come before anything reads its
        // value.
        if (!reference->bResolvePendingValue(errors) || !bSupplyNamedValue(*reference, errors))
            return false;
        const bool written = reference->GetFlags().bHas(ValueRefFlag::LikePattern)
                                 ? bWritePatternValue(*reference, position, errors)
                                 : bWriteValueLiteral(*reference, literalClasses, errors);
        if (!written)
            return false;
    }
    AppendSourcePiece(source.substr(position));
    // Comes last, because the rewriting works on the whole text with its values in place.
    if (!m_passThrough)
        RewriteRowLimit();
    return true;
}

void CSqlStatement::AppendSourcePiece(TextView piece) {
    // Keeps a value apart from the text after it: 5 followed by "AND" becomes "5 AND". The first
    // piece gets no blank, as the final text is still empty.
    if (!piece.empty() && piece.front() != u' ' && !m_final.bIsEmpty() &&
        !m_final.bIsBlankAt(m_final.nLength() - 1))
        m_final << u' ';
    m_final << piece;
}

// True also when there is nothing to supply; false only when the buffer does not take the value.
bool CSqlStatement::bSupplyNamedValue(CSqlValueRef& reference, CErrorContext* errors) {
    ISqlParameterValues* const values = m_query ? m_query->pGetParameterValues() : nullptr;
    if (!values || !reference.GetFlags().bHas(ValueRefFlag::Named) || reference.bIsCursorParameter())
        return true;
    CItemValueBuffer& buffer = reference.GetBuffer();
    // A value tied to an item keeps what its buffer holds, and the named value is not looked up.
    if (reference.pGetItem()) {
        buffer.MarkPresent();
        return true;
    }
    const CTypedValue* const value = values->pFindValue(CWideString(reference.pszGetName()).pszGetText());
    // A name without a value leaves the buffer as it was.
    if (!value)
        return true;

    const ValueType held = buffer.eGetValueType();
    const ValueType given = value->eGetType();
    const bool alike =
        bIsPlainTextType(held) && bIsPlainTextType(given) && bIsWideTextType(held) == bIsWideTextType(given);
    // The buffer takes on the type of the given value, unless both are plain text of the same
    // width. An Int32 buffer given a UnicodeString thus becomes a UnicodeString one.
    if (held != given && !alike)
        buffer.SetTypedMode(given);
    return buffer.bSetFromValue(*value, errors);
}

// Writes every value as a literal, whatever the classes, so m_parameters stays empty unless an
// override calls AppendMarker.
bool CSqlStatement::bWriteValueLiteral(CSqlValueRef& reference, TypeClasses /*literalClasses*/,
                                       CErrorContext* errors) {
    CSqlText literal = GetConnection().NewSqlText();
    if (!GetConnection().bWriteLiteral(literal, reference.GetValue(), reference.GetLiteralTypes(), errors))
        return false;
    AppendApart(m_final, literal);
    return true;
}

// The marker and its entry go together, so an override calls this once for each value it binds, at
// the moment that value is written.
void CSqlStatement::AppendMarker(TextView marker, CSqlValueRef& reference) {
    m_final << marker;
    m_parameters.emplace_back(&reference);
}

// `position` is the pattern's place in the source text, and moves past an ESCAPE clause that must go.
bool CSqlStatement::bWritePatternValue(const CSqlValueRef& reference, size_t& position,
                                       CErrorContext* errors) {
    CConnectionBase& connection = GetConnection();
    const Dialect& dialect = connection.GetDialect();
    CTypedValue value = reference.GetValue();
    if (value.bIsNullOrUntyped()) {
        AppendApart(m_final, u"NULL");
        return true;
    }
    // Must be found out before the conversion below, which turns the value into Unicode text and
    // loses its origin. An 8-bit target column counts as well.
    const bool eightBit =
        value.bIsAnsiText() || bIsAnsiTextType(nValueTypeFromItemType(reference.GetLiteralTypes().target));
    if (bFailed(value.nChangeType(ValueType::UnicodeString)))
        return bReport({errors, &connection}, ErrorId::InvalidValue, StatementSite{5});

    const char16_t escape = reference.nGetEscapeCharacter();
    // The position is still that of the pattern, so a clause found here is the one that the source
    // text gives this very pattern.
    const size_t ownClause =
        nEscapeClauseLength(pszGetSourceText().substr(position), connection.GetLexicon());
    CWideString pattern = NormaliseLikePattern(value.GetWideText(), escape);
    CWideString clause;
    if (dialect.likeEscape == LikeEscape::ProviderWildcards) {
        pattern = BracketEscapedWildcards(pattern, escape, connection.GetLikeLiterals());
        // The brackets do the work of the escape character here. Moving the position makes
        // bBuildFinalText go on behind the source's own clause, which is thereby left out.
        position += ownClause;
    } else if (ownClause == 0 && pattern.nFindChar(escape) != kNotFound) {
        // Needed only if the escape character occurs in the pattern and the source has no clause
        // of its own: '5!%' gets one, 'abc' does not.
        clause = EscapeClause(connection, escape);
    }
    if (dialect.likeHasBrackets)
        pattern = BracketOpeningBrackets(pattern, escape);

    CSqlText literal = connection.NewSqlText();
    connection.WriteTextLiteral(literal, pattern, eightBit ? TextOrigin::CodePage : TextOrigin::Unicode);
    AppendApart(m_final, literal);
    // The clause brings its own leading blank, or is empty.
    m_final << clause;
    return true;
}

void CSqlStatement::RewriteRowLimit() {
    constexpr int32_t kFirstVersionWithFetch = 12;
    const SqlLexicon lexicon = GetConnection().GetLexicon();
    // A server of unknown version is taken for a current one.
    const int32_t version = GetConnection().GetServerVersion().majorNumber;
    // Version 11 gets the RowNumber form; 12 and a negative version get FetchFirst.
    const FetchForm fetchForm =
        version >= 0 && version < kFirstVersionWithFetch ? FetchForm::RowNumber : FetchForm::FetchFirst;
    std::optional<CWideString> rewritten;
    switch (GetConnection().GetDialect().rowLimit) {
        // The limits from SetRowLimit are not passed on here; they count only in the Limit and
        // FetchFirst cases.
        case RowLimitSyntax::Top: rewritten = RewriteLimitAsTop(m_final.Wide(), lexicon); break;
        case RowLimitSyntax::Limit:
            rewritten = RewriteTopAsLimit(m_final.Wide(), lexicon, {m_rowCount, m_rowOffset});
            break;
        case RowLimitSyntax::FetchFirst:
            rewritten = RewriteAsFetch(m_final.Wide(), lexicon, fetchForm, {m_rowCount, m_rowOffset});
            break;
        case RowLimitSyntax::AsWritten: break;
    }
    // Without a result the text stays as it is. It is emptied only now, because the rewriting
    // reads it.
    if (rewritten) {
        m_final.Empty();
        m_final << *rewritten;
    }
}

// Uses the source text and not the final one, so it also serves when the final text could not be
// built.
CWideString CSqlStatement::Describe() const {
    const CConnectionBase& connection = GetConnection();
    CWideString text =
        Format(u"%s%s\r\n%s=%d\r\n", connection.GetCaption(Caption::QueryText), pszGetSourceText(),
               connection.GetCaption(Caption::ParameterCount), m_valueRefs.size());
    for (size_t index = 0; index < m_valueRefs.size(); ++index) {
        text += Format(u"%s %d :\t%s\r\n", connection.GetCaption(Caption::Parameter), index,
                       DescribeValue(*m_valueRefs[index], connection));
    }
    return text;
}

}  // namespace ov
