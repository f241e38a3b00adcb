#include "foundation/values/value_dump.h"

#include "foundation/text/format.h"
#include "foundation/text/ref_string.h"

namespace ov {
namespace {

constexpr size_t kMostBytesShown = 500;

void AppendHex(CWideString& text, ByteView bytes) {
    for (const char byte : bytes)
        text += Format(u"%02X", unsigned{static_cast<uint8_t>(byte)});
}

void AppendData(CWideString& text, const CTypedValue& value) {
    const void* data = nullptr;
    if (bFailed(value.Object().nGetData(data)))
        return;
    const ByteView bytes(static_cast<const char*>(data), data ? value.nGetDataSize() : 0);
    text += u", Value(binary)=";
    if (bytes.size() > kMostBytesShown)
        text += u"(first 500 bytes only) ";
    AppendHex(text, bytes.substr(0, kMostBytesShown));
}

ResultCode nAppendDump(CWideString& text, const CTypedValue& value, DumpDetail detail) {
    if (value.bIsUntyped()) {
        text += u"<Empty>";
        return ResultCode::Ok;
    }
    if (detail == DumpDetail::Full)
        text +=
            Format(u"Type=%d, Len=%d, Value=", static_cast<int32_t>(value.eGetType()), value.nGetDataSize());
    if (value.bIsNull()) {
        text += u"<NULL>";
        return ResultCode::Ok;
    }
    CTypedValue converted;
    if (const ResultCode result = value.nConvertTo(ValueType::UnicodeString, converted); bFailed(result)) {
        text += u"<ERROR>";
        return result;
    }
    text += converted.GetWideText();
    if (detail == DumpDetail::Full)
        AppendData(text, value);
    return ResultCode::Ok;
}

}  // namespace

CWideString DumpTypedValue(const CTypedValue* value, DumpDetail detail) {
    if (!value)
        return u"<NULL>";
    CWideString text;
    nAppendDump(text, *value, detail);
    return text;
}

ResultCode DumpValueToRefString(TextView prefix, DumpDetail detail, CRefString& text,
                                const CTypedValue& value) {
    CWideString dump(prefix);
    const ResultCode result = nAppendDump(dump, value, detail);
    const ResultCode stored = text.nAssign(dump);
    return bFailed(result) ? result : stored;
}

CWideString FormatGuidHex(const com::Guid& guid) {
    CWideString text = Format(u"%08X%04X%04X", guid.data1, unsigned{guid.data2}, unsigned{guid.data3});
    AppendHex(text, {reinterpret_cast<const char*>(guid.data4), sizeof guid.data4});
    return text;
}

}  // namespace ov
