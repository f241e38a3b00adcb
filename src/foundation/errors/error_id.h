#pragma once

#include <cstdint>

namespace ov {

// The errors that the module reports. Each comment lists the arguments of the error's message.
enum class ErrorId : uint32_t {
    None = 0,

    // The record-access framework and the SQL layer.
    NoItems = 1,
    StatementWithoutKind = 2,
    KeyNeverRead = 5,             // key
    UnknownKey = 6,               // key
    NoCurrentRecord = 7,          // file, or nothing
    NotSupported = 8,             // key, or nothing
    NoSuchTransaction = 9,        // transaction
    InnerTransactionActive = 10,  // transaction, inner transaction
    UnknownPosition = 11,
    OutOfMemory = 12,
    KeyValueNotFound = 13,    // key, value
    UnknownConnection = 14,   // connection
    CannotOpenFile = 15,      // file or table, system text
    IncompatibleModule = 16,  // the module that is too old, the other one
    NoKeyForFilter = 17,
    RecordNumberNotSupported = 18,
    FileNotOpen = 19,          // file
    ItemMissingInTable = 20,   // file, item
    UnexpectedException = 23,  // access name
    UnknownItem = 26,          // table, item
    TransactionRequired = 29,
    TableNotFound = 30,       // file
    CircularExpression = 32,  // item
    FilterOnUnparsedQuery = 35,
    QueryCannotBeFiltered = 41,  // file
    InvalidValue = 43,
    SyntaxNotSupported = 48,     // access name
    ColumnIndexTooLarge = 50,    // index, column count
    ColumnIndexNegative = 51,    // index
    ValueConversionFailed = 53,  // value type, item type, value
    CannotLoadForLock = 55,      // file
    AutoIdQueryEmpty = 59,
    IncompatibleTypes = 60,
    ValueOutOfRange = 61,
    InvalidValueFormat = 63,
    ConversionFailed = 64,      // source type, target type
    ValueOverflow = 65,         // source type, target type
    ConversionImpossible = 66,  // source type, target type
    SqlTextNotInCodePage = 77,  // query, code page, catalog
    CannotReverseRead = 82,
    CannotReposition = 83,
    ValueDoesNotFitItem = 84,  // file, item, value

    // Files that hold long values. Their ids are those of the file stream's messages.
    FileReadFailed = 28003,    // path
    FileWriteFailed = 28008,   // path
    FileCreateFailed = 28140,  // path

    // The OLE DB access. "name" is that of the recordset, table or data source concerned.
    DuplicateKey = 170104,             // file, key (may be empty)
    NoSuitableCursor = 170105,         // provider
    VariantConversionFailed = 170106,  // file, item, value
    CompositeColumn = 170112,          // table, item
    MoveTooFar = 170116,               // rows, largest move, name
    InvalidDateTime = 170119,          // value
    RecordCountUnavailable = 170123,   // name
    ConnectFailed = 170124,            // data source, provider
    DisconnectFailed = 170125,         // data source, provider
    PropertyAccessFailed = 170126,     // name, or nothing
    TableDefinitionFailed = 170127,    // table
    CreateDatabaseFailed = 170128,     // data source
    OpenRecordsetFailed = 170129,
    CloseRecordsetFailed = 170130,
    RecordCountFailed = 170131,    // name
    AddFailed = 170132,            // name
    DeleteFailed = 170133,         // name
    GetBookmarkFailed = 170134,    // name
    SetBookmarkFailed = 170135,    // name
    SetFieldFailed = 170137,       // name, field, type name, value
    GetFieldFailed = 170138,       // name, field, type name
    BadChunk = 170141,             // name, field
    LongValueCopyFailed = 170142,  // name, field
    InternalError = 170144,        // source-file number, site number
    MoveFailed = 170145,           // name
    UpdateFailed = 170147,
    AppendIndexFailed = 170150,        // table, index
    AppendColumnFailed = 170151,       // table, item
    AppendIndexColumnFailed = 170152,  // index, column
    ProviderException = 170153,        // provider
    ColumnTypeRefused = 170155,        // table, item
    TableNotInCatalog = 170156,        // table
    IndexColumnUnknown = 170157,       // index position, table, column
    IntegrityViolation = 170158,       // name
    UpdateViolatesIntegrity = 170159,  // name
    DeleteViolatesIntegrity = 170160,  // name
    AddViolatesIntegrity = 170161,     // name
    BeginTransactionFailed = 170163,   // data source
    CommitFailed = 170164,             // data source
    RollbackFailed = 170165,           // data source
    CheckViolation = 170166,           // file, item (may be empty)
    NoTableInDatabase = 170167,        // connection
    ParameterBindingFailed = 170179,
    RecordStatusFailed = 170185,  // name
    ListProviderTypesFailed = 170187,
    RowsetNotOpen = 170189,  // key
    BookmarksNotSupported = 170190,
    AutoIdNotWritable = 170191,
    AutoIdNotModifiable = 170192,
    ListRelationsFailed = 170193,
    UnsupportedAdoType = 170221,  // ADO type
};

}  // namespace ov
