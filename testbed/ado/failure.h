// How a failure travels inside the stand-ins, up to the member that turns it into a result code.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ado_constants.h"
#include "platform/oledb.h"
#include "testbed/ado/calls.h"

namespace ov::testbed::provider {

struct Failure : std::runtime_error {
    // ADO's own refusal: the provider was never asked, so it adds nothing to the Errors collection.
    Failure(ado::ErrorNumber number, const std::string& description)
        : runtime_error(description), result(ado::ResultOf(number)) {}

    Failure(com::HResult code, const std::string& description, const char* sqlState = "")
        : runtime_error(description), result(code), errors{{description, sqlState}} {}

    Failure(com::HResult code, std::vector<ProviderError> providerErrors)
        : runtime_error(providerErrors.empty() ? "" : providerErrors.front().description),
          result(code),
          errors(std::move(providerErrors)) {}

    com::HResult result;
    std::vector<ProviderError> errors;
};

}  // namespace ov::testbed::provider
