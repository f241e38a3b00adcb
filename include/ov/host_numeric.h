#pragma once

// The host's exact decimal numbers of up to 38 digits.
//
// Laid out for `digits` digits of which `scale` are decimals, a number is the integer number * 10^scale in
// two's complement, least significant byte first, in nNumericByteCount(digits) bytes. Record images, bound
// buffers and key buffers hold it so. With 0 digits the layout is free, and the bytes are the whole image:
// the integer in 16 bytes, then one byte for the digits and one for the scale.

#include <cstdint>

#include "ov/abi.h"
#include "ov/result_code.h"

namespace ov {

inline constexpr int32_t kMaxNumericDigits = 38;
inline constexpr int32_t kNumericImageSize = 18;
inline constexpr int32_t kNumericSortKeySize = 32;

// The fewest bytes whose signed range holds every number of that many digits.
constexpr int32_t nNumericByteCount(int32_t digits) {
    if (digits <= 0 || digits > kMaxNumericDigits)
        return kNumericImageSize;
    const int32_t bits = digits * 3322 / 1000 + 2;  // log2(10) for each digit, rounded up, and the sign.
    return (bits + 7) / 8;
}

class IHostNumeric {
public:
    // The bytes of the current layout.
    virtual const void* pGetData() const = 0;
    virtual int32_t nGetDataLength() const = 0;
    // Reads nNumericByteCount(digits) bytes.
    virtual void Load(int32_t digits, int32_t scale, const void* bytes) = 0;
    virtual void Reserved3() = 0;
    virtual void Reserved4() = 0;
    virtual void WriteImage(void* image) const = 0;
    virtual void ReadImage(const void* image) = 0;
    virtual void Reserved7() = 0;
    virtual void Reserved8() = 0;
    virtual void Assign(const IHostNumeric* other) = 0;
    virtual void Reserved10() = 0;
    virtual void Reserved11() = 0;
    virtual void Reserved12() = 0;
    virtual void Reserved13() = 0;
    virtual void Reserved14() = 0;
    // The parts of a 96-bit decimal. Ok only when the number fits one exactly.
    virtual ResultCode nSplitDecimal(uint32_t& low, uint32_t& middle, uint32_t& high, Flag& negative,
                                     int32_t& scale) const = 0;
    virtual void Negate() = 0;
    virtual void Reserved17() = 0;
    virtual void Reserved18() = 0;
    // Writes nNumericByteCount(digits) bytes, rounding surplus decimals. Fails when the digits are too few.
    virtual ResultCode nStore(int32_t digits, int32_t scale, void* bytes) const = 0;
    // Writes kNumericSortKeySize bytes that compare as the numbers do.
    virtual void WriteSortKey(void* key) const = 0;
    virtual int32_t nGetPrecision() const = 0;
    virtual int32_t nGetScale() const = 0;
    virtual Flag bIsNegative() const = 0;
    // Changes the layout, rounding surplus decimals. Fails, changing nothing, when the digits are too few.
    virtual ResultCode nRescale(int32_t digits, int32_t scale) = 0;
    virtual void SetMinimum() = 0;
    virtual void SetMaximum() = 0;

protected:
    ~IHostNumeric() = default;
};

class IHostNumericService {
public:
    // A zero in the free layout.
    virtual IHostNumeric* pNewNumeric(int32_t reserved) = 0;
    virtual void FreeNumeric(IHostNumeric* numeric) = 0;

protected:
    ~IHostNumericService() = default;
};

}  // namespace ov
