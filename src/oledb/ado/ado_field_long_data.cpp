// Long values, which travel in chunks. A field gives its chunks only once for each visit to the row: asked
// again it has none, and the value is then read whole.

#include <string>

#include "foundation/files/stream_proxy.h"
#include "foundation/scope.h"
#include "foundation/text/ref_string.h"
#include "foundation/text/text_bytes.h"
#include "foundation/values/value_dump.h"
#include "foundation/values/variant_conversion.h"
#include "oledb/ado/ado_field.h"

namespace ov {

using com::VarType;

namespace {

constexpr size_t kChunkBytes = CAdoField::kChunkSize;

// Only these types can be joined from byte chunks in GetLongValue. Text takes the path that reads
// it whole.
bool bIsBinary(ado::DataType type) {
    return type == ado::DataType::LongVarBinary || type == ado::DataType::VarBinary ||
           type == ado::DataType::Binary;
}

}  // namespace

void CAdoField::ThrowBadChunk(MessageId detail, int32_t size, int64_t received, int64_t expected) {
    _CXErrorModule17 error =
        MakeError(ErrorId::BadChunk, Where(12).site, Names(), m_ownerName, pszGetNameNoThrow());
    error.AppendDebugMessage(detail, size, received, expected);
    throw _CXErrorModule17(std::move(error));
}

// Lends the bytes of a chunk, and answers their number. The size of the whole value is for the error.
template <class Use>
size_t CAdoField::nUseBytes(const com::Variant& chunk, int32_t size, Use use) {
    // No data counts as 0 bytes and `use` is not called. This is how a chunk loop learns that the
    // value has ended.
    if (chunk.bIsNullOrEmpty())
        return 0;
    if (chunk.vt != VarType::ByteArray)
        ThrowBadChunk(MessageId::ChunkTypeDetail, size, static_cast<int>(chunk.vt),
                      static_cast<int>(VarType::ByteArray));
    const com::ArrayData data(chunk.parray);
    if (!data)
        throw MakeSystemError(Where(13), data.nGetResult(), ErrorId::LongValueCopyFailed, m_ownerName,
                              pszGetNameNoThrow());
    use(data.GetBytes());
    return data.nGetCount();
}

void CAdoField::GetLongValue(CTypedValue& value) {
    const int32_t size = nGetActualSize();
    // An unknown size of -1 also passes the test against kChunkSize, so it is read whole. A long
    // binary of 1048577 bytes goes by chunks, and one of 1048576 does not. When no chunk comes,
    // the last condition falls through to GetWholeValue.
    if (size == 0)
        value.SetNullKeepType();
    else if (size <= kChunkSize || !bIsBinary(nGetCachedAdoType()) || !bIsLong() ||
             !bGetBinaryInChunks(value, size))
        GetWholeValue(value);
}

void CAdoField::GetWholeValue(CTypedValue& value) {
    com::Variant whole;
    GetValue(whole);
    if (whole.vt == VarType::Bstr) {
        CRefString text;
        if (bFailed(text.nAssign(TextView(whole.bstrVal))))
            Fail(ErrorId::OutOfMemory, 21);
        value.SetRefText(text);
    } else if (bFailed(nVariantToTypedValue(whole, value))) {
        Fail(ErrorId::VariantConversionFailed, 14, m_ownerName, pszGetNameNoThrow(), u"");
    }
}

// The size that the provider gave only reserves the room: the value is what comes.
bool CAdoField::bGetBinaryInChunks(CTypedValue& value, int32_t size) {
    CRefString bytes;
    size_t filled = 0;
    const auto resize = [&](size_t length) {
        if (bFailed(bytes.nSetSize(length)))
            Fail(ErrorId::OutOfMemory, 15);
    };
    const auto append = [&](ByteView piece) {
        // The loop below goes on only while a chunk is exactly full, so a larger piece would end
        // it early and cut the value short. It is an error instead.
        if (piece.size() > kChunkBytes)
            ThrowBadChunk(MessageId::ChunkSizeDetail, size, static_cast<int64_t>(piece.size()), kChunkSize);
        if (filled + piece.size() > bytes.nByteLength())
            resize(filled + piece.size());
        filled += piece.copy(static_cast<char*>(bytes.pGetData()) + filled, piece.size());
    };

    resize(static_cast<size_t>(size));
    // A value of 2500000 bytes comes as 1048576, 1048576 and 402848, and the short chunk ends the
    // loop. A value of exactly 2097152 needs a third call, which gives 0.
    while (nUseBytes(GetChunk(), size, append) == kChunkBytes) {
    }
    // `value` has not been touched yet, so the caller can still read it whole.
    if (filled == 0)
        return false;
    // Cuts off the room that was reserved but not filled, when the provider announced more than it
    // sent.
    resize(filled);
    value.SetBinary(bytes);
    return true;
}

void CAdoField::SetLongValue(const CTypedValue& value) {
    // A null or a value that is not binary gives an empty view here, and so always goes through
    // SetValue below.
    const ByteView bytes =
        value.bIsNull() || value.eGetType() != ValueType::Binary ? ByteView() : value.GetBytes();
    if (bytes.size() > kChunkBytes && bIsLong()) {
        // The last piece may be shorter, since substr stops at the end: 1048577 bytes go as one
        // full chunk and one of a single byte.
        for (size_t start = 0; start < bytes.size(); start += kChunkBytes)
            AppendChunk(bytes.substr(start, kChunkBytes));
        return;
    }
    com::Variant whole;
    if (nTypedValueToVariant(value, whole) != ResultCode::Ok)
        Fail(ErrorId::VariantConversionFailed, 16, m_ownerName, pszGetNameNoThrow(), DumpTypedValue(value));
    SetValue(whole);
}

void CAdoField::SaveToFile(TextView path) {
    CStreamProxy file;
    if (!file.bOpen(path, {FileAccess::ReadWrite, FileShare::None, FileDisposition::CreateAlways}))
        Fail(ErrorId::FileCreateFailed, 17, path);
    // Runs on every throw until it is dismissed at the end. The file is closed first, because it
    // was opened without sharing and Windows would refuse to delete it while it is open.
    ScopeExit discard([&] {
        file.Close();
        bDeleteFileQuiet(path);
    });

    bool isEmpty = true;
    const auto write = [&](ByteView bytes) {
        if (!bytes.empty() && !file->bWrite(bytes.data(), static_cast<uint32_t>(bytes.size())))
            Fail(ErrorId::FileWriteFailed, 18, path);
        isEmpty = isEmpty && bytes.empty();
    };
    // Answers whether more may follow. Providers measure a chunk of text in characters or in bytes.
    const auto save = [&](const com::Variant& piece) {
        if (piece.vt != VarType::Bstr)
            return nUseBytes(piece, kUnlimitedSize, write) >= kChunkBytes;
        // A full chunk of 1048576 characters is 2097152 bytes of UTF-16, and one measured in bytes
        // is 1048576. Both reach kChunkBytes, so the test must be "at least" and not "equal".
        const ByteView bytes = BytesOfText(piece.GetText());
        write(bytes);
        return bytes.size() >= kChunkBytes;
    };

    for (bool more = bIsLong(); more;)
        more = save(GetChunk());
    // Reached by a field that is not long, by one whose chunks were already taken, and by one with
    // no data. In the last case nothing is written and the file stays, empty.
    if (isEmpty) {
        com::Variant whole;
        GetValue(whole);
        save(whole);
    }
    discard.Dismiss();
}

void CAdoField::LoadFromFile(TextView path) {
    CStreamProxy file;
    if (!file.bOpen(path, {FileAccess::Read, FileShare::None, FileDisposition::OpenExisting})) {
        AmendErrors([this] { Fail(ErrorId::LongValueCopyFailed, 19, m_ownerName, pszGetNameNoThrow()); },
                    [&](CXError& error) { error.AppendMessage(MessageId::FileOpenFailed, path); });
    }
    std::string buffer(kChunkBytes, '\0');
    // `count` starts full so that the first read takes place, and a short read ends the loop. A
    // file of 2097152 bytes is appended as two full chunks and an empty one, and an empty file as
    // one empty chunk.
    for (uint32_t count = kChunkSize; count == kChunkBytes;) {
        if (!file->bRead(buffer.data(), kChunkSize, &count))
            Fail(ErrorId::FileReadFailed, 20, path);
        AppendChunk({buffer.data(), count});
    }
}

}  // namespace ov
