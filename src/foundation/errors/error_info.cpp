// The information fields of an error.

#include <iterator>

#include "foundation/errors/error.h"
#include "foundation/errors/error_array.h"
#include "platform/com_types.h"

namespace ov {
namespace {

// Tells how the value of an entry is read and who owns it. Text is a string that the error frees,
// Object and Interface are pointers with one reference held, and Address is a bare pointer that is
// neither counted nor freed. Number uses the low 32 bits; Number64 adds highWord as the upper
// half.
enum class Holds { Nothing, Text, Number, Number64, Object, Address, Interface };

struct FieldTraits {
    Holds holds = Holds::Nothing;
    const char16_t* label = nullptr;
};

// Indexed by InfoField.
constexpr FieldTraits kFields[] = {
    {},
    {Holds::Text, u"EIT_SRCFILE : <%s>"},
    {Holds::Text, u"EIT_DSTFILE : <%s>"},
    {Holds::Text, u"EIT_USERNAME : <%s>"},
    {Holds::Text, u"EIT_HELPFILE : <%s>"},
    {Holds::Text, u"EIT_PATHOVD : <%s>"},
    {Holds::Text, u"EIT_LOGICALTABLENAME : <%s>"},
    {Holds::Text, u"EIT_ITEMNAME : <%s>"},
    {Holds::Text, u"EIT_PATHFIC : <%s>"},
    {Holds::Text, u"EIT_PATHNDX : <%s>"},
    {Holds::Text, u"EIT_PATHMMO : <%s>"},
    {Holds::Text, u"EIT_LINKNAME : <%s>"},
    {Holds::Number64, u"EIT_RECNUM : <%I64d>"},
    {Holds::Text, u"EIT_ODBCCODE : <%s>"},
    {Holds::Text, u"EIT_ODBCDESCRIPTION : <%s>"},
    {Holds::Number, u"EIT_BASECODE : <%d>"},
    {Holds::Number, u"EIT_NATIVECODE : <%d>"},
    {Holds::Number, u"EIT_ADOCODE : <%d>"},
    {Holds::Text, u"EIT_BASEMESSAGE : <%s>"},
    {Holds::Text, u"EIT_NATIVEMESSAGE : <%s>"},
    {Holds::Text, u"EIT_ADOMESSAGE : <%s>"},
    {Holds::Object, u"EIT_DATAACCESS : <%p>"},
    {Holds::Text, u"EIT_INFOCLIENT : <%s>"},
    {Holds::Text, u"EIT_INFOSERVEUR : <%s>"},
    {Holds::Text, u"EIT_PILEKS :\r\n%s"},
    {Holds::Text, u"EIT_DATEHEURE : %s"},
    {Holds::Text, u"EIT_LOCKINFO : %s"},
    {Holds::Text, u"EIT_CORRIGE_ETAT : %s"},
    {Holds::Text, u"EIT_INFOCS : <%s>"},
    {Holds::Address},
    {Holds::Number, u"EIT_XINFO : <%d>"},
    {Holds::Text, u"EIT_COMPOSANT :\r\n%s"},
    {Holds::Text, u"EIT_SERVEURCS : <%s>"},
    {Holds::Text, u"EIT_PILEC :\r\n%s"},
    {},
    {},
    {Holds::Number64, u"EIT_QLOCKTIME : <%I64d>"},
    {Holds::Number, u"EIT_QCNXID : <%d>"},
    {Holds::Interface, u"EIT_EXCEPTIONDOTNET"},
    {Holds::Text, u"EIT_POSITION_ERREUR : <%s>"},
    {Holds::Text, u"EIT_EXCEPTION_CLASS_NAME : <%s>"},
    {Holds::Number, u"EIT_TYPE_OVFILE : <%d>"},
    {Holds::Number, u"EIT_IDCODE : <%d>"},
    {Holds::Interface, u"EIT_EXCEPTIONJAVA"},
    {Holds::Number, u"EIT_CODEHTTP : <%d>"},
};
// This checks the number of rows, not their order. A misplaced row could make FreeInfoValue treat
// a number as a pointer, so a new field needs its row at the position of its InfoField value.
static_assert(std::size(kFields) == static_cast<size_t>(InfoField::HttpCode) + 1);

// A field beyond the table counts as holding nothing, so the setters ignore it and the dump skips
// it.
FieldTraits TraitsOf(InfoField field) {
    const auto index = static_cast<size_t>(field);
    return index < std::size(kFields) ? kFields[index] : FieldTraits{};
}

template <class T>
T* pAddressIn(const InfoEntry& entry) {
    return reinterpret_cast<T*>(entry.value);
}

int64_t nNumberIn(const InfoEntry& entry) {
    const auto lowWord = static_cast<uint32_t>(entry.value);
    // 5000000000 is stored as highWord 1 and low word 705032704, and 1 * 2^32 + 705032704 gives it
    // back. Number goes through int32_t so that 0xFFFFFFFF reads as -1.
    switch (TraitsOf(entry.field).holds) {
        case Holds::Number: return static_cast<int32_t>(lowWord);
        case Holds::Number64: return static_cast<int64_t>(uint64_t{entry.highWord} << 32 | lowWord);
        default: return 0;
    }
}

// The pointer leads into the array's block, so it must not be kept once an entry is added.
// StoreInfo replaces an existing entry, which keeps the fields unique.
InfoEntry* pFindEntry(const ErrorArray& info, InfoField field) {
    for (InfoEntry& entry : ElementsOf<InfoEntry>(info)) {
        if (entry.field == field)
            return &entry;
    }
    return nullptr;
}

}  // namespace

void CXError::SetInfo(InfoField field, TextView text) {
    ErrorText copy;
    // The copy is made before StoreInfo frees the old value, so text may point into that value,
    // and a failed allocation leaves the old value in place. The entry then owns the copy.
    if (TraitsOf(field).holds == Holds::Text && pszReplaceText(copy, {text}))
        StoreInfo({field, reinterpret_cast<uintptr_t>(copy.chars)});
}

void CXError::SetInfo(InfoField field, int64_t number) {
    const Holds holds = TraitsOf(field).holds;
    // A Number field keeps the low 32 bits: 4294967297 is stored as 1.
    if (holds == Holds::Number)
        StoreInfo({field, static_cast<uint32_t>(number)});
    else if (holds == Holds::Number64)
        StoreInfo({field, static_cast<uint32_t>(number), static_cast<uint32_t>(number >> 32)});
}

void CXError::SetInfoObject(InfoField field, void* object) {
    if (!object)
        return;
    // The new reference is taken before StoreInfo releases the old one, so setting the same object
    // again cannot drop its last reference. Fields of other kinds return without storing anything.
    switch (TraitsOf(field).holds) {
        case Holds::Object: static_cast<COVUnknown*>(object)->Retain(); break;
        case Holds::Interface: static_cast<com::IUnknown*>(object)->AddRef(); break;
        case Holds::Address: break;
        default: return;
    }
    StoreInfo({field, reinterpret_cast<uintptr_t>(object)});
}

// Takes over what the entry owns.
void CXError::StoreInfo(InfoEntry entry) {
    if (InfoEntry* old = pFindEntry(fields.info, entry.field)) {
        FreeInfoValue(*old);
        *old = entry;
    } else if (!bAppendElement(fields.info, entry)) {
        // There was no memory for the entry, so its string or reference is released here; the
        // caller has already handed it over.
        FreeInfoValue(entry);
    }
}

// Works on a copy and leaves the stored entry's value dangling, so callers must overwrite that
// entry or drop it from the count at once.
void CXError::FreeInfoValue(InfoEntry entry) {
    if (entry.value == 0)
        return;
    ErrorText text{pAddressIn<char16_t>(entry)};
    switch (TraitsOf(entry.field).holds) {
        case Holds::Text: FreeString(text); break;
        case Holds::Object: pAddressIn<COVUnknown>(entry)->nRelease(); break;
        case Holds::Interface: pAddressIn<com::IUnknown>(entry)->Release(); break;
        default: break;
    }
}

void CXError::FreeInfo() {
    for (const InfoEntry& entry : ElementsOf<InfoEntry>(fields.info))
        FreeInfoValue(entry);
    fields.info.count = 0;
}

void CXError::CopyInfoFrom(const IError& source) {
    // The old entries go first, so the source must be a different error.
    FreeInfo();
    for (const InfoEntry& entry : ElementsOf<InfoEntry>(source.fields.info)) {
        // Texts are copied and references added, so each error frees its own. Numbers own nothing
        // and are stored as they are, highWord included.
        switch (TraitsOf(entry.field).holds) {
            case Holds::Text: SetInfo(entry.field, TextView(pAddressIn<const char16_t>(entry))); break;
            case Holds::Number:
            case Holds::Number64: StoreInfo(entry); break;
            case Holds::Object:
                // Another module's object could outlive that module's code.
                if (source.fields.moduleNumber == fields.moduleNumber)
                    SetInfoObject(entry.field, pAddressIn<void>(entry));
                break;
            default: SetInfoObject(entry.field, pAddressIn<void>(entry)); break;
        }
    }
}

// The entry handed out is a plain copy: its string or object still belongs to the error, and no
// reference is added. Without a match, entry is left untouched.
bool CXError::bGetInfo(InfoField field, InfoEntry& entry) const {
    const InfoEntry* found = pFindEntry(fields.info, field);
    if (found)
        entry = *found;
    return found != nullptr;
}

const char16_t* CXError::pszGetInfo(InfoField field) const {
    const InfoEntry* entry = pFindEntry(fields.info, field);
    return entry && TraitsOf(field).holds == Holds::Text ? pAddressIn<const char16_t>(*entry) : nullptr;
}

// Zero also stands for a missing field and for one that holds no number; bGetInfo tells a missing
// field from a stored zero.
int64_t CXError::nGetInfo(InfoField field) const {
    const InfoEntry* entry = pFindEntry(fields.info, field);
    return entry ? nNumberIn(*entry) : 0;
}

InfoEntry CXError::GetInfoAt(int32_t index) const {
    if (index < 0 || index >= nGetInfoCount())
        return {};
    const InfoEntry entry = ElementsOf<InfoEntry>(fields.info)[static_cast<size_t>(index)];
    return TraitsOf(entry.field).holds == Holds::Nothing ? InfoEntry{} : entry;
}

CWideString DumpInfoField(const InfoEntry& entry) {
    const auto [holds, label] = TraitsOf(entry.field);
    switch (holds) {
        case Holds::Text: {
            const TextView text = pAddressIn<const char16_t>(entry);
            return text.empty() ? CWideString() : Format(label, text);
        }
        case Holds::Number:
        case Holds::Number64: return Format(label, nNumberIn(entry));
        case Holds::Object: return Format(label, pAddressIn<const void>(entry));
        case Holds::Interface: return CWideString(label);
        default: return {};
    }
}

}  // namespace ov
