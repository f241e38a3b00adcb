// What the host asks right after a read, and what comes between the read and its questions.
#include "tests/end_to_end/reading/people.h"

namespace ov::test {
namespace {

class ReadQuestions : public WithPeople {};
OV_RUN_ON_EACH_ROAD(ReadQuestions);

// The host asks about a read right after it: was a record found, and which is the current one. Those
// questions answer for the file they name, as it stands when they come, and start with a clear error.
TEST_P(ReadQuestions, QuestionsAfterAReadAnswerForTheirOwnFileAsItIsThen) {
    DataFile other(session, Ref<ITableDescription>::Adopt(people.Interface().pGetTableDescription()));
    ASSERT_EQ(&other.Interface(), &people.Interface());
    EXPECT_TRUE(people.Last("id"));
    EXPECT_FALSE(people.Next());
    ASSERT_TRUE(other.First("id"));
    EXPECT_TRUE(people.bIsOut());
    EXPECT_FALSE(other.bIsOut());
    EXPECT_EQ(people.Get("id").Text(), "8");
    EXPECT_EQ(other.Get("id").Text(), "1");

    // This file closed between a read and its question, then opened again.
    EXPECT_FALSE(other.bIsOut());
    EXPECT_TRUE(people.First("id"));
    people.Close();
    EXPECT_EQ(ErrorOf([&] { people.bIsOut(); }).id, 19U);
    people.Open();
    EXPECT_EQ(ErrorOf([&] { people.bIsOut(); }).id, 5U);

    // A failed read leaves its error for the host to see, and the next question clears it.
    EXPECT_TRUE(people.First("id"));
    EXPECT_EQ(ErrorOf([&] { people.Move(ReadMode{4}, 1, "id"); }).kind, ErrorKind::NotSupported);
    EXPECT_FALSE(people.bIsOut());
    EXPECT_EQ(people.Interface().pGetErrorContext(people.File())->nGetLevel(), ErrorLevel::None);
}

// The host may write into an error context through the error it holds, with no call of the module: a level, a
// debug text, a message line or a fact, each alone. The next question clears every one of them from both
// contexts that it resets.
TEST_P(ReadQuestions, WhatTheHostLeftInAnErrorContextIsClearedByTheNextQuestion) {
    const uint32_t line = 1;
    const InfoEntry fact{InfoField::ExtraInfo, 7};
    const struct {
        const char* left;
        void (*leave)(IError&, const uint32_t&, const InfoEntry&);
    } cases[] = {
        {"a level", [](IError& e, const uint32_t&, const InfoEntry&) { e.fields.level = ErrorLevel::Fatal; }},
        {"a debug text", [](IError& e, const uint32_t&,
                            const InfoEntry&) { e.pszSetString(e.fields.debugInfo, u"the host's"); }},
        {"a message line",
         [](IError& e, const uint32_t& id, const InfoEntry&) { e.fields.messageIds.Fill(&id, 1); }},
        {"a fact", [](IError& e, const uint32_t&, const InfoEntry& f) { e.fields.info.Fill(&f, 1); }},
    };
    ASSERT_TRUE(people.First("id"));
    IErrorContext* contexts[] = {people.Interface().pGetErrorContext(people.File()),
                                 session.Driver().pGetErrorContext()};
    for (const auto& [left, leave] : cases) {
        SCOPED_TRACE(left);
        for (IErrorContext* context : contexts)
            leave(*context->pGetError(), line, fact);
        EXPECT_FALSE(people.bIsOut());
        for (IErrorContext* context : contexts) {
            // The fields are packed: each is read into a value here, as a check would bind it unaligned.
            const ErrorFields& held = context->pGetError()->fields;
            const char16_t* const debugText = held.debugInfo.chars;
            const int32_t messageLines = held.messageIds.count;
            const int32_t facts = held.info.count;
            EXPECT_EQ(context->nGetLevel(), ErrorLevel::None);
            EXPECT_EQ(debugText, nullptr);
            EXPECT_EQ(messageLines, 0);
            EXPECT_EQ(facts, 0);
        }
    }
}

// The host lets each row's image go before its next read. That changes no answer about the file; a close
// among those releases still does, and an image held past its file's close can still be let go.
TEST_P(ReadQuestions, AnImageLetGoBetweenAReadAndItsQuestionsLeavesThemAsTheFileIs) {
    ASSERT_TRUE(people.First("id"));
    people.CurrentImage().reset();
    EXPECT_FALSE(people.bIsOut());
    EXPECT_EQ(people.Get("id").Text(), "1");
    ASSERT_TRUE(people.Next());
    people.CurrentImage().reset();
    EXPECT_EQ(people.Get("id").Text(), "2");

    DataFile::Image kept = people.CurrentImage();
    people.CurrentImage().reset();
    people.Close();
    kept.reset();
    EXPECT_EQ(ErrorOf([&] { people.bIsOut(); }).id, 19U);
    people.Open();
    EXPECT_EQ(ErrorOf([&] { people.bIsOut(); }).id, 5U);
}

}  // namespace
}  // namespace ov::test
