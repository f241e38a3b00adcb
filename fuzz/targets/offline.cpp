/*
 * Sets up the module's objects without a database and draws item types and values from the input.
 * OfflineConnection takes on the quote marks of one kind of database and records SQL instead of
 * sending it. Offline picks that kind with the first byte it takes, and its connection and error
 * context then serve the layouts and statements that a target builds.
 */
#include "fuzz/targets/offline.h"

#include "foundation/text/code_pages.h"
#include "foundation/values/typed_value.h"
#include "testbed/host/connection_description.h"
#include "testbed/host/host_table.h"

namespace ov::fuzz {

OfflineConnection::OfflineConnection(DatabaseKind database)
    : UnreachableConnection(u"offline", database), kind(database) {
    // Unknown matches no branch and keeps the marks it has from the base class.
    if (kind == DatabaseKind::SqlServer)
        SetQuoteChars(u"[", u"]");
    else if (kind == DatabaseKind::MySql || kind == DatabaseKind::Access)
        SetQuoteChars(u"`", u"`");
    else if (kind != DatabaseKind::Unknown)
        SetQuoteChars(u"\"", u"\"");
}

bool OfflineConnection::bExecuteSql(TextView sql, CErrorContext*) {
    sent = sql;
    // Reports success, so that callers go on as if the statement had run.
    return true;
}

Offline::Offline(Input& input)
    : connection(MakeRef<OfflineConnection>(
          static_cast<DatabaseKind>(input.Take<uint8_t>() % (static_cast<int>(DatabaseKind::Sqlite) + 1)))) {}

Ref<CRecordLayout> Offline::pNewLayout(const std::vector<testbed::ItemDeclaration>& items) const {
    const auto layout = MakeRef<CRecordLayout>(nullptr);
    // A failure here breaks a property rather than being a refusal, so `items` must form a valid
    // table.
    Require(layout->bBuild(*testbed::DeclareTable("t", items), nullptr, *connection, errors.Get()),
            "the table has a layout");
    return layout;
}

std::vector<testbed::ItemDeclaration> ItemsOfEveryType() {
    using enum ItemType;
    // OneOf picks by position, so inserting or moving an entry changes what stored inputs mean.
    return {
        {"a", Int32},
        {"b", Text, 5},
        {"c", WideText, 5},
        {"d", Date},
        {"e", Time, 0, {}, 3},
        {"f", DateTime, 0, {}, 3},
        {"g", Decimal, 9, {}, 4},
        {"h", Currency},
        {"i", Double},
        {"j", Float},
        {"k", Int64},
        {"l", UInt64},
        {"m", Int8},
        {"n", UInt16},
        {"o", Boolean},
        {"p", Char},
        {"q", FixedText, 3},
        {"r", VarBinary, 4},
        {"s", FixedBinary, 3},
        {"u", Opaque8},
    };
}

CTypedValue TakeValue(Input& input) {
    using enum ValueType;
    // Position decides here too: with 23 types, the bytes 12 and 35 both give Numeric.
    constexpr ValueType kTypes[] = {RefText,  UnicodeString, WideDate, WideTime, AnsiString, AnsiBuffer,
                                    AnsiDate, AnsiTime,      Binary,   Char,     WideChar,   DateTime,
                                    Numeric,  Currency,      Double,   Float,    Boolean,    Int8,
                                    Int32,    Int64,         UInt64,   Opaque8,  Empty};
    constexpr int32_t kDigits = 20;
    constexpr int32_t kScale = 5;

    CTypedValue value;
    const ValueType type = input.OneOf(kTypes);
    // Numeric needs its digits and scale besides the bytes. Wide texts run up to a zero, and the
    // rest start with a length byte that need not suit the type, so an Int32 may get three bytes.
    if (type == Numeric)
        value.SetNumeric(kDigits, kScale, input.Bytes());
    else if (bIsWideTextType(type))
        value.SetWideData(type, input.Text());
    else
        value.SetData(type, input.Bytes());
    return value;
}

}  // namespace ov::fuzz
