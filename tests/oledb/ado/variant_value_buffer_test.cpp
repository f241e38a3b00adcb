#include "oledb/ado/variant_value_buffer.h"

#include <gmock/gmock.h>

#include "framework/description/item_description.h"
#include "framework/services/error_context.h"
#include "ov/host_numeric.h"

namespace ov::testbed {
namespace {

// The bytes of a decimal item after a store, which a refusal leaves as they were.
template <class Store>
std::string ItemBytesAfter(int32_t digits, int32_t scale, Store store) {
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

void ExpectStoredAsByTheHost(const com::DECIMAL& decimal) {
    CTypedValue numeric;
    ASSERT_EQ(nVariantToTypedValue(com::Variant::FromDecimal(decimal), numeric), ResultCode::Ok);
    const auto fetch = [&](CVariantValueBuffer& buffer) {
        *buffer.pGetVariant() = com::Variant::FromDecimal(decimal);
        buffer.bAfterFetch(nullptr, nullptr);
    };
    const auto convert = [&](CVariantValueBuffer& buffer) { buffer.bSetFromValue(numeric, nullptr); };
    for (const auto& [digits, scale] : {std::pair(4, 2), {2, 2}, {18, 0}, {18, 18}, {19, 2}}) {
        EXPECT_EQ(ItemBytesAfter(digits, scale, fetch), ItemBytesAfter(digits, scale, convert))
            << decimal.low << "e-" << int{decimal.scale} << " in " << digits << "," << scale;
    }
}

TEST(VariantValueBuffer, AFetchedDecimalIsStoredRoundedOrRefusedAsTheHostWould) {
    constexpr uint64_t kEighteenNines = 999'999'999'999'999'999;
    for (const uint64_t low : std::initializer_list<uint64_t>{
             0, 1, 99, 100, 9999, 10'000, 99'995, kEighteenNines, kEighteenNines + 1, UINT64_MAX}) {
        for (uint8_t scale = 0; scale <= 3; ++scale) {
            ExpectStoredAsByTheHost({.scale = scale, .low = low});
            ExpectStoredAsByTheHost({.scale = scale, .sign = com::DECIMAL::kNegative, .low = low});
            ExpectStoredAsByTheHost({.scale = scale, .high = 1, .low = low});
        }
    }
}

TEST(VariantValueBuffer, AProviderObjectThatThrowsOnReleaseFailsOneExportOnly) {
    if (kIs32Bit)
        GTEST_SKIP() << "An exception does not unwind through the system's VariantClear.";
    struct Faulty final : com::IUnknown {
        com::HResult OV_STDCALL QueryInterface(const com::Guid&, void**) override { return com::kFail; }
        uint32_t OV_STDCALL AddRef() override { return 1; }
        uint32_t OV_STDCALL Release() override { throw std::runtime_error("released"); }
    } object;
    const auto errors = MakeRef<CErrorContext>();
    const auto buffer = MakeRef<CVariantValueBuffer>(nullptr);
    *buffer->pGetVariant() = com::Variant::FromObject(&object);

    EXPECT_FALSE(buffer->bExportToSource(errors.Get()));
    EXPECT_TRUE(errors->bHolds(ErrorId::UnexpectedException));
    EXPECT_TRUE(buffer->bExportToSource(errors.Get()));
}

}  // namespace
}  // namespace ov::testbed
