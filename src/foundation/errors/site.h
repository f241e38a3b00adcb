#pragma once

#include <cstdint>

namespace ov {

// The component that reports an error. The numbers appear in the error's location stamp.
enum class SourceFile : uint32_t {
    ConnectionBase = 1,
    TransactionChain = 2,
    RecordSource = 3,
    SqlDataSource = 4,
    Driver = 5,
    FileInterface = 6,
    MemoFile = 7,
    TableDescription = 8,
    SqlStatement = 10,
    RecordLayout = 11,
    ValueConversion = 12,
    Condition = 14,
    // The auto number reports under the condition's number: support knows both failures by it.
    AutoNumber = Condition,
    SqlResult = 50,
    SqlFunctions = 51,
    ColumnTypeCandidates = 104,
    AdoConnection = 105,
    AdoxCatalog = 106,
    AdoxTable = 107,
    AdoxView = 108,
    AdoxColumn = 109,
    AdoCommand = 110,
    AdoRecordset = 111,
    BookmarkRecordset = 112,
    AdoField = 113,
    OleDbQuery = 115,  // and the OLE DB statement
    AdoxIndex = 116,
    OleDbTableDescription = 117,
    ColumnInfo = 119,
    OleDbConnection = 120,
    VariantValueBuffer = 122,
    RelationList = 124,
};

// The place that reports an error: a component, and a number that is fixed within it.
struct Site {
    SourceFile file;
    uint32_t number;
};

// Lets a component name itself once: after `using Site = SiteIn<SourceFile::Driver>`, write `Site{4}`.
template <SourceFile File>
struct SiteIn : Site {
    constexpr explicit SiteIn(uint32_t siteNumber) : Site{File, siteNumber} {}
};

}  // namespace ov
