// The enumerations and result codes of ADO.
#pragma once

#include <cstdint>

#include "platform/com_types.h"

namespace ov::ado {

enum class DataType : int32_t {
    Empty = 0,
    SmallInt = 2,
    Integer = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    BStr = 8,
    IDispatch = 9,
    Error = 10,
    Boolean = 11,
    Variant = 12,
    IUnknown = 13,
    Decimal = 14,
    TinyInt = 16,
    UnsignedTinyInt = 17,
    UnsignedSmallInt = 18,
    UnsignedInt = 19,
    BigInt = 20,
    UnsignedBigInt = 21,
    FileTime = 64,
    Guid = 72,
    Binary = 128,
    Char = 129,
    WChar = 130,
    Numeric = 131,
    UserDefined = 132,
    DBDate = 133,
    DBTime = 134,
    DBTimeStamp = 135,
    Chapter = 136,
    PropVariant = 138,
    VarNumeric = 139,
    VarChar = 200,
    LongVarChar = 201,
    VarWChar = 202,
    LongVarWChar = 203,
    VarBinary = 204,
    LongVarBinary = 205,
    Array = 0x2000,
};

enum class ConnectMode : int32_t { Unknown = 0, Read = 1, Write = 2, ReadWrite = 3 };

enum class ObjectState : int32_t { Closed = 0, Open = 1, Connecting = 2 };

enum class CursorLocation : int32_t { None = 1, Server = 2, Client = 3 };

enum class CursorType : int32_t { Unspecified = -1, ForwardOnly = 0, Keyset = 1, Dynamic = 2, Static = 3 };

enum class LockType : int32_t {
    Unspecified = -1,
    ReadOnly = 1,
    Pessimistic = 2,
    Optimistic = 3,
    BatchOptimistic = 4
};

// What a cursor can do. The three options that write share a bit, so a test must ask for all bits of one.
enum class CursorOption : int32_t {
    HoldRecords = 0x100,
    MovePrevious = 0x200,
    Bookmark = 0x2000,
    ApproxPosition = 0x4000,
    UpdateBatch = 0x10000,
    Resync = 0x20000,
    Notify = 0x40000,
    Find = 0x80000,
    Seek = 0x400000,
    Index = 0x800000,
    AddNew = 0x1000400,
    Delete = 0x1000800,
    Update = 0x1008000,
};

enum class CommandType : int32_t {
    Unspecified = -1,
    Text = 1,
    Table = 2,
    StoredProcedure = 4,
    Unknown = 8,
    File = 256,
    TableDirect = 512,
};

enum class ParameterDirection : int32_t { Input = 1 };

enum class Affect : int32_t { Current = 1 };

enum class Schema : int32_t { ProviderTypes = 22, DbInfoLiterals = 31 };

// The bits of a field's attributes.
enum class FieldAttribute : int32_t {
    Updatable = 0x4,
    UnknownUpdatable = 0x8,
    Fixed = 0x10,
    IsNullable = 0x20,
    MayBeNull = 0x40,
    Long = 0x80,
};

// The bits of a row's status.
enum class RecordStatus : int32_t {
    New = 0x1,
    Modified = 0x2,
    Deleted = 0x4,
    Unmodified = 0x8,
    DbDeleted = 0x40000
};

constexpr int32_t kOptionUnspecified = -1;

// What AbsolutePosition answers in place of a position.
constexpr int32_t kPositionUnknown = -1;
constexpr int32_t kPositionBof = -2;
constexpr int32_t kPositionEof = -3;

// ADO's own failures carry one of these numbers in the low half of their result code.
enum class ErrorNumber : uint16_t {
    InvalidArgument = 3001,
    NoCurrentRecord = 3021,
    IllegalOperation = 3219,
    InTransaction = 3246,
    FeatureNotAvailable = 3251,
    ItemNotFound = 3265,
    ObjectInCollection = 3367,
    ObjectNotSet = 3420,
    DataConversion = 3421,
    ObjectClosed = 3704,
    ObjectOpen = 3705,
    ProviderNotFound = 3706,
    InvalidParameterInfo = 3708,
    InvalidConnection = 3709,
};

constexpr com::HResult ResultOf(ErrorNumber number) {
    return com::MakeHResult(0x800A0000u | static_cast<uint32_t>(number));
}

// Providers differ in the facility they put above the number, so only the number is compared.
constexpr bool bIsError(com::HResult result, ErrorNumber number) {
    return static_cast<uint16_t>(result) == static_cast<uint16_t>(number);
}

// The ids of ADO and ADOX differ in their first word only, with one exception.
constexpr com::Guid FamilyId(uint32_t first) {
    return {first, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
}

}  // namespace ov::ado
