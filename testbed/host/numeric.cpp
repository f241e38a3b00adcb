#include "testbed/host/numeric.h"

namespace ov::testbed {
namespace {

constexpr size_t kDecimalBits = 96;
constexpr int kDecimalScale = 28;

bool bIsFreeLayout(int32_t digits) {
    return nNumericByteCount(digits) == kNumericImageSize;
}

}  // namespace

Decimal Numeric::Get() const {
    return Decimal::FromBytes(m_image.integer, sizeof m_image.integer, m_image.scale);
}

void Numeric::Put(const Decimal& number, int32_t digits) {
    number.bToBytes(m_image.integer, sizeof m_image.integer);
    m_image.digits = static_cast<uint8_t>(digits);
    m_image.scale = static_cast<uint8_t>(number.scale);
}

bool Numeric::bSet(const Decimal& number) {
    for (int scale = std::min(number.scale, kMaxNumericDigits); scale >= 0; --scale) {
        Decimal rounded = number;
        rounded.bRescale(scale);
        if (rounded.bFitsDigits(kMaxNumericDigits)) {
            Put(rounded, rounded.nDigits());
            return true;
        }
    }
    return false;
}

void Numeric::Load(int32_t digits, int32_t scale, const void* bytes) {
    if (bIsFreeLayout(digits))
        ReadImage(bytes);
    else
        Put(Decimal::FromBytes(bytes, nNumericByteCount(digits), scale), digits);
}

void Numeric::WriteImage(void* image) const {
    std::memmove(image, &m_image, sizeof m_image);
}

void Numeric::ReadImage(const void* image) {
    std::memmove(&m_image, image, sizeof m_image);
}

ResultCode Numeric::nSplitDecimal(uint32_t& low, uint32_t& middle, uint32_t& high, Flag& negative,
                                  int32_t& scale) const {
    Decimal number = Get();
    const auto bFits = [&] {
        return number.scale <= kDecimalScale && number.magnitude.bFitsBits(kDecimalBits);
    };
    if (!bFits())
        number.scale -= number.magnitude.nStripZeros(number.scale);
    if (!bFits())
        return ResultCode::OutOfRange;
    low = number.magnitude.limbs[0];
    middle = number.magnitude.limbs[1];
    high = number.magnitude.limbs[2];
    negative = number.bIsNegative();
    scale = number.scale;
    return ResultCode::Ok;
}

void Numeric::Negate() {
    Decimal number = Get();
    number.negative = !number.negative;
    Put(number, m_image.digits);
}

ResultCode Numeric::nStore(int32_t digits, int32_t scale, void* bytes) const {
    Numeric copy = *this;
    const ResultCode result = copy.nRescale(digits, scale);
    if (bSucceeded(result))
        std::memcpy(bytes, copy.pGetData(), copy.nGetDataLength());
    return result;
}

// At the largest scale every number is an integer of at most 76 digits, which 32 bytes hold with its sign.
void Numeric::WriteSortKey(void* key) const {
    Decimal number = Get();
    number.bRescale(kMaxNumericDigits);
    auto* bytes = static_cast<uint8_t*>(key);
    number.bToBytes(bytes, kNumericSortKeySize);
    std::reverse(bytes, bytes + kNumericSortKeySize);
    bytes[0] ^= 0x80;
}

ResultCode Numeric::nRescale(int32_t digits, int32_t scale) {
    Decimal number = Get();
    if (bIsFreeLayout(digits)) {
        // One image for each number, so that equal numbers make equal records.
        number.scale -= number.magnitude.nStripZeros(number.scale);
        Put(number, 0);
        return ResultCode::Ok;
    }
    if (!number.bRescale(scale) || !number.bFitsDigits(digits))
        return ResultCode::OutOfRange;
    Put(number, digits);
    return ResultCode::Ok;
}

void Numeric::SetMinimum() {
    SetMaximum();
    Negate();
}

void Numeric::SetMaximum() {
    Decimal nines;
    for (int i = 0; i < kMaxNumericDigits; ++i)
        nines.magnitude.bMultiplyAdd(10, 9);
    Put(nines, kMaxNumericDigits);
}

IHostNumeric* NumericService::pNewNumeric(int32_t) {
    m_live.Add(1);
    return new Numeric;
}

void NumericService::FreeNumeric(IHostNumeric* numeric) {
    m_live.Add(-1);
    delete static_cast<Numeric*>(numeric);
}

}  // namespace ov::testbed
