#pragma once

#include <gmock/gmock.h>

#include "foundation/errors/error_id.h"
#include "testbed/ado/calls.h"
#include "testbed/host/data_file.h"
#include "testbed/host/host.h"
#include "testbed/host/host_table.h"
#include "testbed/host/sql_connection.h"
#include "tests/support/test_database.h"

namespace ov::testbed {

using test::Quirk;
using test::TestDatabase;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// A host beside an empty database.
class SqlFixture : public test::OnEachEngine {
protected:
    SqlConnection Connect() { return {host.Driver(), database.Settings()}; }

    // From now on, new connections write values of these types into the text, after a first refusal.
    void RefuseParameters(std::vector<ado::DataType> types) { m_refusedTypes = std::move(types); }

    Host host;

private:
    std::vector<ado::DataType> m_refusedTypes;
    const CScopedPersonality m_refusals{[this](Personality& p) { p.refusedParameterTypes = m_refusedTypes; }};
};

// Passes when the step fails with this error.
template <class Step>
testing::AssertionResult FailsWith(ErrorId id, Step&& step) {
    const ModuleError error = ErrorOf(step);
    return testing::AssertionResult(error.id == static_cast<uint32_t>(id))
           << "error " << error.id << ": " << error.what();
}

// Bytes of every value, in no short cycle.
inline std::string SomeBytes(size_t count) {
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

inline constexpr size_t kMegabyte = 1 << 20;

}  // namespace ov::testbed
