#include "platform/system_error.h"

#include "platform/com_types.h"

namespace ov::platform {
namespace {

// An HRESULT with this upper word carries a system error code in its lower one.
constexpr uint32_t kSystemErrorFacility = 0x8007;

struct KnownError {
    int64_t code;
    const char16_t* text;
};

constexpr KnownError kErrors[] = {
    {kErrorFileNotFound, u"The file does not exist."},
    {kErrorPathNotFound, u"The folder does not exist."},
    {kErrorTooManyOpenFiles, u"Too many files are open."},
    {kErrorAccessDenied, u"Access is denied."},
    {kErrorInvalidHandle, u"The handle is not valid."},
    {kErrorOutOfMemory, u"There is not enough memory."},
    {kErrorWriteProtect, u"The volume is read-only."},
    {kErrorGeneralFailure, u"The device failed."},
    {kErrorSharingViolation, u"The file is in use and is not shared."},
    {kErrorLockViolation, u"Part of the file is locked."},
    {kErrorFileExists, u"The file exists."},
    {kErrorInvalidParameter, u"A parameter is not valid."},
    {kErrorDiskFull, u"The volume is full."},
    {kErrorInvalidName, u"The file name is not valid."},
    {kErrorNegativeSeek, u"The position is before the start of the file."},
    {kErrorNotLocked, u"That part of the file is not locked."},
    {kErrorAlreadyExists, u"The file exists already."},
    {kErrorNameTooLong, u"The file name is too long."},
    {com::kNotImplemented, u"The operation is not implemented."},
    {com::kNoInterface, u"The object does not have this interface."},
    {com::kNullPointer, u"A pointer is not valid."},
    {com::kFail, u"The operation failed."},
    {com::kUnexpected, u"An unexpected failure occurred."},
    {com::kChangedMode, u"The thread's COM mode cannot be changed."},
    {com::MakeHResult(0x80040154), u"The class is not registered."},
    {com::MakeHResult(0x800401F0), u"COM has not been initialised."},
};

}  // namespace

std::u16string SystemErrorText(uint32_t code) {
    const uint32_t wanted = code >> 16 == kSystemErrorFacility ? code & 0xFFFF : code;
    for (const KnownError& error : kErrors) {
        if (static_cast<uint32_t>(error.code) == wanted)
            return std::u16string(error.text) + u"\r\n";
    }
    return {};
}

}  // namespace ov::platform
