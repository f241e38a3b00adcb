#include "testbed/ado/calls.h"

#include <mutex>
#include <stdexcept>

#include "testbed/ado/failure.h"
#include "testbed/ado/watchers.h"

namespace ov::testbed {
namespace {

// Guards both lists and the content of every log and fault.
std::mutex watchLock;
std::vector<const CCallLog*> logs;
std::vector<const CScopedFault*> faults;

}  // namespace

void CWatchers::Tell(const CallView& call) {
    const std::lock_guard guard(watchLock);
    for (const CCallLog* log : logs)
        log->m_calls.push_back({call.member, std::string(call.text), call.numbers});

    for (const CScopedFault* scoped : faults) {
        const Fault& fault = scoped->m_fault;
        if ((!fault.member.empty() && fault.member != call.member) ||
            call.text.find(fault.textContains) == call.text.npos)
            continue;
        if (++scoped->m_seen < fault.nth || scoped->m_seen - fault.nth >= fault.times)
            continue;
        scoped->m_failedMember = call.member;
        if (fault.throws)
            throw std::runtime_error(scoped->m_failedMember + " was made to throw");
        throw provider::Failure(fault.result, fault.errors);
    }
}

void CWatchers::NoteEngineStatement(std::string_view sql) {
    if (s_count.load(std::memory_order_relaxed) == 0)
        return;
    const std::lock_guard guard(watchLock);
    for (const CCallLog* log : logs)
        log->m_engineStatements.emplace_back(sql);
}

CCallLog::CCallLog() {
    const std::lock_guard guard(watchLock);
    logs.push_back(this);
    ++CWatchers::s_count;
}

CCallLog::~CCallLog() {
    const std::lock_guard guard(watchLock);
    std::erase(logs, this);
    --CWatchers::s_count;
}

std::vector<Call> CCallLog::GetCalls(std::string_view member) const {
    const std::lock_guard guard(watchLock);
    std::vector<Call> calls;
    for (const Call& call : m_calls) {
        if (member.empty() || call.member == member)
            calls.push_back(call);
    }
    return calls;
}

std::vector<std::string> CCallLog::GetStatements() const {
    std::vector<std::string> statements;
    for (Call& call : GetCalls("Recordset.Open"))
        statements.push_back(std::move(call.text));
    return statements;
}

std::vector<std::string> CCallLog::GetEngineStatements() const {
    const std::lock_guard guard(watchLock);
    return m_engineStatements;
}

void CCallLog::Clear() {
    const std::lock_guard guard(watchLock);
    m_calls.clear();
    m_engineStatements.clear();
}

CScopedFault::CScopedFault(Fault fault) : m_fault(std::move(fault)) {
    const std::lock_guard guard(watchLock);
    faults.push_back(this);
    ++CWatchers::s_count;
}

CScopedFault::~CScopedFault() {
    const std::lock_guard guard(watchLock);
    std::erase(faults, this);
    --CWatchers::s_count;
}

bool CScopedFault::bHasFired() const {
    return !GetFailedMember().empty();
}

std::string CScopedFault::GetFailedMember() const {
    const std::lock_guard guard(watchLock);
    return m_failedMember;
}

}  // namespace ov::testbed
