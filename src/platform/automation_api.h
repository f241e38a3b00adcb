#pragma once

// OLE Automation: the layouts in which providers exchange values, and the system's functions on them, under
// the system's names and contracts. "platform/automation.h" adds the owners.

#include <cstdint>
#include <cstring>

#include "platform/com_types.h"
#include "platform/system_time.h"

namespace ov::com {

// Zero-terminated text that follows its 32-bit length in bytes. Null stands for the empty text.
using BSTR = char16_t*;

// Days since 30 December 1899. The fraction is the time of day, and counts away from zero on both sides:
// -1.25 is 29 December 1899 at 06:00.
using DATE = double;

using VARIANT_BOOL = int16_t;
inline constexpr VARIANT_BOOL kVariantTrue = -1;
inline constexpr VARIANT_BOOL kVariantFalse = 0;

struct CY {
    static constexpr uint8_t kScale = 4;

    int64_t units;  // Ten-thousandths.
};

// A 96-bit magnitude divided by ten to the power of the scale.
struct DECIMAL {
    static constexpr uint8_t kNegative = 0x80;
    static constexpr uint8_t kMaxScale = 28;

    uint16_t reserved = 0;  // Inside a VARIANT, its type lies here.
    uint8_t scale = 0;
    uint8_t sign = 0;
    uint32_t high = 0;
    uint64_t low = 0;
};

struct SAFEARRAYBOUND {
    uint32_t count;
    int32_t lowerBound;
};

struct SAFEARRAY {
    uint16_t dimensions;
    uint16_t features;
    uint32_t elementSize;
    uint32_t locks;
    void* data;
    SAFEARRAYBOUND bounds[1];
};

enum class VarType : uint16_t {
    Empty = 0,
    Null = 1,
    I2 = 2,
    I4 = 3,
    R4 = 4,
    R8 = 5,
    Cy = 6,
    Date = 7,
    Bstr = 8,
    Dispatch = 9,
    Error = 10,
    Bool = 11,
    Variant = 12,
    Unknown = 13,
    Decimal = 14,
    I1 = 16,
    UI1 = 17,
    UI2 = 18,
    UI4 = 19,
    I8 = 20,
    UI8 = 21,
    Int = 22,
    UInt = 23,
    Array = 0x2000,  // Added to the type of the elements.
    ByteArray = 0x2011,
    VariantArray = 0x200C,
    ByRef = 0x4000,  // Added to the type pointed to.
};

// Owns nothing by itself, so it can be passed by value as the interfaces want. Variant is its owner.
struct VARIANT {
    VarType vt;
    uint16_t reserved[3];
    union {
        int64_t llVal;
        uint64_t ullVal;
        int32_t lVal;
        uint32_t ulVal;
        int16_t iVal;
        uint16_t uiVal;
        int8_t cVal;
        uint8_t bVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        HResult scode;
        CY cyVal;
        DATE date;
        BSTR bstrVal;
        IUnknown* punkVal;  // Also for VarType::Dispatch.
        SAFEARRAY* parray;
        void* record[2];
    };

    // A decimal lies over the whole VARIANT, and so has no member in the union.
    DECIMAL GetDecimal() const {
        DECIMAL decimal;
        std::memcpy(static_cast<void*>(&decimal), this, sizeof decimal);
        return decimal;
    }
};

static_assert(sizeof(DECIMAL) == 16);
static_assert(!kIs32Bit || (sizeof(VARIANT) == 16 && sizeof(SAFEARRAY) == 24));

inline constexpr HResult kParamNotFound = MakeHResult(0x80020004);
inline constexpr HResult kTypeMismatch = MakeHResult(0x80020005);
inline constexpr HResult kBadVarType = MakeHResult(0x80020008);
inline constexpr HResult kOverflow = MakeHResult(0x8002000A);
inline constexpr HResult kArrayIsLocked = MakeHResult(0x8002000D);

// Null when memory runs out. A null text leaves the characters for the caller to write.
BSTR SysAllocStringLen(const char16_t* text, uint32_t length);
void SysFreeString(BSTR text);
uint32_t SysStringLen(BSTR text);

// One-dimensional and zero-filled. Null when memory runs out.
SAFEARRAY* SafeArrayCreateVector(VarType elementType, int32_t lowerBound, uint32_t count);
HResult SafeArrayDestroy(SAFEARRAY* array);
HResult SafeArrayAccessData(SAFEARRAY* array, void** data);
HResult SafeArrayUnaccessData(SAFEARRAY* array);
HResult SafeArrayRedim(SAFEARRAY* array, const SAFEARRAYBOUND* bound);

// The targets must be initialised: what they hold is released.
HResult VariantClear(VARIANT* variant);
HResult VariantCopy(VARIANT* target, const VARIANT* source);
// Between booleans, numbers and texts. Target and source may be the same.
HResult VariantChangeType(VARIANT* target, const VARIANT* source, VarType type);

// Texts are read and written with the separators of the user's locale.
HResult VarDecFromStr(const char16_t* text, DECIMAL* decimal);
HResult VarBstrFromDec(const DECIMAL* decimal, BSTR* text);

// The first drops the milliseconds and the second rounds to the second: "foundation/time/variant_date.h"
// has the exact forms.
bool SystemTimeToVariantTime(const SYSTEMTIME* time, DATE* date);
bool VariantTimeToSystemTime(DATE date, SYSTEMTIME* time);

}  // namespace ov::com
