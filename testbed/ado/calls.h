// Watching the calls that reach the stand-ins, and making them fail. Both see the calls of every thread.
//
// A call is named for its interface and member: "Recordset.Open", "Field.get_Value", "Tables.Append". Making
// an object is "New.Connection", "New.Catalog" and so on. The members of IUnknown are not calls.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com_types.h"

namespace ov::testbed {

struct Call {
    std::string member;
    // The SQL, connection string or name that was passed, if any.
    std::string text;
    // The numbers that were passed. For "Recordset.Open": the location, cursor type and lock type asked for.
    std::vector<int32_t> numbers;
};

// Records while it lives.
class CCallLog {
public:
    CCallLog();
    CCallLog(const CCallLog&) = delete;
    CCallLog& operator=(const CCallLog&) = delete;
    ~CCallLog();

    // An empty name stands for every member.
    std::vector<Call> GetCalls(std::string_view member = {}) const;
    size_t nCount(std::string_view member = {}) const { return GetCalls(member).size(); }

    // The SQL as the caller gave it, with its markers.
    std::vector<std::string> GetStatements() const;
    // The SQL that reached the database, with what the stand-ins wrote themselves.
    std::vector<std::string> GetEngineStatements() const;

    void Clear();

private:
    friend class CWatchers;

    mutable std::vector<Call> m_calls;
    mutable std::vector<std::string> m_engineStatements;
};

// One entry of a connection's Errors collection.
struct ProviderError {
    std::string description;
    std::string sqlState;
    int32_t nativeError = 0;
};

struct Fault {
    static constexpr size_t kAlways = std::numeric_limits<size_t>::max();

    // Which calls count: those of this member (any, when empty) whose text contains this text.
    std::string member;
    std::string textContains;
    // The first of them to fail, from 1, and how many fail from there on.
    size_t nth = 1;
    size_t times = 1;

    com::HResult result = com::kFail;
    std::vector<ProviderError> errors = {{"The call was made to fail.", "HY000"}};
    // A C++ exception in place of a result. It cannot be caught across libraries on Windows.
    bool throws = false;
};

// Makes calls fail while it lives. A call that fails this way does nothing else.
//
//   const CScopedFault fault({.member = "Recordset.Update", .result = oledb::kIntegrityViolation});
class CScopedFault {
public:
    explicit CScopedFault(Fault fault);
    CScopedFault(const CScopedFault&) = delete;
    CScopedFault& operator=(const CScopedFault&) = delete;
    ~CScopedFault();

    bool bHasFired() const;
    // The member that failed last, for a sweep's report.
    std::string GetFailedMember() const;

private:
    friend class CWatchers;

    const Fault m_fault;
    mutable size_t m_seen = 0;
    mutable std::string m_failedMember;
};

}  // namespace ov::testbed
