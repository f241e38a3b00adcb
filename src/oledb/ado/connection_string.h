// From what the host says about a connection to the text that ADO opens it with.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/text/wide_string.h"
#include "oledb/ado/provider_kind.h"
#include "platform/ado_constants.h"

namespace ov {

struct ConnectionParameters {
    static constexpr int32_t kProviderTimeout = -1;

    CWideString provider;  // may go on with options of its own
    CWideString dataSource;
    CWideString initialCatalog;
    CWideString extendedProperties;
    // An empty user or password is sent as such; an absent one is not sent.
    std::optional<CWideString> user;
    std::optional<CWideString> password;
    ado::ConnectMode access = ado::ConnectMode::ReadWrite;
    int32_t connectionTimeout = kProviderTimeout;  // seconds
    int32_t commandTimeout = kProviderTimeout;
};

// Trims the texts, takes a missing provider out of the extended properties and puts the catalog into them.
ProviderTraits ResolveParameters(ConnectionParameters& parameters);

// The result holds the password: never show it.
CWideString BuildConnectionString(const ConnectionParameters& parameters, const ProviderQuirks& quirks);

}  // namespace ov
