// The life of an error: copies, moves, nested errors, and becoming a given error.

#include "foundation/errors/error.h"

#include <memory>
#include <utility>

#include "foundation/errors/error_array.h"
#include "foundation/errors/error_definitions.h"
#include "platform/system_error.h"

namespace ov {
namespace {

constexpr int32_t kNestedGrowthStep = 10;

// Reset, Assign and TakeOver walk this table, so a text field left out of it would be neither
// freed, copied nor moved by them.
constexpr ErrorText ErrorFields::*kTexts[] = {
    &ErrorFields::userMessage,  &ErrorFields::debugInfo,        &ErrorFields::headerText,
    &ErrorFields::moduleName,   &ErrorFields::version,          &ErrorFields::systemMessage,
    &ErrorFields::headerSource, &ErrorFields::headerSourceNote,
};

// Leaves out moduleNumber, which tells whose heap the blocks belong to and so must survive a Reset
// or a transfer.
void CopyNumbers(ErrorFields& target, const ErrorFields& source) {
    target.level = source.level;
    target.errorId = source.errorId;
    target.headerByte = source.headerByte;
    target.publicCode = source.publicCode;
    target.systemError = source.systemError;
    target.headerNumber1 = source.headerNumber1;
    target.headerNumber2 = source.headerNumber2;
    target.extraCode = source.extraCode;
}

// The fields keep the host's layout, so they hold the nested errors by raw pointer. While a nested error or
// their array is on its way in or out of the fields, one of these holds it, and frees it through its deleting
// position.
struct DestroyThrough {
    template <class T>
    void operator()(T* object) const {
        object->pDestroy(kFreeMemory);
    }
};
template <class T>
using Owned = std::unique_ptr<T, DestroyThrough>;

std::span<IError*> NestedOf(const IError& error) {
    return error.fields.nested ? ElementsOf<IError*>(*error.fields.nested) : std::span<IError*>();
}

}  // namespace

CXError::CXError() noexcept {
    fields.moduleNumber = kModuleNumber;
}

CXError::CXError(const IError& source) noexcept : CXError() {
    Assign(source);
}

CXError::CXError(const CXError& source) noexcept : CXError(static_cast<const IError&>(source)) {}

CXError::CXError(CXError&& source) noexcept : CXError() {
    TakeOver(source);
}

// Both go through a temporary, because the source may be this error or one of its nested errors.
CXError& CXError::operator=(const CXError& source) noexcept {
    // TakeOver starts with Reset, which would free a nested source before it was read.
    CXError copy(source);
    TakeOver(copy);
    return *this;
}

CXError& CXError::operator=(CXError&& source) noexcept {
    CXError moved(std::move(source));
    TakeOver(moved);
    return *this;
}

CXError::~CXError() {
    Reset();
}

void* CXError::pDestroy(uint32_t flags) {
    return pDestroyObject(this, flags);
}

// Overridden again so that pDestroyObject receives the object as its own class, not as CXError.
void* _CXErrorModule17::pDestroy(uint32_t flags) {
    return pDestroyObject(this, flags);
}

void CXError::Reset() {
    for (const auto text : kTexts)
        FreeString(fields.*text);
    fields.messageIds.count = 0;
    FreeInfo();
    FreeNested();
    CopyNumbers(fields, ErrorFields{});
}

void CXError::Assign(const IError& source) {
    // Without this, the last loop would append to the same nested errors that it is walking.
    if (&source == this)
        return;
    CopyNumbers(fields, source.fields);
    for (const auto text : kTexts)
        pszSetString(fields.*text, (source.fields.*text).chars);
    fields.messageIds.count = 0;
    for (const uint32_t id : ElementsOf<uint32_t>(source.fields.messageIds))
        bAppendElement(fields.messageIds, id);
    CopyInfoFrom(source);
    // Copies each nested error, with noMessage set: the user message copied above may already hold
    // the line of the first one, which would otherwise be added again.
    for (IError* nested : NestedOf(source))
        AddNested(*nested, false, true);
}

void CXError::TakeOver(IError& source) {
    // Leaves this error's texts empty, so the swaps below also empty the source. The source must
    // not be this error or one nested in it, as its content would be lost here.
    Reset();
    // The blocks of another module's error belong to another heap.
    if (source.fields.moduleNumber != fields.moduleNumber) {
        Assign(source);
        // These are virtual calls, so the source's own module frees its blocks. The nested errors
        // need a call of their own, because copying an empty error over the source only adds
        // nested errors and removes none.
        source.FreeNested();
        source.CopyFrom(CXError());
        return;
    }
    CopyNumbers(fields, source.fields);
    CopyNumbers(source.fields, ErrorFields{});
    for (const auto text : kTexts)
        std::swap(fields.*text, source.fields.*text);
    MoveElements(fields.messageIds, source.fields.messageIds);
    MoveElements(fields.info, source.fields.info);
    fields.nested = source.fields.nested;  // the fields are packed, so no reference may bind to one
    source.fields.nested = nullptr;
}

void CXError::AddNested(IError& source, Flag move, Flag noMessage) {
    // Held by Owned until the array has it, so that each early return below frees it.
    Owned<CXError> nested(new (std::nothrow) CXError);
    if (!nested)
        return;
    // Set before the content arrives, because TakeOver compares this number with the source's to
    // choose between moving the blocks and copying them.
    nested->fields.moduleNumber = fields.moduleNumber;
    if (move)
        nested->TakeOver(source);
    else
        nested->Assign(source);

    if (!fields.nested)
        fields.nested = new (std::nothrow) ErrorArray(sizeof(IError*), kNestedGrowthStep);
    if (!fields.nested || !bAppendElement<IError*>(*fields.nested, nested.get()))
        return;
    const CXError& added = *nested.release();  // the array owns it now
    // The count includes the error just added, so only the first nested error passes its message
    // up to the user message.
    if (!noMessage && nGetNestedCount() == 1)
        bAppendLine(fields.userMessage, added.pszGetUserMessage());
}

void CXError::AddNestedCopy(const IError& source) {
    // The source stays untouched, and may even be this error, since it is the copy that is emptied
    // into the new nested error.
    CXError copy(source);
    AddNested(copy, true, false);
}

void CXError::FreeNested() {
    const Owned<ErrorArray> array(fields.nested);
    // Detached before the nested errors are destroyed, so the field does not point to an array
    // that is being taken down. The array itself is freed last, when `array` leaves scope.
    fields.nested = nullptr;
    if (!array)
        return;
    for (IError* nested : ElementsOf<IError*>(*array))
        DestroyThrough{}(nested);
}

int32_t CXError::nGetNestedCount() const {
    return fields.nested ? fields.nested->count : 0;
}

CXError* CXError::pGetNested(int32_t index) const {
    if (index < 0 || index >= nGetNestedCount())
        return nullptr;
    // The downcast relies on AddNested, which stores CXError objects.
    return static_cast<CXError*>(NestedOf(*this)[static_cast<size_t>(index)]);
}

void CXError::SetLevel(ErrorLevel level) {
    // Resets only when the level really changes to None; an error already at None keeps its texts
    // and nested errors.
    if (level == ErrorLevel::None && fields.level != level)
        Reset();
    fields.level = level;
}

void CXError::SetModuleInfo() {
    pszSetString(fields.moduleName, gstErrorDef.moduleName);
    pszSetString(fields.version, gstErrorDef.version);
}

void CXError::SetErrorV(ErrorId id, MessageArgs args) {
    // Built aside, because an argument may be one of this error's own texts.
    CXError fresh;
    fresh.SetErrorNoResetV(id, args);
    TakeOver(fresh);
}

void CXError::SetErrorNoResetV(ErrorId id, MessageArgs args) {
    SetModuleInfo();
    const ErrorDefinition* definition = pFindErrorDefinition(id);
    // An unknown id still gives a fatal error, with the id in the debug information. The error id,
    // public code and user message stay as they were.
    if (!definition) {
        fields.level = ErrorLevel::Fatal;
        AppendDebugFormat(
            u"##(CXError)-Pas de definition d'erreur dans gstErrorDef pour l'identifiant <%u>##",
            static_cast<uint32_t>(id));
        return;
    }
    fields.errorId = definition->errorId;
    fields.publicCode = definition->publicCode;
    fields.level = definition->level;
    InsertMessageV(static_cast<MessageId>(definition->messageId), args);
}

void CXError::SetOutOfMemory() {
    // Frees the old texts before the new message asks for memory.
    Reset();
    fields.level = ErrorLevel::Fatal;
    InsertMessage(MessageId::OutOfMemory);
    SetSystemError(platform::kErrorOutOfMemory);
}

void CXError::SetFromResultCode(ResultCode code, ValueType sourceType, ValueType targetType) {
    switch (code) {
        // Ok clears an earlier error, while a code that reaches the default leaves it in place.
        // The other cases replace the whole error, nested errors included, since both SetError and
        // SetOutOfMemory discard the old content.
        case ResultCode::Ok: return Reset();
        case ResultCode::Wrapped: return SetError(ErrorId::ValueOverflow, sourceType, targetType);
        case ResultCode::OutOfMemory: return SetOutOfMemory();
        case ResultCode::OutOfRange: return SetError(ErrorId::ValueOutOfRange);
        case ResultCode::NoConversion: return SetError(ErrorId::ConversionImpossible, sourceType, targetType);
        case ResultCode::Incompatible: return SetError(ErrorId::IncompatibleTypes);
        case ResultCode::SystemCallFailed: return SetError(ErrorId::ConversionFailed, sourceType, targetType);
        case ResultCode::BadFormat: return SetError(ErrorId::InvalidValueFormat);
        default: return;
    }
}

}  // namespace ov
