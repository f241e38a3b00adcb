#include <gmock/gmock.h>

#include "foundation/scope.h"
#include "ov/text_view.h"
#include "testbed/host/host.h"
#include "testbed/host/services.h"

namespace ov::testbed {
namespace {

using testing::ElementsAre;

int32_t nExecute(ExecutionCode code, void* block = nullptr) {
    return TheModule().Execution(code, block);
}

// The module refuses a high level exactly when it is not attached.
bool bIsAttached() {
    const ScopedValue level(TheServices().level.level, 2);
    return nExecute(ExecutionCode::CheckLevel) == 1;
}

TEST(Module, LivesAWholeLifeTwice) {
    for (int32_t life = 0; life < 2; ++life) {
        const Host host;
        EXPECT_EQ(host.Driver().nGetInterfaceKind(), 18);

        char16_t text[200];
        MessageRequest request{.messageId = 25193, .buffer = text, .capacity = std::ssize(text)};
        EXPECT_GT(TheModule().CommandeComposante(ComponentCommand::GetMessageText, &request), 0);
        EXPECT_NE(TextView(text).find(u"memory"), kNotFound);
    }
    EXPECT_FALSE(bIsAttached());
}

TEST(Module, TellsTheVersionThatItNeeds) {
    const struct {
        int32_t kind;
        uint32_t version;
        Flag compatible;
        uint32_t needed;
    } cases[] = {{7, 35, 0, 36}, {7, 36, 1, 36}, {28, UINT32_MAX, 1, 36}, {3, 99, 0, 0}};
    for (const auto& [kind, version, compatible, needed] : cases) {
        uint32_t told = 0;
        EXPECT_EQ(TheModule().bDLLCompatible(CallerKind{kind}, version, &told), compatible);
        EXPECT_EQ(told, needed);
    }
    EXPECT_EQ(TheModule().CheckVersion(), 23);
}

TEST(Module, ShakesHandsOncePerAttachment) {
    std::vector<uint32_t>& asked = TheServices().selectorsAsked;
    AttachBlock block = MakeAttachBlock();
    block.bSkipSelector7 = true;
    asked.clear();
    EXPECT_EQ(nExecute(ExecutionCode::Attach, &block), 1);
    EXPECT_EQ(nExecute(ExecutionCode::Attach, &block), 1);
    EXPECT_THAT(asked, ElementsAre(9, 10, 12, 13, 15, 14, 17, 1, 5, 2, 3, 4, 8));
    nExecute(ExecutionCode::Detach);
    EXPECT_TRUE(bIsAttached());
    nExecute(ExecutionCode::Detach);
    EXPECT_FALSE(bIsAttached());
    EXPECT_EQ(nExecute(ExecutionCode::Detach), 1);

    // An older block ends before the flag.
    block.nRevision = 11;
    asked.clear();
    nExecute(ExecutionCode::Attach, &block);
    EXPECT_THAT(asked, testing::Contains(7));
    nExecute(ExecutionCode::Detach);
}

TEST(Module, TheOutermostStopEndsAForgottenAttachment) {
    AttachBlock block = MakeAttachBlock();
    TheModule().bExternalInitLibrary();
    TheModule().bExternalInitLibrary();
    nExecute(ExecutionCode::Attach, &block);
    nExecute(ExecutionCode::Attach, &block);
    TheModule().ExternalTermLibrary();
    EXPECT_TRUE(bIsAttached());
    TheModule().ExternalTermLibrary();
    EXPECT_FALSE(bIsAttached());
}

TEST(Module, AnswersTheHostsOtherRequests) {
    const std::pair<uint32_t, int32_t> answers[] = {{4879, 1}, {5684, 1}, {5864, 1},
                                                    {4963, 1}, {5238, 0}, {4000, 0}};
    for (const auto& [code, answer] : answers)
        EXPECT_EQ(nExecute(ExecutionCode{code}), answer) << code;
}

}  // namespace
}  // namespace ov::testbed
