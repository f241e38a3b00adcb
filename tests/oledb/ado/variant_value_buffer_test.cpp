/*
 * Moves provider values into the bytes of an item along two paths, the general bAfterFetch and the
 * plain import that pGetPlainImport gives for a variant type, and expects the same outcome from
 * both. The import tests bind memory to a buffer, describe the item, prepare the transfer and only
 * then put a value in the variant. Fetched decimals are measured against bSetFromValue, fetched
 * texts against bytes spelled out in a table. The last test goes the other way and exports a
 * variant whose object throws.
 */
#include "oledb/ado/variant_value_buffer.h"

#include <gmock/gmock.h>

#include "foundation/text/text_bytes.h"
#include "framework/description/item_description.h"
#include "framework/services/error_context.h"
#include "ov/host_numeric.h"
#include "tests/support/printers.h"

namespace ov::testbed {
namespace {

// The bytes of a decimal item after a store, which a refusal leaves as they were.
template <class Store>
std::string ItemBytesAfter(int32_t digits, int32_t scale, Store store) {
    // The item is one byte longer than its digits need, so the filling of spare room is compared
    // as well. A '#' that remains shows a byte that was not written.
    std::string bytes(nNumericByteCount(digits) + 1, '#');
    const auto size = static_cast<int32_t>(bytes.size());
    const auto item = MakeRef<CItemDescription>();
    item->Fill({.name = u"Item",
                .size = size,
                .type = ItemType::Decimal,
                .integerDigits = digits - scale,
                .scale = scale});
    const auto buffer = MakeRef<CVariantValueBuffer>(nullptr);
    buffer->BindCallerBuffer(bytes.data(), size);
    buffer->SetDescriptions(item.Get(), nullptr);
    buffer->bPrepareTransfer(nullptr);
    store(*buffer);
    return bytes;
}

// Through the general import and through the plain one that a row reader keeps for the column, which must
// agree in the bytes and in the answer.
void ExpectStoredAsByTheHost(const com::DECIMAL& decimal) {
    CTypedValue numeric;
    ASSERT_EQ(nVariantToTypedValue(com::Variant::FromDecimal(decimal), numeric), ResultCode::Ok);
    const auto plainImport = CVariantValueBuffer::pGetPlainImport(com::VarType::Decimal);
    bool converted = false;
    // The two lambdas note their answers in separate variables, so the order in which EXPECT_EQ
    // evaluates its arguments does not matter. Both answers are set by the time they are compared.
    const auto convert = [&](CVariantValueBuffer& buffer) {
        converted = buffer.bSetFromValue(numeric, nullptr);
    };
    for (const bool plain : {false, true}) {
        bool fetched = false;
        const auto fetch = [&](CVariantValueBuffer& buffer) {
            *pGetVariant(buffer) = com::Variant::FromDecimal(decimal);
            fetched = plain ? plainImport(buffer, *pGetVariant(buffer), nullptr)
                            : buffer.bAfterFetch(nullptr, nullptr);
        };
        // Each pair is digits and scale. The value 99.995 shows why 4,2 matters: it rounds to
        // 100.00, which needs a fifth digit.
        for (const auto& [digits, scale] : {std::pair(4, 2), {2, 2}, {18, 0}, {18, 18}, {19, 2}}) {
            EXPECT_EQ(ItemBytesAfter(digits, scale, fetch), ItemBytesAfter(digits, scale, convert))
                << decimal.low << "e-" << int{decimal.scale} << " in " << digits << "," << scale
                << (plain ? " plain" : " general");
            EXPECT_EQ(fetched, converted);
        }
    }
}

TEST(VariantValueBuffer, AFetchedDecimalIsStoredRoundedOrRefusedAsTheHostWould) {
    constexpr uint64_t kEighteenNines = 999'999'999'999'999'999;
    // The values lie on both sides of a change in digit count; kEighteenNines + 1 is the first
    // that needs 19 digits.
    for (const uint64_t low : std::initializer_list<uint64_t>{
             0, 1, 99, 100, 9999, 10'000, 99'995, kEighteenNines, kEighteenNines + 1, UINT64_MAX}) {
        for (uint8_t scale = 0; scale <= 3; ++scale) {
            ExpectStoredAsByTheHost({.scale = scale, .low = low});
            // With low at 0 this is a negative zero.
            ExpectStoredAsByTheHost({.scale = scale, .sign = com::DECIMAL::kNegative, .low = low});
            // The high part adds 2 to the power of 64, so the number has 20 digits. At scale 3
            // only 17 of them stand before the point, so it can still fit 18,0.
            ExpectStoredAsByTheHost({.scale = scale, .high = 1, .low = low});
        }
    }
}

// A row reader imports each text of a column through the text's own import, and any other value, NULL say,
// through the general one; both leave the item's bytes alike. The item lies among other bytes, which stay.
TEST(VariantValueBuffer, AFetchedTextIsCutAtItsZeroAndToItsRoomWithZerosAfterIt) {
    using namespace std::string_literals;
    const auto zero = [](size_t units) { return std::u16string(units, u'\0'); };
    // Size 8 holds four units, the last kept for the zero, so three characters stay. Size 9 has
    // the same four units and an odd byte, size 2 has room for the zero alone, and size 1 has no
    // whole unit. The s suffix keeps the characters behind the inner zero, which a bare literal
    // would lose.
    const struct {
        int32_t size;
        std::u16string text;
        std::u16string stored;  // of the item's whole units
    } cases[] = {
        {8, u"", zero(4)},
        {8, u"ab", u"ab" + zero(2)},
        {8, u"abc", u"abc" + zero(1)},
        {8, u"abcd", u"abc" + zero(1)},
        {8, u"abcdefghij", u"abc" + zero(1)},
        {8, u"a\0bc"s, u"a" + zero(3)},
        {9, u"abcd", u"abc" + zero(1)},
        {2, u"a", zero(1)},
        {1, u"a", u""},
    };
    const auto import = CVariantValueBuffer::pGetPlainImport(com::VarType::Bstr);
    for (const auto& [size, text, stored] : cases) {
        for (const bool plain : {true, false}) {
            SCOPED_TRACE(testing::Message() << size << " " << testing::PrintToString(TextView(text))
                                            << (plain ? " plain" : " general"));
            // One '#' on each side of the item shows a write outside its bounds.
            std::string record(static_cast<size_t>(size) + 2, '#');
            const auto item = MakeRef<CItemDescription>();
            item->Fill({.name = u"Item", .size = size, .type = ItemType::WideText});
            const auto buffer = MakeRef<CVariantValueBuffer>(nullptr);
            buffer->BindCallerBuffer(&record[1], size);
            buffer->SetDescriptions(item.Get(), nullptr);
            ASSERT_TRUE(buffer->bPrepareTransfer(nullptr));

            *pGetVariant(*buffer) = com::Variant::FromText(text);
            ASSERT_TRUE(plain ? import(*buffer, *pGetVariant(*buffer), nullptr)
                              : buffer->bAfterFetch(nullptr, nullptr));
            std::string expected = "#" + std::string(BytesOfText(stored)) + "#";
            // Bytes beyond the whole units must be zero too: 9 - 4 * 2 = 1 for size 9, and 1 - 0 =
            // 1 for size 1.
            expected.insert(expected.size() - 1, static_cast<size_t>(size) - stored.size() * 2, '\0');
            EXPECT_EQ(record, expected);
            EXPECT_FALSE(buffer->bIsNull());

            *pGetVariant(*buffer) = com::Variant::Null();
            // The same buffer still holds the text just stored, so the zeros show that NULL clears
            // it.
            ASSERT_TRUE(buffer->bAfterFetch(nullptr, nullptr));
            EXPECT_EQ(record, "#" + std::string(static_cast<size_t>(size), '\0') + "#");
            EXPECT_TRUE(buffer->bIsNull());
        }
    }
}

TEST(VariantValueBuffer, AProviderObjectThatThrowsOnReleaseFailsOneExportOnly) {
    if (kIs32Bit)
        GTEST_SKIP() << "An exception does not unwind through the system's VariantClear.";
    // Lives on the stack and does not count its references, so its release only throws.
    struct Faulty final : com::IUnknown {
        com::HResult OV_STDCALL QueryInterface(const com::Guid&, void**) override { return com::kFail; }
        uint32_t OV_STDCALL AddRef() override { return 1; }
        uint32_t OV_STDCALL Release() override { throw std::runtime_error("released"); }
    } object;
    const auto errors = MakeRef<CErrorContext>();
    const auto buffer = MakeRef<CVariantValueBuffer>(nullptr);
    *pGetVariant(*buffer) = com::Variant::FromObject(&object);

    EXPECT_FALSE(buffer->bExportToSource(errors.Get()));
    EXPECT_TRUE(errors->bHolds(ErrorId::UnexpectedException));
    // The object would throw at each release, so this success shows that the failed export did not
    // leave it in the variant.
    EXPECT_TRUE(buffer->bExportToSource(errors.Get()));
}

}  // namespace
}  // namespace ov::testbed
