/*
 * Checks how an error context gathers reports: the first error sets the kind, the ID and the item,
 * while later ones are added to the message. Errors arrive by a direct report, by a caught
 * exception or from result codes. Reset brings the context back to empty, so it can be used again.
 */
#include "framework/services/error_context.h"

#include <gtest/gtest.h>

namespace ov {
namespace {

constexpr Site kSite{SourceFile::Driver, 4};

TEST(ErrorContext, TheFirstErrorDecidesAndLaterOnesAreNested) {
    CErrorContext errors;
    // A report returns false, so a failing function can return it directly.
    EXPECT_FALSE(bReport(&errors, ErrorId::UnknownKey, kSite, OnItem{u"Orders", u"Code"}, u"Code"));
    EXPECT_FALSE(bReport({&errors, nullptr, ErrorKind::NotSupported}, ErrorId::NotSupported, kSite));
    errors.AppendDebugText(u"late detail");

    EXPECT_EQ(errors.nGetKind(), ErrorKind::General);
    EXPECT_TRUE(errors.bHolds(ErrorId::UnknownKey));
    EXPECT_EQ(errors.nGetLastMessageId(), ErrorId::NotSupported);
    EXPECT_EQ(TextView(errors.pszGetItemName()), u"Code");
    const std::u16string message = errors.pszGetMessage();
    EXPECT_LT(message.find(u"Nested error 1"), message.find(u"late detail"));
    // Copying a context onto itself must not empty the message that it reads from.
    errors.CopyFrom(errors);
    EXPECT_EQ(errors.pszGetMessage(), message);

    errors.Reset();
    EXPECT_EQ(errors.nGetKind(), ErrorKind::None);
    EXPECT_EQ(errors.nGetErrorId(), 0U);
    EXPECT_EQ(errors.nGetLevel(), ErrorLevel::None);
    EXPECT_EQ(errors.pszGetTableName(), nullptr);
    EXPECT_EQ(TextView(errors.pszGetMessage()), u"");
}

TEST(ErrorContext, AThrownErrorIsRecordedWithTheKindOfItsId) {
    const std::pair<ErrorId, ErrorKind> cases[] = {
        {ErrorId::DuplicateKey, ErrorKind::DuplicateKey},
        {ErrorId::AddViolatesIntegrity, ErrorKind::IntegrityViolation},
        {ErrorId::CheckViolation, ErrorKind::CheckViolation},
        {ErrorId::MoveFailed, ErrorKind::General},
    };
    for (const auto& c : cases) {
        CErrorContext errors;
        const auto step = [&] { ThrowError(c.first, kSite, OnItem{u"", u"Code"}); };
        EXPECT_FALSE(bCatchErrors(&errors, step));
        // Without a context the error is still caught and turned into false; there is just nowhere
        // to record it.
        EXPECT_FALSE(bCatchErrors(nullptr, step));
        EXPECT_EQ(errors.nGetKind(), c.second);
        EXPECT_EQ(errors.pszGetItemName(), nullptr) << "an item without a file is not recorded";
    }
}

TEST(ErrorContext, EveryFailedConversionLeavesAnError) {
    for (int32_t code = 100; code <= 109; ++code) {
        // A new context for each code keeps an earlier error from hiding a code that leaves none.
        CErrorContext errors;
        errors.SetErrorFromCodes(ResultCode{code}, {}, {}, kSite);
        EXPECT_TRUE(errors.bHasError()) << code;
    }
}

}  // namespace
}  // namespace ov
