// The functions that the module looks up by name in its host.

#include "ov/value_entry_points.h"

#include "foundation/text/ref_string.h"
#include "testbed/host/services.h"
#include "testbed/host/value_rules.h"

namespace ov::testbed {
namespace {

// Makes a value forget what its storage points to.
void Disown(CTypedValue& value) {
    std::memset(value.pGetStorage(), 0, kValueImageSize);
}

// A value over somebody else's storage, for as long as a call lasts.
class Borrowed : public CTypedValue {
public:
    Borrowed(const void* storage, ValueType type) : CTypedValue(type, storage) {}
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;
    ~Borrowed() { Disown(*this); }
};

void HandOver(CTypedValue& value, void* image) {
    std::memcpy(image, value.pGetStorage(), kValueImageSize);
    Disown(value);
}

// The image of a text is the bits of its string.
ResultCode nHandOverDigits(const CTypedValue& value, void* image) {
    alignas(CRefString) char bits[kValueImageSize] = {};
    const ResultCode result = nWriteDigits(value, *new (bits) CRefString);
    if (bSucceeded(result))
        std::memcpy(image, bits, sizeof bits);
    return result;
}

template <class Answer>
ResultCode nAnswerFromOrder(const void* a, int32_t typeWordA, const void* b, int32_t typeWordB, int32_t* out,
                            Answer answer) {
    int32_t order = 0;
    const ResultCode result =
        nOrder(Borrowed(a, ValueType{typeWordA}), Borrowed(b, ValueType{typeWordB}), order);
    if (bSucceeded(result))
        *out = answer(order);
    return result;
}

}  // namespace

OV_EXPORT void* pQueryProxy(int32_t proxy) {
    return proxy == kNumericServiceProxy ? static_cast<IHostNumericService*>(&TheServices().numerics)
                                         : nullptr;
}

OV_EXPORT ResultCode nConversionDepassementExt(const void* source, ValueType sourceType, void* image,
                                               ValueType type, Flag, int32_t) {
    const Borrowed value(source, sourceType);
    if (type == ValueType::RefText && bIsWrittenInDigits(value.eGetType()))
        return nHandOverDigits(value, image);
    CTypedValue converted;
    const ResultCode result = nConvert(value, type, converted);
    if (bSucceeded(result))
        HandOver(converted, image);
    return result;
}

OV_EXPORT void FinConversion(void* image, ValueType type) {
    if (type == ValueType::RefText) {
        alignas(CRefString) char bits[sizeof(CRefString)];
        std::memcpy(bits, image, sizeof bits);
        return std::launder(reinterpret_cast<CRefString*>(bits))->ReleaseData();
    }
    const CTypedValue released(type, image);
}

OV_EXPORT ResultCode nComparaisonEx(const void* a, int32_t typeWordA, const void* b, int32_t typeWordB,
                                    int32_t* answer, int32_t, int32_t) {
    return nAnswerFromOrder(a, typeWordA, b, typeWordB, answer, [](int32_t order) { return order; });
}

OV_EXPORT ResultCode nEgaliteEx(const void* a, int32_t typeWordA, const void* b, int32_t typeWordB,
                                int32_t* answer, int32_t, int32_t) {
    return nAnswerFromOrder(a, typeWordA, b, typeWordB, answer, [](int32_t order) { return order == 0; });
}

OV_EXPORT ResultCode nInferieurEx(const void* a, int32_t typeWordA, const void* b, int32_t typeWordB,
                                  int32_t* answer, int32_t, int32_t) {
    return nAnswerFromOrder(a, typeWordA, b, typeWordB, answer, [](int32_t order) { return order < 0; });
}

OV_EXPORT ResultCode nMultiplicationEx(const void* a, ValueType typeA, const void* b, ValueType typeB,
                                       void* image, ValueType* type, int32_t, int32_t) {
    CTypedValue product;
    const ResultCode result = nMultiply(Borrowed(a, typeA), Borrowed(b, typeB), product);
    if (bSucceeded(result)) {
        *type = product.eGetType();
        HandOver(product, image);
    }
    return result;
}

OV_EXPORT ResultCode nNegationEx(const void* source, ValueType sourceType, void* target, ValueType* type,
                                 int32_t, int32_t) {
    CTypedValue negated;
    const ResultCode result = nMultiply(Borrowed(source, sourceType), CTypedValue(-1), negated);
    if (bSucceeded(result)) {
        FinConversion(target, sourceType);
        *type = negated.eGetType();
        HandOver(negated, target);
    }
    return result;
}

static_assert(std::is_same_v<decltype(nConversionDepassementExt), ConvertValueEntry> &&
              std::is_same_v<decltype(nComparaisonEx), CompareValuesEntry> &&
              std::is_same_v<decltype(nMultiplicationEx), MultiplyValuesEntry> &&
              std::is_same_v<decltype(nNegationEx), NegateValueEntry>);

// The module insists on finding these, and never calls them.
#define OV_UNCALLED_ENTRY_POINT(name)    \
    OV_EXPORT ResultCode name() {        \
        return ResultCode::NotAvailable; \
    }

OV_UNCALLED_ENTRY_POINT(bCanCompareEx)
OV_UNCALLED_ENTRY_POINT(wAjouteEx)
OV_UNCALLED_ENTRY_POINT(wSoustraitEx)
OV_UNCALLED_ENTRY_POINT(wMultiplieEx)
OV_UNCALLED_ENTRY_POINT(wDiviseEx)
OV_UNCALLED_ENTRY_POINT(wModuloEx)
OV_UNCALLED_ENTRY_POINT(nSuperieurEx)
OV_UNCALLED_ENTRY_POINT(nPresqueEgalEx)
OV_UNCALLED_ENTRY_POINT(nSoupleEgalEx)
OV_UNCALLED_ENTRY_POINT(nCommenceParEx)
OV_UNCALLED_ENTRY_POINT(nCommenceParSoupleEx)
OV_UNCALLED_ENTRY_POINT(nCommenceParTresSoupleEx)
OV_UNCALLED_ENTRY_POINT(nContientEx)
OV_UNCALLED_ENTRY_POINT(nContientSoupleEx)
OV_UNCALLED_ENTRY_POINT(nContientTresSoupleEx)
OV_UNCALLED_ENTRY_POINT(nTermineParEx)
OV_UNCALLED_ENTRY_POINT(nTermineParSoupleEx)
OV_UNCALLED_ENTRY_POINT(nTermineParTresSoupleEx)
OV_UNCALLED_ENTRY_POINT(nETLogiqueEx)
OV_UNCALLED_ENTRY_POINT(nOULogiqueEx)
OV_UNCALLED_ENTRY_POINT(nNONLogiqueEx)
OV_UNCALLED_ENTRY_POINT(nAdditionEx)
OV_UNCALLED_ENTRY_POINT(nSoustractionEx)
OV_UNCALLED_ENTRY_POINT(nDivisionEx)
OV_UNCALLED_ENTRY_POINT(nModuloEx)

}  // namespace ov::testbed
