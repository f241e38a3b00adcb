#include "ov/messages.h"

#include <gtest/gtest.h>

#include "foundation/errors/error_definitions.h"
#include "foundation/errors/messages.h"
#include "foundation/scope.h"

namespace ov {
namespace {

int32_t nRun(ComponentCommand command, void* parameter) {
    return nRunComponentCommand(static_cast<int32_t>(command), parameter);
}

std::u16string AskForText(MessageId id, int32_t capacity) {
    std::vector<char16_t> buffer(static_cast<size_t>(capacity));
    MessageRequest request{
        .messageId = static_cast<uint32_t>(id), .buffer = buffer.data(), .capacity = capacity};
    const int32_t length = nRun(ComponentCommand::GetMessageText, &request);
    EXPECT_EQ(length, request.result);
    EXPECT_EQ(static_cast<size_t>(length), TextView(buffer.data()).size());
    return buffer.data();
}

TEST(Messages, InsertsTakeTheirArgumentByRankWhateverItsType) {
    const std::pair<TextView, TextView> cases[] = {
        {u"%2 then %1, %1!s!", u"255 then 100%2, 100%2"},
        {u"%2!04X! %3!I64d! %3", u"00FF -5000000000 -5000000000"},
        {u"<%4> <%12!d!>", u"<> <>"},
        {u"%1!d!", u"100%2"},
        {u"50%% a%nb%tc%!%0 ignored", u"50% a\r\nb\tc!"},
        {u"%2! 5%", u"255! 5"},
    };
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(ExpandMessage(pattern, {u"100%2", 255, int64_t{-5'000'000'000}}).View(), expected);
}

TEST(Messages, EveryDefinedErrorHasAText) {
    EXPECT_EQ(gstErrorDef.entries.size(), 189U);
    for (const ErrorDefinition& definition : gstErrorDef.entries)
        EXPECT_FALSE(MessageText(static_cast<MessageId>(definition.messageId)).bIsEmpty())
            << definition.errorId;
}

TEST(Messages, TheHostReadsTheCatalogueCutToItsBuffer) {
    const std::u16string whole = pszLookupMessage(MessageId::FileOpenFailed);
    EXPECT_EQ(AskForText(MessageId::FileOpenFailed, 200), whole);
    EXPECT_EQ(AskForText(MessageId::FileOpenFailed, 10), whole.substr(0, 9));
    EXPECT_EQ(AskForText(MessageId{257}, 10), u"");
    EXPECT_EQ(nRun(ComponentCommand::GetMessageKind, reinterpret_cast<void*>(28139)), 0);
    EXPECT_EQ(nRun(ComponentCommand::GetMessageKind, reinterpret_cast<void*>(257)), -1);
    EXPECT_EQ(nRun(ComponentCommand::GetMessageText, nullptr), 0);
    EXPECT_EQ(nRunComponentCommand(5, nullptr), 0);
}

TEST(Messages, TheHostsTemplateComesFirstHoweverLong) {
    static const std::u16string kPadding(300, u'.');
    const MessageCallback callback = [](uint32_t id, char16_t* buffer, int32_t capacity) {
        const std::u16string text =
            id == static_cast<uint32_t>(MessageId::FileOpenFailed) ? kPadding + u"%1" : u"";
        text.copy(buffer, static_cast<size_t>(capacity));
        return static_cast<int32_t>(text.size());
    };
    const CWideString own = MessageText(MessageId::OutOfMemory);
    EXPECT_EQ(nRun(ComponentCommand::SetMessageCallback, reinterpret_cast<void*>(callback)), 1);
    const ScopeExit restore([] { nRun(ComponentCommand::SetMessageCallback, nullptr); });

    EXPECT_EQ(MessageText(MessageId::FileOpenFailed, u"a").View(), TextView(kPadding + u"a"));
    EXPECT_EQ(AskForText(MessageId::FileOpenFailed, 400), kPadding + u"%1");
    EXPECT_EQ(MessageText(MessageId::OutOfMemory), own);
}

}  // namespace
}  // namespace ov
