// What the provider and the system say about a failure, copied into the module's error.
#pragma once

#include <cstddef>

#include "oledb/ado/com_call.h"

namespace ov {

class CAdoConnection;
class CXError;

// The connection's ADO errors when it has any, else what came with the failure and the thread's own.
void AddComErrorDetails(CXError& error, CAdoConnection* connection, const ComError& failure);
// For a result code that came with nothing else. The system's text for it is the last resort.
void AddHResultDetails(CXError& error, com::HResult code, CAdoConnection* connection);
void SetHResultError(CXError& error, com::HResult code);

// The statement as it was written, when that differs, and as it was sent. Either may be empty.
void AddStatementTexts(CXError& error, TextView description, TextView sent);

// Gives the version of the data-access components, and warns when they are missing or too old.
void AddDataAccessNote(CXError& error);
// Compares the first two dotted numbers; one that is missing counts as 0.
bool bIsVersionBelow(TextView version, TextView minimum);

// Longer values are cut to this many characters in messages.
inline constexpr size_t kMaxValueTextLength = 255;

// For messages: it never fails.
CWideString VariantToText(const com::VARIANT& value, size_t maxLength = kNotFound);

}  // namespace ov
