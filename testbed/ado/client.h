// A bare ADO client, for what measures or tests the stand-ins themselves. It knows only the interfaces.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ado.h"

namespace ov::testbed::client {

struct AdoError : std::runtime_error {
    AdoError(com::HResult code, const std::string& description) : runtime_error(description), result(code) {}

    com::HResult result;
};

// With the description from the thread's error information.
[[noreturn]] void Throw(com::HResult result);

inline void Check(com::HResult result) {
    if (com::bFailed(result))
        Throw(result);
}

template <class Interface>
Ref<Interface> Create(const com::Guid& classId) {
    Ref<Interface> object;
    Check(com::CreateRunningObject(classId, object));
    return object;
}

com::Bstr Bstr(std::string_view utf8);
com::Variant Text(std::string_view utf8);

struct OpenOptions {
    ado::CursorLocation location = ado::CursorLocation::Server;
    ado::CursorType type = ado::CursorType::Keyset;
    ado::LockType lock = ado::LockType::Optimistic;
    int32_t maxRecords = 0;
    // With any, the statement runs through a command.
    std::vector<com::Variant> parameters;
};

Ref<ado::Connection> Connect(std::string_view connectionString);
Ref<ado::Recordset> Open(ado::Connection& connection, std::string_view sql, const OpenOptions& options = {});
std::vector<Ref<ado::Field>> FieldsOf(ado::Recordset& rows);
bool bIsEof(ado::Recordset& rows);

}  // namespace ov::testbed::client
