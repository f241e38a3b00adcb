// Whatever a provider may put into a VARIANT, on its way into a value and into items of every type.
#include "fuzz/targets/offline.h"
#include "fuzz/targets/targets.h"
#include "oledb/ado/variant_value_buffer.h"
#include "testbed/values/values.h"

namespace ov::fuzz {
namespace {

com::Variant TakeVariant(Input& input) {
    using enum com::VarType;
    constexpr com::VarType kTypes[] = {Bstr, ByteArray, Decimal, Date, Cy,  R8,   R4,    I8,   I4,
                                       I2,   I1,        UI4,     UI2,  UI1, Bool, Error, Null, Empty};
    switch (const com::VarType type = input.OneOf(kTypes)) {
        case Bstr: return com::Variant::FromText(input.Text());
        case ByteArray: return com::Variant::FromBytes(input.Rest());
        case Decimal: return com::Variant::FromDecimal(input.Take<com::DECIMAL>());
        // The remaining types get eight raw bytes of input, whatever bits these hold.
        default: return com::Variant::Make(type, input.Take<uint64_t>());
    }
}

// A refused conversion or an empty export ends the check without complaint. Otherwise the two
// typed values are compared through their printed form, not the two variants, so the export may
// choose another variant type than the one that came in.
void CheckAsValue(const com::Variant& variant) {
    CTypedValue value;
    com::Variant exported;
    if (nVariantToTypedValue(variant, value) != ResultCode::Ok ||
        nTypedValueToVariant(value, exported) != ResultCode::Ok || exported.bIsNullOrEmpty())
        return;
    CTypedValue again;
    const std::string text = testbed::ToString(value);
    Require(nVariantToTypedValue(exported, again) == ResultCode::Ok && testbed::ToString(again) == text,
            "a value survives export and import", testbed::Widen(text));
}

// Plays the provider's part: prepares the item's buffer, puts the variant straight into it, then
// runs the steps after a fetch and before a write. The second step runs only if the first
// succeeded, and whichever refuses must have left an error id in the context.
void CheckInItem(const com::Variant& variant, CDataItem& item, CErrorContext* errors) {
    CItemValueBuffer& buffer = *item.pGetValueBuffer();
    Require(buffer.bPrepareTransfer(errors) && pGetVariant(buffer), "an item's buffer takes VARIANTs");
    *pGetVariant(buffer) = variant;
    if (!buffer.bAfterFetch(nullptr, errors) || !buffer.bBeforeWrite(errors))
        Require(errors->nGetErrorId() != 0, "a refusal comes with an error", item.pszGetName());
}

}  // namespace

void FuzzVariants(Input& input) {
    // The settings, the item and the variant are drawn from the input in this order; another order
    // would give stored inputs a different meaning.
    const Offline offline(input);
    std::vector<testbed::ItemDeclaration> items = {input.OneOf(ItemsOfEveryType()),
                                                   {"neighbour", ItemType::Int32}};
    const com::Variant variant = TakeVariant(input);
    CheckAsValue(variant);

    // The sanitizer cannot see an item overrun into the next one in their record.
    const Ref<CRecordLayout> layout = offline.pNewLayout(items);
    CErrorContext* const errors = offline.errors.Get();
    // No byte of this pattern is zero, so even a single zero written too far shows in the
    // neighbour.
    constexpr int32_t kUntouched = 0x5A5A5A5A;
    CDataItem& neighbour = *layout->GetItems()[1];
    CTypedValue value(kUntouched);
    neighbour.bSetValue(value, 0, errors);
    CheckInItem(variant, *layout->GetItems()[0], errors);
    // The result of the read is tested first, because value still holds the pattern from before
    // and would pass if nothing were read into it.
    Require(neighbour.bGetWholeValue(value, errors) && value.Get<int32_t>() == kUntouched,
            "an item stays inside its place");
}

}  // namespace ov::fuzz
