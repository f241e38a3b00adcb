/*
 * Implements the values that keep an address in their storage instead of the data itself. They
 * differ in who owns the memory: CStringValue has a heap copy of its own, CSharedValue holds one
 * reference to a counted string, and CBufferRefValue only notes an address and a size. Setters of
 * the first two end in Replace or Edit, which let go of the old text and store the new one, so the
 * storage must hold null or a valid pointer before any setter runs. Copies are made by handing the
 * source's content to a setter of the target's object.
 */
#pragma once

// The value classes whose storage points to a text or to bytes. Only CTypedValue names them.

#include <cstdlib>

#include "foundation/host/host_services.h"
#include "foundation/text/code_pages.h"
#include "foundation/text/ref_string.h"
#include "foundation/values/value_object.h"

namespace ov {

// A private, zero-terminated copy; null for the empty text.
template <class Char>
class CStringValue : public CValueObject {
public:
    using CValueObject::CValueObject;

    // Releases the text but not the object, which lies inside its CTypedValue. The storage is null
    // afterwards, so a second call frees nothing.
    void* pDestroy(uint32_t) override {
        Replace(nullptr);
        return this;
    }
    void CopyTo(CTypedValue& target) const override {
        PrepareCopy(target, eGetType()).SetFromPointer(pszText());
    }
    ResultCode nGetStorageSize(int32_t& size) const override { return nAnswer(size, sizeof(Char*)); }
    ResultCode nGetValue(void* text) const override {
        return nAnswer(*static_cast<const Char**>(text), pszText());
    }
    ResultCode nGetData(const void*& data) const override { return nAnswer(data, pszText()); }
    // Sizes are in bytes and lengths in units: u"abc" has 6 + 2 = 8 bytes here, 6 without the
    // terminator, and a length of 3.
    ResultCode nGetDataSize(int32_t& size) const override {
        return nAnswer(size, nSizeOfSz(pszText()) + kUnit);
    }
    ResultCode nGetDataSizeNoTerminator(int32_t& size) const override {
        return nAnswer(size, nSizeOfSz(pszText()));
    }
    ResultCode nGetTextLength(int32_t& length) const override {
        return nAnswer(length, nSizeOfSz(pszText()) / kUnit);
    }
    void SetData(const void* data, int32_t size) override {
        SetText(static_cast<const Char*>(data), size / kUnit);
    }
    void SetFromPointer(const void* text) override { SetSz(static_cast<const Char*>(text)); }

    // Here the length counts characters, not bytes as in SetData. With kReserveText the buffer
    // gets its full length even if the text is shorter or null: "abc" with length 10 allocates 11
    // zeroed units and fills 3. Copying stops at the first zero unit.
    void SetDataEx(const void* data, int32_t length, uint32_t flags) override {
        const auto* text = static_cast<const Char*>(data);
        if ((flags & kReserveText) == 0 || length < 0)
            return SetText(text, length);
        Char* room = pAllocate(length);
        for (int32_t i = 0; room && text && i < length && text[i] != 0; ++i)
            room[i] = text[i];
        Replace(room);
    }

    // The host calls these three too, at the positions that follow IValueObject's.
    virtual void SetText(const Char* text, int32_t length) {
        // The copy is complete before Replace frees the old text, so the source may lie in this
        // value's own buffer. A failed allocation leaves the empty text.
        Char* copy = text && length > 0 ? pAllocate(length) : nullptr;
        if (copy)
            std::memcpy(copy, text, length * sizeof(Char));
        Replace(copy);
    }
    virtual void SetSz(const Char* text) { SetText(text, nSizeOfSz(text) / kUnit); }
    virtual void FreeText() { Replace(nullptr); }

protected:
    static constexpr int32_t kUnit = sizeof(Char);

    // The extra zeroed unit is the terminator, so callers copy only the characters. The memory
    // must come from the C heap because Replace gives it to std::free.
    static Char* pAllocate(size_t length) {
        return static_cast<Char*>(std::calloc(length + 1, sizeof(Char)));
    }

    const Char* pszText() const {
        static constexpr Char kEmpty[1] = {};
        const Char* text = Load<Char*>();
        return text ? text : kEmpty;
    }

    // Takes ownership of the text, which must come from pAllocate or be null. It must not be the
    // pointer already stored, since that one is freed first.
    void Replace(Char* text) {
        std::free(Load<Char*>());
        Store(text);
    }
};

class CAnsiStringValue final : public CStringValue<char> {
public:
    using CStringValue::CStringValue;

    ResultCode nGetAnsiText(const char*& text) const override { return nAnswer(text, pszText()); }
};

class CUnicodeStringValue final : public CStringValue<char16_t> {
public:
    using CStringValue::CStringValue;

    ResultCode nGetWideText(const char16_t*& text) const override { return nAnswer(text, pszText()); }
    // Narrow text without a code page is read as 1252 here, whereas CRefTextValue uses the host's
    // code page.
    void SetAnsiText(const char* text, int32_t size) override { SetAnsiTextCp(kCodePage1252, text, size); }
    void SetAnsiSzCp(CodePage codePage, const char* text) override {
        SetAnsiTextCp(codePage, text, nSizeOfSz(text));
    }

    void SetAnsiTextCp(CodePage codePage, const char* text, int32_t size) override {
        const ByteView bytes = ViewOf<char>(text, size);
        // The first call, without an output buffer, only measures; the second one fills a buffer
        // of exactly that many units plus the terminator.
        const size_t length = nNarrowToWide(bytes, codePage, {});
        char16_t* wide = length > 0 ? pAllocate(length) : nullptr;
        if (wide)
            nNarrowToWide(bytes, codePage, {wide, length});
        Replace(wide);
    }
};

// One reference to the data of a CRefString, whose data is followed by a terminator of that size.
template <int32_t TerminatorSize>
class CSharedValue : public CValueObject {
public:
    using CValueObject::CValueObject;

    void* pDestroy(uint32_t) override {
        Borrowed held(m_storage);
        // This changes only the local copy of the string's bits. Without the Store that follows,
        // the storage would still name the released data.
        held.string.ReleaseData();
        Store(held.string);
        return this;
    }
    void CopyTo(CTypedValue& target) const override {
        PrepareCopy(target, eGetType()).SetFromPointer(m_storage);
    }
    ResultCode nGetStorageSize(int32_t& size) const override { return nAnswer(size, sizeof(CRefString)); }
    ResultCode nGetDataSize(int32_t& size) const override { return nAnswer(size, nSize() + TerminatorSize); }
    ResultCode nGetDataSizeNoTerminator(int32_t& size) const override { return nAnswer(size, nSize()); }

    // Assigns instead of constructing, so the caller must pass a live CRefString. It receives a
    // reference of its own.
    ResultCode nGetValue(void* string) const override {
        *static_cast<CRefString*>(string) = Borrowed(m_storage).Share();
        return ResultCode::Ok;
    }
    ResultCode nGetData(const void*& data) const override {
        // A binary value answers the stored pointer as it is, which is null when it has no bytes.
        return nAnswer(data, TerminatorSize > 0 ? pszText() : Load<const void*>());
    }
    // The host's blocks need not hold the terminator.
    ResultCode nCopyData(void* buffer) const override {
        std::memset(static_cast<char*>(buffer) + nSize(), 0, TerminatorSize);
        return nCopyDataNoTerminator(buffer);
    }

    void SetData(const void* data, int32_t size) override {
        // Whole characters only. A negative size stays one, which gives no data either way.
        if (TerminatorSize > 1)
            size &= ~1;
        Edit([&](CRefString& string) { return string.nAssignBytes(ViewOf<char>(data, size)); });
    }
    void SetFromPointer(const void* source) override {
        // The source is the address of a CRefString or of a storage that holds one, not of
        // characters. The new reference is taken before the assignment drops the old one.
        Edit([&](CRefString& string) {
            string = source ? Borrowed(source).Share() : CRefString();
            return ResultCode::Ok;
        });
    }

protected:
    // A string from its bits, which lie unaligned in a storage. It neither takes nor drops a reference.
    union Borrowed {
        explicit Borrowed(const void* bits) : string() {
            std::memcpy(static_cast<void*>(&string), bits, sizeof string);
        }
        // A union does not destroy its members by itself, and this empty body leaves the string
        // alone too. Were it destroyed, each short look at a storage would cost the value its
        // reference.
        ~Borrowed() {}  // NOLINT(modernize-use-equals-default): that would delete it

        CRefString Share() const { return string; }

        CRefString string;
    };

    const char16_t* pszText() const { return Borrowed(m_storage).string.pszGetText(); }
    int32_t nSize() const { return static_cast<int32_t>(Borrowed(m_storage).string.nByteLength()); }

    // A change that fails leaves no text, rather than the old one.
    template <class Change>
    void Edit(Change change) {
        // The local string stands in for the stored one during the change and carries its
        // reference, so the result must be stored back on success and on failure alike.
        Borrowed held(m_storage);
        if (bFailed(change(held.string)))
            held.string.ReleaseData();
        Store(held.string);
    }
};

using CBinaryValue = CSharedValue<0>;

class CAnsiBufferValue final : public CSharedValue<sizeof(char)> {
public:
    using CSharedValue::CSharedValue;

    ResultCode nGetAnsiText(const char*& text) const override {
        return nAnswer(text, Borrowed(m_storage).string.pszGetNarrow());
    }
    ResultCode nGetTextLength(int32_t& characters) const override { return nAnswer(characters, nSize()); }
};

class CRefTextValue final : public CSharedValue<sizeof(char16_t)> {
public:
    using CSharedValue::CSharedValue;

    // Values of the types RefTextA and RefTextB are also of this class, and their copies become
    // plain RefText.
    void CopyTo(CTypedValue& target) const override {
        PrepareCopy(target, ValueType::RefText).SetFromPointer(m_storage);
    }
    ResultCode nGetWideText(const char16_t*& text) const override { return nAnswer(text, pszText()); }
    ResultCode nGetTextLength(int32_t& characters) const override { return nAnswer(characters, nSize() / 2); }
    void SetAnsiText(const char* text, int32_t size) override {
        SetAnsiTextCp(nGetHostCodePage(), text, size);
    }
    void SetAnsiSz(const char* text) override { SetAnsiSzCp(nGetHostCodePage(), text); }

    // As in the host's own class, the terminator becomes the last character.
    void SetAnsiSzCp(CodePage codePage, const char* text) override {
        // With a single-byte code page, "abc" is passed as 4 bytes, so the text length is 4 and
        // its last character is zero.
        SetAnsiTextCp(codePage, text, nSizeOfSz(text) + 1);
    }
    void SetAnsiTextCp(CodePage codePage, const char* text, int32_t size) override {
        Edit([&](CRefString& string) {
            return string.nSetWideFromNarrow(ViewOf<char>(text, size), codePage);
        });
    }
};

// Bytes that somebody else owns: their address, then their size.
class CBufferRefValue final : public CValueObject {
public:
    using CValueObject::CValueObject;

    // Copies the address and the size, not the bytes, so the owner must keep them alive for both
    // values. SetFromPointer would not do here, because it sets the size to 0.
    void CopyTo(CTypedValue& target) const override {
        PrepareCopy(target, eGetType()).SetData(Load<const void*>(), Load<int32_t>(kSizeOffset));
    }
    ResultCode nGetStorageSize(int32_t& size) const override {
        return nAnswer(size, kSizeOffset + sizeof(int32_t));
    }
    ResultCode nGetDataSize(int32_t& size) const override {
        return nAnswer(size, Load<int32_t>(kSizeOffset));
    }
    ResultCode nGetData(const void*& data) const override { return nAnswer(data, Load<const void*>()); }
    void SetFromPointer(const void* data) override { SetData(data, 0); }

    void SetData(const void* data, int32_t size) override {
        Store(data);
        Store(size, kSizeOffset);
    }

private:
    // The size follows the pointer directly, so the storage takes 8 + 4 = 12 bytes where pointers
    // have 8.
    static constexpr size_t kSizeOffset = sizeof(void*);
};

}  // namespace ov
