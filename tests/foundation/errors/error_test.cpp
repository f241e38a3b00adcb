#include <gtest/gtest.h>

#include "foundation/errors/make_error.h"
#include "foundation/errors/messages.h"
#include "ov/ref.h"
#include "ov/version.h"

namespace ov {
namespace {

using namespace ErrorSection;

constexpr Site kSite{SourceFile::RecordSource, 17};

std::u16string TextOf(const CXError& error, uint32_t sections = kAll) {
    CWideString text;
    error.GetText(text, sections);
    return text.pszGetText();
}

_CXErrorModule17 FullError() {
    _CXErrorModule17 error = MakeError(ErrorId::UnknownKey, kSite, OnItem{u"Orders", u"Code"}, u"Code");
    error.SetSystemMessage(u"refused\r\n");
    error.SetInfo(InfoField::RecordNumber, int64_t{-5'000'000'000});
    error.AddNestedCopy(MakeError(ErrorId::OutOfMemory, kSite));
    return error;
}

TEST(Error, TheTextFormShowsEverySectionInOrder) {
    const std::u16string stamp = u"IEOVOLDB=3.17\r\nModule=<OVOLDB>\r\nVersion=<" OV_VERSION_TEXT ">\r\n";
    EXPECT_EQ(TextOf(FullError(), (kAll & ~kNested) | kSkipEmpty),
              u"Message:\r\nThe file has no key named <Code>.\r\n"
              u"There is not enough memory to complete the operation.\r\n\r\n"
              u"Error code: 6\r\nLevel: fatal error\r\n\r\n"
              u"System error message:\r\nrefused\r\n\r\n"
              u"Module: ov230oldb.dll (" OV_VERSION_TEXT ")\r\nPublic code: 6\r\nDebugging information:\r\n" +
                  stamp +
                  u"Additional information:\r\nEIT_LOGICALTABLENAME : <Orders>\r\nEIT_ITEMNAME : <Code>\r\n"
                  u"EIT_NATIVECODE : <6>\r\nEIT_RECNUM : <-5000000000>");
    EXPECT_EQ(TextOf(FullError(), kErrorId | kNested),
              u"Error code: 6\r\n\r\n----- Nested error 1 -----\r\n\r\nError code: 12\r\n\r\n");
    EXPECT_EQ(TextOf(CXError(), kSystemError), u"No system error code\r\n");
    EXPECT_EQ(TextOf(CXError(), kSystemError | kSkipEmpty), u"");
}

TEST(Error, LinesKeepTheirOrderAndMayQuoteTheErrorItself) {
    CXError error;
    error.AppendMessage(MessageId::IndexNameDetail, u"b");
    error.AppendMessage(MessageId::IndexNameDetail, u"c");
    error.InsertMessage(MessageId::IndexNameDetail, u"a");
    EXPECT_EQ(TextView(error.pszGetUserMessage()), u"Index <a>.\r\nIndex <b>.\r\nIndex <c>.");

    error.bAppendDebugText(u"x");
    error.InsertDebugText(error.pszGetDebugInfo());
    error.AppendDebugMessage(MessageId::None);
    error.AppendMessage(MessageId{300});
    EXPECT_EQ(TextView(error.pszGetDebugInfo()), u"x\r\nx\r\n##(CXError)-Ressource <300> non chargée##");
    EXPECT_EQ(int32_t{error.fields.messageIds.count}, 4);

    error.SetInfo(InfoField::ItemName, u"Code");
    error.SetError(ErrorId::UnknownKey, error.pszGetInfo(InfoField::ItemName));
    EXPECT_EQ(TextView(error.pszGetUserMessage()), u"The file has no key named <Code>.");
    EXPECT_EQ(error.nGetInfoCount(), 0);
}

TEST(Error, TheDefinitionGivesTheLevelAndAnUnknownIdIsStillAFailure) {
    CXError error = FullError();
    error.SetErrorNoReset(ErrorId::DuplicateKey, u"Orders", u"Code");
    EXPECT_EQ(error.nGetLevel(), ErrorLevel::Recoverable);
    EXPECT_EQ(error.nGetNestedCount(), 1);

    error.SetError(ErrorId{36});
    EXPECT_EQ(error.nGetLevel(), ErrorLevel::Fatal);
    EXPECT_EQ(error.nGetErrorId(), ErrorId::None);
    EXPECT_TRUE(TextView(error.pszGetDebugInfo()).ends_with(u"l'identifiant <36>##"));

    error.SetFromResultCode(ResultCode::OutOfMemory, {}, {});
    EXPECT_EQ(error.nGetLevel(), ErrorLevel::Fatal);
    EXPECT_EQ(error.nGetSystemError(), 14U);
    error.SetLevel(ErrorLevel::None);
    EXPECT_EQ(TextOf(error), TextOf(CXError()));
}

TEST(Error, TheHostsOwnLevelsHaveTheirCaptions) {
    const struct {
        int32_t level;
        const char16_t* caption;
    } cases[] = {
        {0x40000004, u"Level: fatal error\r\n"},          {0x40000008, u"Level: fatal error\r\n"},
        {0x10001, u"Level: raised by the host\r\n"},      {0x10006, u"Level: raised by the host\r\n"},
        {0x20001, u"Level: raised by the host\r\n"},      {0x10007, u"Level: unknown (65543)\r\n"},
        {0x40000005, u"Level: unknown (1073741829)\r\n"},
    };
    for (const auto& c : cases) {
        CXError error;
        error.fields.level = static_cast<ErrorLevel>(c.level);
        EXPECT_EQ(TextOf(error, kLevel), c.caption) << c.level;
    }
}

TEST(Error, CopiesAreIndependentAndAMoveEmptiesItsSource) {
    const std::u16string whole = TextOf(FullError());
    CXError original = FullError();
    CXError copy = original;
    CXError holder;
    holder.AddNested(original, true, true);
    EXPECT_EQ(TextOf(original), TextOf(CXError()));
    EXPECT_EQ(TextOf(*holder.pGetNested(0)), whole);
    EXPECT_EQ(TextOf(copy), whole);

    holder.Assign(copy);
    ASSERT_EQ(holder.nGetNestedCount(), 2) << "the old nested errors stay, in front";
    EXPECT_EQ(holder.pGetNested(1)->nGetErrorId(), ErrorId::OutOfMemory);
    holder = *holder.pGetNested(0);
    EXPECT_EQ(TextOf(holder), whole);
}

TEST(Error, AFieldHoldsOneValueAndCountsItsObject) {
    const Ref<CXError> object = MakeRef<CXError>();
    const auto references = [&] {
        object->Retain();
        return object->nRelease();
    };
    CXError error;
    error.SetInfo(InfoField::ItemName, u"old");
    error.SetInfo(InfoField::ItemName, u"new");
    error.SetInfo(InfoField::ItemName, 5);
    error.SetInfo(InfoField{35}, u"none");
    error.SetInfoObject(InfoField::DataAccess, object.Get());
    error.SetInfoObject(InfoField::DataAccess, object.Get());
    EXPECT_EQ(error.nGetInfoCount(), 2);
    EXPECT_EQ(TextView(error.pszGetInfo(InfoField::ItemName)), u"new");
    InfoEntry entry;
    EXPECT_FALSE(error.bGetInfo(InfoField::RecordNumber, entry));
    ASSERT_TRUE(error.bGetInfo(InfoField::DataAccess, entry));
    const uintptr_t value = entry.value;  // the host's layout is packed: no reference to its fields
    EXPECT_EQ(value, reinterpret_cast<uintptr_t>(object.Get()));

    CXError copy = error;
    EXPECT_EQ(references(), 3);
    error.fields.moduleNumber = 1;
    copy.Assign(error);
    EXPECT_EQ(references(), 2) << "another module's object is not taken";
    error.Reset();
    EXPECT_EQ(references(), 1);
}

// A catalogue text as the system message; one that cannot be had says so in its place.
TEST(Error, TheSystemMessageMayComeFromTheCatalogue) {
    CXError error;
    error.SetSystemMessageRes(MessageId::FileOpenFailed, {u"a.dat"});
    EXPECT_EQ(error.nGetSystemError(), 0U);
    EXPECT_EQ(TextView(error.pszGetSystemMessage()), MessageText(MessageId::FileOpenFailed, u"a.dat").View());
    error.SetSystemMessageRes(MessageId{257});
    EXPECT_EQ(TextView(error.pszGetSystemMessage()), u"##(CXError)-Ressource <257> non chargée##");
}

}  // namespace
}  // namespace ov
