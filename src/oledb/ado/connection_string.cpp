#include "oledb/ado/connection_string.h"

#include "foundation/text/option_text.h"
#include "foundation/text/quoted_text.h"
#include "foundation/text/text_helpers.h"

namespace ov {

namespace {

void TrimLeft(CWideString& text) {
    text.Delete(0, text.View().find_first_not_of(u' '));
}

void Trim(CWideString& text) {
    TrimLeft(text);
    text.TrimRight();
}

// A provider drops the blanks at the ends of a bare value. That suits the names, which the host may pad,
// but a password must arrive as it was typed.
enum class EndBlanks { MayGo, Stay };

// Left bare, a semicolon would start another key, a quote or a leading brace would swallow the next
// ones, and a leading '=' would become part of the key.
CWideString QuoteValue(TextView value, EndBlanks blanks = EndBlanks::MayGo) {
    const TextView start = TrimLeadingWhiteSpace(value);
    const bool losesBlanks = blanks == EndBlanks::Stay && !value.empty() &&
                             (bIsWhiteSpace(value.front()) || bIsWhiteSpace(value.back()));
    if (value.find_first_of(u";\"'") == kNotFound && !start.starts_with(u'=') && !start.starts_with(u'{') &&
        !losesBlanks)
        return value;
    return EncloseInQuotes(value, u'"');
}

// A path that the host has put in quotes itself cannot end them early.
bool bIsQuotedPath(TextView path) {
    return path.starts_with(u'"') && path.find(u'"', 1) == path.size() - 1;
}

// A password without a user protects an Access file as a whole.
bool bIsDatabasePassword(const ConnectionParameters& parameters, TextView password,
                         const ProviderQuirks& quirks) {
    const TextView file = parameters.dataSource;
    const size_t extension = file.find(u".mdb");
    return quirks.hasDatabasePassword && !password.empty() &&
           (!parameters.user || parameters.user->bIsEmpty()) && file.size() > 5 && extension != kNotFound &&
           extension > 0;
}

}  // namespace

ProviderTraits ResolveParameters(ConnectionParameters& parameters) {
    CWideString& extended = parameters.extendedProperties;
    Trim(parameters.dataSource);
    Trim(parameters.provider);
    Trim(extended);
    TrimLeft(parameters.initialCatalog);
    if (parameters.provider.bIsEmpty())
        parameters.provider = ExtractOption(extended, u"Provider").value_or(CWideString());

    const ProviderTraits traits = IdentifyProvider(parameters.provider, parameters.dataSource, extended);
    const TextView catalogKey = traits.quirks.catalogKey;
    if (!parameters.initialCatalog.bIsEmpty() && !bHasOption(extended, catalogKey)) {
        extended = Concat(catalogKey, u'=', QuoteValue(parameters.initialCatalog),
                          extended.bIsEmpty() ? u"" : u";", extended);
    }
    return traits;
}

CWideString BuildConnectionString(const ConnectionParameters& parameters, const ProviderQuirks& quirks) {
    CWideString text;
    const auto add = [&](TextView key, TextView value) {
        text += Concat(text.bIsEmpty() ? u"" : u";", key, value);
    };

    const CWideString& source = parameters.dataSource;
    if (!parameters.provider.bIsEmpty())
        add(u"Provider=", ProviderNameToSend(parameters.provider, parameters.dataSource));
    if (!source.bIsEmpty())
        add(u"Data source=", bIsQuotedPath(source) ? source : QuoteValue(source));
    if (!parameters.extendedProperties.bIsEmpty())
        add({}, parameters.extendedProperties);
    if (parameters.user)
        add(u"user id=", QuoteValue(*parameters.user));
    if (const auto& password = parameters.password) {
        add(bIsDatabasePassword(parameters, *password, quirks) ? u"Jet OLEDB:Database Password="
                                                               : u"password=",
            QuoteValue(*password, EndBlanks::Stay));
    }
    return text;
}

}  // namespace ov
