/*
 * Runs all tests under two listeners, which note the number of live string blocks and ADO objects
 * before each test and fail it if more are alive afterwards.
 */
#include <gmock/gmock.h>

#include "testbed/ado/ado_classes.h"
#include "testbed/host/services.h"

namespace {

// Every test must give back each block that it took from the host's allocator.
class BlockCounter : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { m_before = Allocator().nLiveBlocks(); }
    void OnTestEnd(const testing::TestInfo&) override {
        Allocator().FailRequest(0);
        // Fewer blocks than before is fine, since a test may release what was there earlier; only
        // growth fails.
        EXPECT_LE(Allocator().nLiveBlocks(), m_before) << "string blocks were left alive";
    }

    static ov::testbed::Allocator& Allocator() { return ov::testbed::TheServices().allocator; }

    int64_t m_before = 0;
};

// And each object that it took from the provider.
class AdoObjectCounter : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { m_before = ov::testbed::nLiveAdoObjects(); }
    void OnTestEnd(const testing::TestInfo&) override {
        EXPECT_LE(ov::testbed::nLiveAdoObjects(), m_before) << "ADO objects were left alive";
    }

    size_t m_before = 0;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    ov::testbed::AttachOwnFoundation();
    // GoogleTest owns appended listeners and deletes them. It calls end events in reverse order,
    // so these checks run before the default printer reports the test's result.
    testing::UnitTest::GetInstance()->listeners().Append(new BlockCounter);
    testing::UnitTest::GetInstance()->listeners().Append(new AdoObjectCounter);
    return RUN_ALL_TESTS();
}
