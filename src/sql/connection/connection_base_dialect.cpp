// The questions that a connection answers from its dialect: names, column types and digit expressions.
#include <algorithm>

#include "foundation/text/format.h"
#include "ov/item_description.h"
#include "sql/connection/connection_base.h"
#include "sql/connection/dialect.h"
#include "sql/connection/row_limit.h"
#include "sql/connection/type_name_map.h"

namespace ov {

namespace {

// Lengths of the texts HHMM, HHMMSS and HHMMSS plus milliseconds. TimeDigitsExpression compares
// the wanted digit count with them.
constexpr int32_t kMinuteDigits = 4;
constexpr int32_t kSecondDigits = 6;
constexpr int32_t kMillisecondDigits = 9;

// Fills the marks that DigitExpressions explains.
CWideString Expand(TextView form, TextView column, int32_t fractionDigits = 0) {
    CWideString expression;
    for (const char16_t character : form) {
        // The $ takes the column, the # the number of fraction digits, the ~ that many zeros.
        // TimeDigitsExpression passes at most 9 - 6 = 3, so # stays one character and ~ stays
        // inside the three zeros; a larger count would break both.
        switch (character) {
            case u'$': expression += column; break;
            case u'#': expression += static_cast<char16_t>(u'0' + fractionDigits); break;
            case u'~': expression += TextView(u"000", static_cast<size_t>(fractionDigits)); break;
            default: expression += character;
        }
    }
    return expression;
}

// Before version 9 there is no TIMESTAMP to take milliseconds from.
DigitExpressions ForVersion(DigitExpressions forms, const ServerVersion& version) {
    // An empty fraction decides for both forms, so a dialect row that fills fraction must fill
    // dateTime as well. Where there is no TIMESTAMP, three fixed zeros keep the text at its full
    // length.
    if (forms.fraction.empty()) {
        const bool hasTimestamp = version.majorNumber >= 9;
        forms.fraction = hasTimestamp ? u"TO_CHAR( CAST($ AS TIMESTAMP),'HH24MISSFF3')"
                                      : u"(TO_CHAR($,'HH24MISS')||'000')";
        forms.dateTime = hasTimestamp ? u"TO_CHAR( CAST($ AS TIMESTAMP),'YYYYMMDDHH24MISSFF3')"
                                      : u"(TO_CHAR($,'YYYYMMDDHH24MISS')||'000')";
    }
    return forms;
}

// Gives SQL that yields the first digits of a time, for 4 to 9 digits; for another count the
// column stays as it is.
CWideString TimeDigitsExpression(const DigitExpressions& forms, TextView column, int32_t digits) {
    const auto Cut = [&](const CWideString& expression, int32_t length) {
        // Length is what the expression yields by itself, so a cut is added just when fewer digits
        // are wanted. With a fractionLength of 0 no cut is ever added.
        return digits < length ? Format(u"%s(%s, 1, %d)", forms.substring, expression, digits) : expression;
    };
    if (digits < kMinuteDigits || digits > kMillisecondDigits)
        return column;
    // Without a minutes form the seconds form serves, cut to 4 of its 6 digits; 5 digits come
    // about the same way.
    if (digits == kMinuteDigits && !forms.minutes.empty())
        return Expand(forms.minutes, column);
    if (digits <= kSecondDigits)
        return Cut(Expand(forms.seconds, column), kSecondDigits);
    return Cut(Expand(forms.fraction, column, digits - kSecondDigits), forms.fractionLength);
}

// Some servers have had long text types only since a version.
TextTypeLimit ForServer(TextTypeLimit limit, const CConnectionBase& connection) {
    // A since of 0 means no condition on the version. With 4, a server of version 3 gets LONGBLOB
    // and one of version 4 keeps the name from its row.
    const int32_t since = connection.GetDialect().longTextSince;
    if (since > 0 && connection.GetServerVersion().majorNumber < since)
        limit.longTypeName = u"LONGBLOB";
    return limit;
}

}  // namespace

// Keeps the address and copies nothing, so the row must outlive the connection. The rows in
// dialect.cpp last as long as the program.
void CConnectionBase::SetDialect(const Dialect& dialect) {
    m_dialect = &dialect;
}

const Dialect& CConnectionBase::GetDialect() const {
    return *m_dialect;
}

const DatabaseRules& CConnectionBase::GetRules() const {
    return GetDialect().rules;
}

SqlLexicon CConnectionBase::GetLexicon() const {
    return {GetQuotes(), GetDialect().backslashEscapes, GetDialect().hashComments};
}

// May connect to the database, since the quotes are looked at after the open. A failed open shows
// in errors alone; a name is returned in either case.
CWideString CConnectionBase::QuoteIdentifier(TextView name, CErrorContext* errors) {
    // When the open fails, so will the statement; until then the name is kept safe as for any database.
    if (!bIsOpen())
        bOpen(errors);
    if (!m_quotePrefix.bIsEmpty())
        return ov::QuoteIdentifier(name, GetQuotes(), GetDialect().quoting);
    // Without a quote prefix a plain name goes out bare and another one gets the default quotes.
    // The ov:: is needed, because the bare name would find this member instead of the free
    // function.
    return bIsPlainIdentifier(name) ? CWideString(name) : ov::QuoteIdentifier(name, {}, Quoting::WhenNeeded);
}

bool CConnectionBase::bSelectHasRowLimit(TextView sql) const {
    return ov::bSelectHasRowLimit(sql, GetLexicon());
}

bool CConnectionBase::bIsSubSelectKind() const {
    return GetDialect().wrapsSubSelects;
}

bool CConnectionBase::bSortsNullFirst() const {
    return GetDialect().sortsNullFirst;
}

int32_t CConnectionBase::nMaxSortColumns() const {
    return GetDialect().maxSortColumns;
}

// The limit is the first major version without the tag: with 10, version 9 takes it and version 10
// does not.
bool CConnectionBase::bTakesRecordLockTag() const {
    return m_serverVersion.majorNumber < GetDialect().recordLockTagUntil;
}

// False just for a column that the database computes at each read: the dialect does so, the item
// has an expression, and the expression is not stored.
bool CConnectionBase::bCheckSourceForKind(const IItemDescription& item) const {
    return !GetDialect().computesOnRead || !item.bHasExpression() || item.bIsStoredExpression();
}

TextTypeLimit CConnectionBase::GetVarcharLimit() const {
    return ForServer(GetDialect().varchar, *this);
}

TextTypeLimit CConnectionBase::GetNVarcharLimit() const {
    return ForServer(GetDialect().nvarchar, *this);
}

bool CConnectionBase::bFormatColumnType(const IItemDescription& item, CWideString& name) {
    const Dialect& dialect = GetDialect();
    if (dialect.maxNumericPrecision > 0 && item.nGetType() == ItemType::Decimal) {
        // The scale is capped first, so that the precision is counted with the scale that is
        // written. With limits of 64 and 30, 40 integer digits and a scale of 35 give
        // NUMERIC(64,30).
        const int32_t scale = std::min(item.nGetScale(), dialect.maxNumericScale);
        name = Format(u"NUMERIC(%d,%d)",
                      std::min(item.nGetIntegerDigits() + scale, dialect.maxNumericPrecision), scale);
        return true;
    }
    if (dialect.maxVarcharText > 0 && item.nGetType() == ItemType::Text &&
        item.nGetSize() > dialect.maxVarcharText) {
        name = u"TEXT";
        return true;
    }
    // Built at the first call that gets this far and then kept. It is filled before it is moved
    // into the member, so an exception on the way leaves no half-filled map behind.
    if (!m_typeNames) {
        auto names = std::make_unique<CSqlTypeNameMap>();
        FillTypeNames(*names);
        m_typeNames = std::move(names);
    }
    return m_typeNames->bFormatTypeName(item, name);
}

CWideString CConnectionBase::DigitTextExpression(TextView column, const IItemDescription& item) const {
    const DigitExpressions forms = ForVersion(GetDialect().digits, m_serverVersion);
    switch (item.nGetType()) {
        case ItemType::Date: return Expand(forms.date, column);
        case ItemType::DateTime: return Expand(forms.dateTime, column);
        // The size of a time item is one more than its digits: size 5 asks for HHMM, size 10 for
        // all nine digits.
        case ItemType::Time: return TimeDigitsExpression(forms, column, item.nGetSize() - 1);
        default: return column;
    }
}

}  // namespace ov
