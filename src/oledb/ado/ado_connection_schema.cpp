// What a provider tells about itself through its schema rowsets.

#include "foundation/text/text_helpers.h"
#include "oledb/ado/ado_connection.h"
#include "oledb/ado/ado_types.h"
#include "oledb/ado/guard.h"
#include "platform/oledb.h"

namespace ov {

using ado::Recordset;

namespace {

// Reads from the current row, so the rowset has to stand on one. A failure leaves as an exception
// for the guard around the caller.
com::Variant ReadValue(const Ref<Recordset>& rows, TextView column) {
    return Get(GetItem(Get(rows, &Recordset::get_Fields), column), &ado::Field::get_Value);
}

CWideString ReadText(const Ref<Recordset>& rows, TextView column) {
    return CWideString(ReadValue(rows, column).GetText());
}

// NULL reads as 0.
int32_t nReadNumber(const Ref<Recordset>& rows, TextView column) {
    com::Variant value = ReadValue(rows, column);
    if (value.bIsNullOrEmpty())
        return 0;
    // Providers deliver these numbers in various types, so the value is converted in place. A
    // Boolean true becomes -1, which is why IS_LONG is compared with 0 and not with 1.
    CheckResult(com::VariantChangeType(&value, &value, com::VarType::I4));
    return value.lVal;
}

// Expects a freshly opened rowset, which stands on its first row; an empty one goes straight to
// Close. The visitor must not move the cursor itself, or rows would be skipped.
template <class Visit>
void ForEachRow(const Ref<Recordset>& rows, Visit visit) {
    for (; !Get(rows, &Recordset::get_EOF); Call(rows, &Recordset::MoveNext))
        visit();
    Call(rows, &Recordset::Close);
}

// Null tells the caller to ignore a literal that is not kept. Otherwise the pointer leads into the
// caller's own structure.
CWideString* pPlaceOf(oledb::Literal literal, ProviderLiterals& literals) {
    using enum oledb::Literal;
    switch (literal) {
        case QuotePrefix: return &literals.quotePrefix;
        case QuoteSuffix: return &literals.quoteSuffix;
        case LikePercent: return &literals.like.percent;
        case LikeUnderscore: return &literals.like.underscore;
        case EscapePercentPrefix: return &literals.like.percentPrefix;
        case EscapePercentSuffix: return &literals.like.percentSuffix;
        case EscapeUnderscorePrefix: return &literals.like.underscorePrefix;
        case EscapeUnderscoreSuffix: return &literals.like.underscoreSuffix;
        default: return nullptr;
    }
}

}  // namespace

Ref<Recordset> CAdoConnection::pOpenSchema(ado::Schema schema) {
    // The two omitted arguments are the restrictions and the schema id; without restrictions the
    // whole rowset comes back.
    const com::Variant omitted = com::Variant::Missing();
    return Get(m_connection, &ado::Connection::OpenSchema, schema, omitted, omitted);
}

void CAdoConnection::ReadLiterals() {
    const auto read = [this] {
        const Ref<Recordset> rows = pOpenSchema(ado::Schema::DbInfoLiterals);
        ForEachRow(rows, [&] {
            if (CWideString* place = pPlaceOf(oledb::Literal{nReadNumber(rows, u"Literal")}, m_literals))
                *place = ReadText(rows, u"LiteralValue");
        });
    };
    // Not every provider has this rowset, and one can work without it.
    GuardOr(Where(12).WithoutLocaleReset(), read, [](const ComError&) {});
    // A provider may name only the opening quote, which then closes the name as well. With [ and ]
    // both given, nothing changes, and after a failed read both can stay empty.
    if (m_literals.quoteSuffix.bIsEmpty())
        m_literals.quoteSuffix = m_literals.quotePrefix;
}

CWideString CAdoConnection::QuoteName(TextView name) const {
    // Without a known quote character the name goes to QuoteIdentifier with no quotes of the
    // provider's; the quirk selects the same path even when the provider gave some.
    if (m_literals.quotePrefix.bIsEmpty() || m_traits.quirks.quotesOnlyWhenNeeded)
        return QuoteIdentifier(name, {}, Quoting::WhenNeeded);
    return QuoteIdentifier(name, {m_literals.quotePrefix, m_literals.quoteSuffix}, Quoting::Always);
}

CWideString CAdoConnection::ListProviderTypes() {
    CWideString list;
    const auto read = [&] {
        const Ref<Recordset> rows = pOpenSchema(ado::Schema::ProviderTypes);
        ForEachRow(rows, [&] {
            const ado::DataType type{nReadNumber(rows, u"DATA_TYPE")};
            // IS_LONG takes part because a long type can share its DATA_TYPE with an ordinary one.
            const std::optional<int32_t> code = nProviderTypeCode(type, nReadNumber(rows, u"IS_LONG") != 0);
            // A type without a host code ends the listing with an error, so the caller does not
            // take a shortened list for a full one.
            if (!code)
                ThrowError(ErrorId::UnsupportedAdoType, Where(14).site, type);
            // The line break goes before every entry but the first, so the list has no empty line
            // at its end.
            list += Format(u"%s%s\t%d", list.bIsEmpty() ? TextView() : kNewLine, ReadText(rows, u"TYPE_NAME"),
                           *code);
        });
    };
    Guard(Where(13).WithoutLocaleReset(), read, ErrorId::ListProviderTypesFailed);
    return list;
}

}  // namespace ov
