/*
 * Gives a value of fixed size the behaviour of its current type by constructing the matching value
 * class inside its own bytes. A change of type destroys that object and places another; a setter
 * for the type already held mostly reuses it. Content then passes through the object's virtual
 * functions, and conversions between types are left to the functions in gstHostValues. Since the
 * object's bytes can be moved with memcpy, a move takes over owned memory without copying it.
 */
#include "foundation/values/typed_value.h"

#include <array>

#include "foundation/values/fixed_values.h"
#include "foundation/values/object_values.h"
#include "foundation/values/text_values.h"

namespace ov {
namespace {

// Constructs over whatever bytes are there, so an earlier object must have had its pDestroy first.
// The assertion keeps the value classes from adding data members: all their state has to fit the
// inherited storage, or it would run past m_object.
template <class Class>
void Place(void* place, ValueType type) {
    static_assert(sizeof(Class) == sizeof(CValueObject));
    new (place) Class(type);
}

void PlaceFreshValue(void* place, ValueType type) {
    using enum ValueType;
    switch (type) {
        case Boolean: return Place<CBooleanValue>(place, type);
        case UInt8: return Place<CIntegerValue<uint8_t>>(place, type);
        case UInt16: return Place<CIntegerValue<uint16_t>>(place, type);
        case UInt32: return Place<CIntegerValue<uint32_t>>(place, type);
        case UInt64: return Place<CIntegerValue<uint64_t>>(place, type);
        case Int8: return Place<CIntegerValue<int8_t>>(place, type);
        case Int16: return Place<CIntegerValue<int16_t>>(place, type);
        case Int32:
        // Integer is placed as Int32, so the value does not report Integer afterwards, and setting
        // it again with Integer rebuilds it.
        case Integer: return Place<CIntegerValue<int32_t>>(place, Int32);
        case Int64: return Place<CIntegerValue<int64_t>>(place, type);
        case Word32: return Place<CWord32Value>(place, type);
        case Currency: return Place<CCurrencyValue>(place, type);
        case Float: return Place<CRealValue<float>>(place, type);
        case Double: return Place<CRealValue<double>>(place, type);
        case Numeric: return Place<CNumericValue>(place, type);
        case Char: return Place<CCharValue>(place, type);
        case WideChar: return Place<CWideCharValue>(place, type);
        case RefText:
        case RefTextA:
        case RefTextB: return Place<CRefTextValue>(place, type);
        case AnsiString: return Place<CAnsiStringValue>(place, type);
        case UnicodeString: return Place<CUnicodeStringValue>(place, type);
        case AnsiBuffer: return Place<CAnsiBufferValue>(place, type);
        case Binary: return Place<CBinaryValue>(place, type);
        case BufferRef: return Place<CBufferRefValue>(place, type);
        case WideDate: return Place<CWideDateValue>(place, type);
        case WideTime: return Place<CWideTimeValue>(place, type);
        case AnsiDate: return Place<CAnsiDateValue>(place, type);
        case AnsiTime: return Place<CAnsiTimeValue>(place, type);
        case DateTime: return Place<CDateTimeValue>(place, type);
        case Opaque8:
        case Bytes8: return Place<CFixedValue<8>>(place, type);
        case Bytes16: return Place<CFixedValue<16>>(place, type);
        case CountedObjectA:
        case CountedObjectB:
        case CountedObjectC: return Place<CCountedObjectValue>(place, type);
        case ComObject: return Place<CComObjectValue>(place, type);
        default:
            if (bIsObjectType(type))
                return Place<CHostObjectValue>(place, type);
            // A type that no case knows gives an untyped value, and the type asked for is lost.
            return Place<CValueObject>(place, Empty);
    }
}

ValueType eWithoutFlags(ValueType type) {
    // A type word that still carried a flag would match no case in PlaceFreshValue.
    return static_cast<ValueType>(static_cast<int32_t>(type) & kValueTypeMask);
}

// For these, SetFromPointer wants the pointer that a storage image holds rather than the image's address.
bool bIsSetFromItsPointer(ValueType type) {
    // An AnsiString image holds a char pointer, and SetFromPointer wants that pointer. For a
    // RefText it wants the address of the image, where it reads a CRefString.
    return type == ValueType::Numeric || type == ValueType::AnsiString || type == ValueType::UnicodeString ||
           type == ValueType::BufferRef || bIsObjectType(type);
}

// Whether a type held is an object's, from a table: every value that is given data asks.
constexpr auto kIsObjectType = [] {
    std::array<bool, kValueTypeMask + 1> table{};
    for (size_t type = 0; type < table.size(); ++type)
        table[type] = bIsObjectType(static_cast<ValueType>(type));
    return table;
}();

// Characters and digits lie in a field that a terminator may end early.
bool bIsTextInPlace(ValueType type) {
    return type == ValueType::Char || type == ValueType::WideChar || bIsDateDigitsType(type) ||
           bIsTimeDigitsType(type);
}

}  // namespace

CTypedValue::CTypedValue(ValueType type, const void* image) {
    if (eWithoutFlags(type) == ValueType::Numeric)
        new (m_object) CNumericValue;
    else
        PlaceFreshValue(m_object, eWithoutFlags(type));
    // Overwrites the storage without releasing anything, so the object placed above must not own
    // memory yet. From here on the value owns what the image points to, and the caller must not
    // release it as well.
    std::memcpy(pGetStorage(), image, kValueImageSize);
}

CTypedValue& CTypedValue::operator=(const CTypedValue& other) {
    // Without this test, assigning a value to itself would clear its flags in Prepare before
    // anything is copied.
    if (this != &other) {
        Prepare(other.eGetType());
        other.Object().CopyTo(*this);
    }
    return *this;
}

CTypedValue& CTypedValue::operator=(CTypedValue&& other) noexcept {
    if (this != &other) {
        Object().pDestroy(0);
        TakeObject(other);
    }
    return *this;
}

// No value object points into itself, so its bytes can move.
void CTypedValue::TakeObject(CTypedValue& other) {
    std::memcpy(m_object, other.m_object, sizeof m_object);
    // The source's memory now belongs to this value, so its object is overwritten without
    // pDestroy, which would free that memory. The source is left untyped.
    new (other.m_object) CValueObject;
}

// Frees the old content first. Data that points into this value is gone after this call, so it
// must be copied beforehand.
void CTypedValue::Rebuild(ValueType type) {
    Object().pDestroy(0);
    PlaceFreshValue(m_object, eWithoutFlags(type));
}

void CTypedValue::SetNullKeepType() {
    Rebuild(eGetType());
    // Has to come after Rebuild, which places an object without flags.
    SetNull();
}

ResultCode CTypedValue::nChangeType(ValueType type) {
    return nConvertTo(type, *this);
}

ResultCode CTypedValue::nConvertTo(ValueType type, CTypedValue& target) const {
    // When called from nChangeType the target is this same value, and the assignment does nothing.
    if (eGetType() == type) {
        target = *this;
        return ResultCode::Ok;
    }
    // Up to the check of the result below, the target is untouched, so a failure leaves it as it
    // was.
    if (!gstHostValues.convert || !gstHostValues.endConversion)
        return ResultCode::NotAvailable;
    union {
        char bytes[kValueImageSize] = {};
        const void* pointer;
    } image;
    const ResultCode result = gstHostValues.convert(pGetStorage(), eGetType(), &image, type, true, 0);
    if (bFailed(result))
        return result;

    // Read before the target is set: the target may be this value, and setting it clears the
    // flags. Adding them back keeps a null value null in its new type.
    const uint16_t typeWord = nGetTypeWord();
    target.SetFromPointer(type, bIsSetFromItsPointer(type) ? image.pointer : &image);
    target.AddFlags(typeWord);
    // The image may be ended only now, because SetFromPointer still reads from it or from what it
    // points to.
    gstHostValues.endConversion(&image, type);
    return result;
}

void CTypedValue::AdoptStorage(ValueType type, const void* image) {
    *this = CTypedValue(type, image);
}

void CTypedValue::SetCurrency(const Currency& value) {
    SetScalar(ValueType::Currency, value);
}

// A value that is filled again with its own type goes straight to its object, with nothing else to do.
void CTypedValue::SetData(ValueType type, ByteView data) {
    // Objects are kept off this path since they take no data: SetDataAnew rebuilds them, which
    // drops the object held. The index is within the table because the type has just been found
    // equal to the one held.
    if (eGetType() == type && !kIsObjectType[static_cast<uint8_t>(type)]) {
        ClearFlags();
        return Object().SetData(data.data(), static_cast<int32_t>(data.size()));
    }
    SetDataAnew(type, data);
}

void CTypedValue::SetDataAnew(ValueType type, ByteView data) {
    if (bIsObjectType(type))
        Rebuild(type);
    else
        Prepare(type).SetData(data.data(), static_cast<int32_t>(data.size()));
}

// The host reads just the layout's bytes: a numeric read again from bytes that hold them all, as an item
// does, is given them where they lie. Shorter ones are widened by their sign.
void CTypedValue::SetNumeric(int32_t digits, int32_t scale, ByteView bytes) {
    if (eGetType() == ValueType::Numeric && bytes.size() >= static_cast<size_t>(nNumericByteCount(digits))) {
        ClearFlags();
        // Loads into the numeric object that the value already has, so nothing is rebuilt.
        if (IHostNumeric* numeric = Get<IHostNumeric*>())
            numeric->Load(digits, scale, bytes.data());
        return;
    }
    SetNumericAnew(digits, scale, bytes);
}

void CTypedValue::SetNumericAnew(int32_t digits, int32_t scale, ByteView bytes) {
    char layout[kNumericImageSize];
    // Extends the sign upwards from the last byte, which is the highest: the single byte FE
    // becomes FE FF FF and so on, which is -2, while 05 is followed by zeros. Bytes beyond the
    // layout are cut.
    std::memset(layout, !bytes.empty() && bytes.back() & 0x80 ? 0xFF : 0, sizeof layout);
    bytes.copy(layout, sizeof layout);
    // Comes after the copy, because it may rebuild the value and free memory that the bytes lie
    // in.
    Prepare(ValueType::Numeric);
    if (IHostNumeric* numeric = pGetNumeric())
        numeric->Load(digits, scale, layout);
}

ResultCode CTypedValue::nStoreNumeric(int32_t digits, int32_t scale, void* bytes, size_t size) const {
    const IHostNumeric* numeric = pGetNumeric();
    if (!numeric)
        return ResultCode::Incompatible;
    // The numeric is laid out here first, so the caller's bytes stay unchanged on either error
    // below.
    char layout[kNumericImageSize];
    if (const ResultCode result = numeric->nStore(digits, scale, layout); bFailed(result))
        return result;

    // Bytes that find no room must be mere extensions of the sign.
    const size_t needed = nNumericByteCount(digits);
    const size_t kept = std::min(size, needed);
    // With 4 bytes needed and room for 2, 300 (2C 01 00 00) fits, as its top kept byte 01 calls
    // for zeros above. 40000 (40 9C 00 00) does not: 9C would read as negative and calls for FF,
    // so the answer is OutOfRange.
    const char sign = kept > 0 && layout[kept - 1] & 0x80 ? '\xFF' : '\0';
    if (std::any_of(layout + kept, layout + needed, [&](char byte) { return byte != sign; }))
        return ResultCode::OutOfRange;
    std::fill_n(std::copy_n(layout, kept, static_cast<char*>(bytes)), size - kept, '\0');
    return ResultCode::Ok;
}

ResultCode CTypedValue::nGetInt32(int32_t& value) const {
    const auto typeWord = static_cast<ValueType>(nGetTypeWord());
    if (typeWord != ValueType::Boolean && typeWord != ValueType::UInt32 && typeWord != ValueType::Int32)
        return ResultCode::Incompatible;
    return Object().nGetValue(&value);
}

ResultCode CTypedValue::nGetExactly(ValueType type, void* nativeValue) const {
    // Null is tested first, so a null value answers IsNull even when it is of another type. The
    // comparison below takes in the whole type word, so a remaining flag makes it fail.
    if (bIsNull())
        return ResultCode::IsNull;
    if (nGetTypeWord() != static_cast<uint16_t>(type))
        return ResultCode::Incompatible;
    return Object().nGetValue(nativeValue);
}

const void* CTypedValue::pGetData() const {
    // Preset because the result code is ignored: a getter that fails without writing then answers
    // null. The two sizes below work the same way with 0.
    const void* data = nullptr;
    Object().nGetData(data);
    return data;
}

int32_t CTypedValue::nGetDataSize() const {
    int32_t size = 0;
    Object().nGetDataSize(size);
    return size;
}

int32_t CTypedValue::nGetDataSizeNoTerminator() const {
    int32_t size = 0;
    Object().nGetDataSizeNoTerminator(size);
    return size;
}

ByteView CTypedValue::GetBytes() const {
    const auto* data = static_cast<const char*>(pGetData());
    // The empty view points to a literal and not to null, so its data pointer can be passed on.
    return data ? ByteView(data, nGetDataSizeNoTerminator()) : ByteView("");
}

TextView CTypedValue::GetWideText() const {
    const char16_t* characters = nullptr;
    if (bFailed(Object().nGetWideText(characters)))
        return u"";
    const TextView text(characters, nGetDataSizeNoTerminator() / sizeof(char16_t));
    // Only fields in place are cut at their first zero; if there is none, find answers npos and
    // the whole field stays. Other texts keep the zeros inside them, as their size is known.
    return bIsTextInPlace(eGetType()) ? TextView(text.substr(0, text.find(u'\0'))) : text;
}

ByteView CTypedValue::GetAnsiText() const {
    const ByteView text = bIsAnsiText() ? GetBytes() : "";
    return bIsTextInPlace(eGetType()) ? text.substr(0, text.find('\0')) : text;
}

}  // namespace ov
