#pragma once

#include "ov/host_numeric.h"
#include "testbed/host/decimal.h"
#include "testbed/host/tally.h"

namespace ov::testbed {

// The host's exact number. Its whole state is its image.
class Numeric final : public IHostNumeric {
public:
    Decimal Get() const;
    // Takes the layout that the number needs, giving up decimals beyond 38 digits. False when it is too big.
    bool bSet(const Decimal& number);

    const void* pGetData() const override { return &m_image; }
    int32_t nGetDataLength() const override { return nNumericByteCount(m_image.digits); }
    void Load(int32_t digits, int32_t scale, const void* bytes) override;
    void WriteImage(void* image) const override;
    void ReadImage(const void* image) override;
    void Assign(const IHostNumeric* other) override { other->WriteImage(&m_image); }
    ResultCode nSplitDecimal(uint32_t& low, uint32_t& middle, uint32_t& high, Flag& negative,
                             int32_t& scale) const override;
    void Negate() override;
    ResultCode nStore(int32_t digits, int32_t scale, void* bytes) const override;
    void WriteSortKey(void* key) const override;
    int32_t nGetPrecision() const override { return m_image.digits; }
    int32_t nGetScale() const override { return m_image.scale; }
    Flag bIsNegative() const override { return Get().bIsNegative(); }
    ResultCode nRescale(int32_t digits, int32_t scale) override;
    void SetMinimum() override;
    void SetMaximum() override;

private:
    struct Image {
        uint8_t integer[16];
        uint8_t digits;
        uint8_t scale;
    };
    static_assert(sizeof(Image) == kNumericImageSize);

    void Put(const Decimal& number, int32_t digits);

    void Reserved3() override {}
    void Reserved4() override {}
    void Reserved7() override {}
    void Reserved8() override {}
    void Reserved10() override {}
    void Reserved11() override {}
    void Reserved12() override {}
    void Reserved13() override {}
    void Reserved14() override {}
    void Reserved17() override {}
    void Reserved18() override {}

    Image m_image{};
};

class NumericService final : public IHostNumericService {
public:
    IHostNumeric* pNewNumeric(int32_t reserved) override;
    void FreeNumeric(IHostNumeric* numeric) override;

    int64_t nLiveNumerics() const { return m_live.nGet(); }

private:
    Tally m_live;
};

}  // namespace ov::testbed
