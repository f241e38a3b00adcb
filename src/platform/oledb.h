// What is called of OLE DB itself: the enumerator of providers, and the result codes that ADO passes on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/com.h"

namespace ov::oledb {

using com::Guid;
using com::HResult;
using com::Word;

constexpr HResult kEndOfRowset = 0x00040EC6;
constexpr HResult kNoTransaction = com::MakeHResult(0x8004D00E);
constexpr HResult kBadAccessorHandle = com::MakeHResult(0x80040E00);
constexpr HResult kBadRowHandle = com::MakeHResult(0x80040E04);
constexpr HResult kPermissionDenied = com::MakeHResult(0x80040E09);
constexpr HResult kBadBookmark = com::MakeHResult(0x80040E0E);
constexpr HResult kParameterNotOptional = com::MakeHResult(0x80040E10);
constexpr HResult kErrorsInCommand = com::MakeHResult(0x80040E14);
constexpr HResult kErrorsOccurred = com::MakeHResult(0x80040E21);
constexpr HResult kDeletedRow = com::MakeHResult(0x80040E23);
constexpr HResult kCannotFetchBackwards = com::MakeHResult(0x80040E24);
constexpr HResult kRowsNotReleased = com::MakeHResult(0x80040E25);
constexpr HResult kIntegrityViolation = com::MakeHResult(0x80040E2F);
constexpr HResult kBadTypeName = com::MakeHResult(0x80040E30);
constexpr HResult kDuplicateIndex = com::MakeHResult(0x80040E34);
constexpr HResult kNoTable = com::MakeHResult(0x80040E37);
constexpr HResult kRowChanged = com::MakeHResult(0x80040E38);
constexpr HResult kBadPrecision = com::MakeHResult(0x80040E3A);
constexpr HResult kBadType = com::MakeHResult(0x80040E3D);
constexpr HResult kDuplicateColumn = com::MakeHResult(0x80040E3E);
constexpr HResult kDuplicateTable = com::MakeHResult(0x80040E3F);
constexpr HResult kAuthenticationFailed = com::MakeHResult(0x80040E4D);

constexpr Guid kEnumeratorClass{0xC8B522D0, 0x5CF3, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};

// The ids of the OLE DB interfaces differ in their first word only.
constexpr Guid FamilyId(uint32_t first) {
    return {first, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};
}

// The numbers of the literals that a provider describes in its schema.
enum class Literal : int32_t {
    EscapePercentPrefix = 9,
    EscapeUnderscorePrefix = 10,
    LikePercent = 12,
    LikeUnderscore = 13,
    QuotePrefix = 15,
    QuoteSuffix = 28,
    EscapePercentSuffix = 29,
    EscapeUnderscoreSuffix = 30,
};

// The columns of the enumerator's rows, by ordinal.
enum class SourcesColumn : uint32_t { Name = 1, ParseName, Description, Type, IsParent, ClassId };

enum class SourceType : uint32_t { DataSource = 1, Enumerator = 2, MultidimensionalSource = 3 };

enum class BindingType : uint16_t { Bool = 11, UInt32 = 19, Guid = 72, Text = 129 };

enum class BindingStatus : uint32_t { Ok = 0, CannotConvert = 2, IsNull = 3, Truncated = 4 };

enum class AccessorKind : uint32_t { RowData = 0x2 };

constexpr uint32_t kPartValue = 0x1;
constexpr uint32_t kPartLength = 0x2;
constexpr uint32_t kPartStatus = 0x4;

using RowHandle = uintptr_t;
using AccessorHandle = uintptr_t;

// Where the parts of one column go in the caller's row buffer. A status and a length take 32 bits each.
struct Binding {
    uint32_t ordinal = 0;
    uint32_t valueOffset = 0;
    uint32_t lengthOffset = 0;
    uint32_t statusOffset = 0;
    void* typeInfo = nullptr;
    void* object = nullptr;
    void* extension = nullptr;
    uint32_t parts = 0;
    uint32_t memoryOwner = 0;
    uint32_t parameterDirection = 0;
    uint32_t maxLength = 0;
    uint32_t flags = 0;
    BindingType type{};
    uint8_t precision = 0;
    uint8_t scale = 0;
};
static_assert(sizeof(void*) != 4 || (sizeof(Binding) == 52 && offsetof(Binding, type) == 48));

struct IAccessor : com::IUnknown {
    static constexpr Guid kIid = FamilyId(0x0C733A8C);

    OV_COM_UNUSED(3, Word, Word)
    virtual HResult OV_STDCALL CreateAccessor(AccessorKind kind, uint32_t bindingCount,
                                              const Binding* bindings, uint32_t rowSize,
                                              AccessorHandle* accessor, uint32_t* statuses) = 0;
    OV_COM_UNUSED(5, Word, Word, Word, Word)
    virtual HResult OV_STDCALL ReleaseAccessor(AccessorHandle accessor, uint32_t* references) = 0;
};

// GetNextRows wants a pointer to the caller's array of handles. The rows must be released before the next
// fetch.
struct IRowset : com::IUnknown {
    static constexpr Guid kIid = FamilyId(0x0C733A7C);

    OV_COM_UNUSED(3, Word, Word, Word, Word)
    virtual HResult OV_STDCALL GetData(RowHandle row, AccessorHandle accessor, void* buffer) = 0;
    virtual HResult OV_STDCALL GetNextRows(Word chapter, int32_t skip, int32_t wanted, uint32_t* obtained,
                                           RowHandle** rows) = 0;
    virtual HResult OV_STDCALL ReleaseRows(uint32_t count, const RowHandle* rows, uint32_t* options,
                                           uint32_t* references, uint32_t* statuses) = 0;
    OV_COM_UNUSED(7, Word)
};

struct ISourcesRowset : com::IUnknown {
    static constexpr Guid kIid = FamilyId(0x0C733A1E);

    virtual HResult OV_STDCALL GetSourcesRowset(com::IUnknown* outer, const Guid& interfaceId,
                                                uint32_t propertySetCount, void* propertySets,
                                                com::IUnknown** rowset) = 0;
};

}  // namespace ov::oledb
