#pragma once

#include <cstdint>

namespace ov {

// The catalogue's messages that code asks for directly; the others are reached through an ErrorId.
// Each comment lists the message's arguments.
enum class MessageId : uint32_t {
    None = UINT32_MAX,

    // Debug lines of the OLE DB access.
    ColumnSizeDetail = 2053,  // item, defined size
    ColumnTypeDetail = 2054,  // item, type
    ComInitFailed = 2060,
    UpdateResult = 2063,           // HRESULT
    UpdateIntegrityResult = 2064,  // HRESULT
    MoveDirection = 2068,          // "FIRST", "LAST", "NEXT" or "PREVIOUS"
    MoveDistance = 2069,           // rows
    CursorAttempt = 2072,          // cursor location, cursor type, lock type
    SupportsOption = 2073,         // option
    RecordsetStateOf = 2074,       // statement text
    IndexNameDetail = 2077,        // index
    ColumnDefinition = 2200,       // table, item, item type, ADO type
    MaxRecordsDetail = 2238,       // rows
    CacheSizeDetail = 2256,        // rows
    ChunkTypeDetail = 2440,        // size, VARTYPE received, VARTYPE expected
    ChunkSizeDetail = 2441,        // size, bytes received, bytes expected
    DataAccessVersion = 2569,      // version
    OriginalStatement = 25601,

    // Lines that the OLE DB access adds to a user message.
    DataAccessMissing = 2567,
    DataAccessTooOld = 2568,  // version
    ListTablesFailed = 2651,
    ListSystemTablesFailed = 2652,
    ListViewsFailed = 2653,
    AdoxCreateFailed = 2663,  // file
    SqlCreateFailed = 2664,   // file
    TryingSqlCreate = 2665,   // file
    ParameterTypesRefused = 3009,
    AdoxTableNotListed = 3039,       // file
    SqlTableNotListed = 3040,        // file
    AdoxDropFailed = 3041,           // file
    SqlDropFailed = 3042,            // file
    ReadOracleIndexesFailed = 3062,  // table, query text

    // The framework and the SQL layer.
    UniqueKeyRefused = 3044,  // table, key
    OutOfMemory = 25193,
    CannotLoadForLock = 25667,  // file
    CannotOpenFile = 28541,     // file or table, system text
    AutoIdFailed = 28576,       // file, item
    ConnectionDetail = 28588,   // data source, initial catalog, user
    SoughtKeyDetail = 28591,    // key text

    // Captions of the diagnostic texts.
    CaptionValue = 25670,
    CaptionValueNotText = 25674,
    CaptionScriptType = 25675,
    CaptionQueryText = 25676,
    CaptionParameter = 25678,
    CaptionParameterCount = 25679,
    CaptionAdoType = 25680,
    CaptionParameterBinding = 25810,
    CaptionConnectionTimeout = 25834,
    CaptionCommandTimeout = 25835,
    CaptionLockTimeout = 25836,
    CaptionCursorLocation = 25837,
    CaptionUnicode = 25838,
    CaptionLockTag = 25839,
    CaptionLockMode = 25840,
    CaptionDateFormat = 25841,
    CaptionCharset = 25842,
    CaptionConnectionParameters = 25843,
    CaptionHostCodePage = 25844,
    CaptionConnectionCodePage = 25845,
    CaptionDataSource = 25846,
    CaptionUser = 25847,
    CaptionDatabase = 25848,
    CaptionProvider = 25849,
    CaptionNativeLibrary = 25869,

    // The file stream. The first argument is the file's name.
    FileFlushFailed = 28001,
    FileOpenOrCreateFailed = 28002,
    FileReadFailed = 28003,
    FileResizeFailed = 28004,
    FileSeekFailed = 28005,
    FileWriteFailed = 28008,
    FileOpenFailed = 28139,
    FileCreateFailed = 28140,
    FileLockFailed = 28145,    // name, offset, length
    FileUnlockFailed = 28146,  // name, offset, length

    // The text form of an error.
    DumpLevelHost = 25311,
    DumpSourceLine = 25770,  // source, note, line
    DumpModule = 28842,      // module, version
    DumpNoModule = 28843,
    DumpHeader = 28844,
    DumpSourcePosition = 28845,  // source, note, two numbers
    DumpHeaderText = 28846,      // text, number
    DumpLevelNone = 28847,
    DumpLevelRecoverable = 28848,
    DumpLevelFatal = 28849,
    DumpLevelUnknown = 28850,  // level
    DumpErrorId = 28851,       // id
    DumpExtraCode = 28852,     // code
    DumpSystemError = 28853,   // code
    DumpNoSystemError = 28854,
    DumpSystemMessage = 28855,
    DumpNoSystemMessage = 28856,
    DumpUserMessage = 28857,
    DumpNoUserMessage = 28858,
    DumpDebugInfo = 28859,
    DumpNoDebugInfo = 28860,
    DumpInfoFields = 28861,
    DumpNoInfoFields = 28862,
    DumpPublicCode = 28863,  // code
    DumpNoPublicCode = 28864,
    DumpNestedError = 28865,  // rank
};

}  // namespace ov
