/*
 * Builds binary sort keys from typed values and checks that the byte order of the keys matches the
 * order of the values. KeyOf joins nSortKeyLength and nBuildSortKey for both tests. One test walks
 * ascending lists type by type; the other pins exact key bytes for cut, padded and null input.
 */
#include "foundation/values/sort_key.h"

#include <gmock/gmock.h>

#include "testbed/values/values.h"

namespace ov::testbed {
namespace {

using Type = ValueType;

std::vector<uint8_t> KeyOf(const CTypedValue& value, Type type, size_t payload) {
    // The buffer starts as 0xCC, so a byte that nBuildSortKey left unwritten would show up where a
    // zero is expected.
    std::vector<uint8_t> key(nSortKeyLength(type, payload), 0xCC);
    nBuildSortKey(value, key, type, 30, 8);
    return key;
}

TEST(SortKey, KeysCompareAsTheirValuesDo) {
    const struct {
        Type type;
        size_t payload;
        std::vector<TextView> ascending;
    } cases[] = {
        {Type::Boolean, 1, {u"0", u"1"}},
        {Type::Int8, 1, {u"-128", u"-1", u"0", u"127"}},
        {Type::UInt16, 2, {u"1", u"256", u"65535"}},
        {Type::Int32, 4, {u"-65536", u"-1", u"1", u"256"}},
        {Type::UInt64, 8, {u"255", u"4294967296", u"18446744073709551615"}},
        {Type::Currency, 10, {u"-100000000000000", u"-0.000001", u"0", u"0.000256", u"100000000000000"}},
        {Type::Float, 4, {u"-2", u"-1.5", u"0", u"1e30"}},
        {Type::Double, 8, {u"-1e300", u"-1e-300", u"1e-300", u"1"}},
        {Type::Numeric, 16, {u"-1e29", u"-0.00000001", u"0", u"0.5", u"2", u"1e29", u"1e35"}},
        {Type::DateTime, 8, {u"19991231235959999", u"20000101", u"20000101000000256", u"20000201"}},
        {Type::AnsiDate, 8, {u"", u"19991231", u"20000101"}},
        {Type::AnsiBuffer, 4, {u"", u"a", u"ab", u"b", u"\u00E9"}},
        {Type::RefText, 2, {u"", u"a", u"ab", u"b"}},
        // By code unit, as a binary collation has it, and not by the bytes of each unit in memory.
        {Type::UnicodeString,
         6,
         {u"A", u"Azymuth", u"Baby", u"\u00FF", u"\u0100", u"\u0141\u00F3d\u017A", u"\u4E2D"}},
    };
    for (const auto& [type, payload, ascending] : cases) {
        // Comparing neighbours is enough, because a strict order carries along the list; two equal
        // keys fail as well.
        for (size_t i = 1; i < ascending.size(); ++i) {
            const CTypedValue value = MakeText(ascending[i]);
            EXPECT_LT(KeyOf(MakeText(ascending[i - 1]), type, payload), KeyOf(value, type, payload)) << value;
        }
    }
}

TEST(SortKey, TheWholeKeyIsWrittenAndLongDataIsCut) {
    using testing::ElementsAre;
    EXPECT_THAT(KeyOf(MakeAnsiText("abcd"), Type::AnsiBuffer, 2), ElementsAre('a', 'b', 0));
    // High byte first and cut to two units: U+4E2D gives 4E 2D, 'a' gives 00 61, 'b' is dropped
    // and a zero unit ends the key.
    EXPECT_THAT(KeyOf(MakeText(u"\u4E2Dab"), Type::UnicodeString, 2), ElementsAre(0x4E, 0x2D, 0, 'a', 0, 0));
    EXPECT_THAT(KeyOf(MakeNull(Type::Int32), Type::RefText, 1), ElementsAre(0, 0, 0, 0));
    // Binary data is keyed as lower-case hex digits, two for a byte, with '0' standing in for the
    // missing second byte.
    EXPECT_THAT(KeyOf(MakeBinary("\xAB"), Type::Binary, 2), ElementsAre('a', 'b', '0', '0'));
    EXPECT_THAT(KeyOf(MakeInt(0x01020304), Type::Link1, 4), ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(KeyOf(MakeText(u"no number"), Type::Numeric, 16), KeyOf(MakeInt(0), Type::Numeric, 16));
}

}  // namespace
}  // namespace ov::testbed
