// Short ways to read and drive the ADO objects, for the tests of the stand-ins.
#pragma once

#include <gmock/gmock.h>

#include "platform/adox.h"
#include "testbed/ado/client.h"
#include "testbed/ado/database/decimal_text.h"
#include "testbed/ado/utf8.h"
#include "tests/support/test_database.h"

namespace ov::test {

using namespace testbed;
using namespace testbed::client;
using ado::DataType;
using ado::ErrorNumber;
using ado::ResultOf;
using com::Variant;
using com::VarType;
using testing::ElementsAre;

// The value of a property, with an owner: Get(*rows, &ado::Recordset::get_RecordCount).
template <class Object, class Interface, class Value>
auto Get(Object& object, com::HResult (OV_STDCALL Interface::*getter)(Value*)) {
    // The getter writes into this local, and Check turns a failed result into an AdoError, so the
    // branches below run only after success.
    Value value{};
    Check((object.*getter)(&value));
    if constexpr (std::is_same_v<Value, com::BSTR>) {
        // The temporary Variant takes over the returned string and releases it once the text has
        // been converted.
        return ToUtf8(Variant::Make(VarType::Bstr, value).GetText());
    } else if constexpr (std::is_same_v<Value, com::VARIANT>) {
        // The raw VARIANT is moved bit by bit into the owner, so whatever it points to has one
        // owner and must not be cleared through the local as well.
        Variant owner;
        *owner.Out() = value;
        return owner;
    } else if constexpr (std::is_pointer_v<Value>) {
        // A COM getter hands out a pointer that already carries a reference. Adopt keeps that one;
        // adding another would leave the object alive for good.
        return Ref<std::remove_pointer_t<Value>>::Adopt(value);
    } else {
        return value;
    }
}

// Item can't be deduced and has to be named by the caller. The index may be a name or a position
// counted from zero.
template <class Item, class Collection>
Ref<Item> ItemOf(Collection& collection, const Variant& index) {
    Ref<Item> item;
    Check(collection.get_Item(index, item.Out()));
    return item;
}

template <class Item, class Collection>
std::vector<Ref<Item>> ItemsOf(Collection& collection) {
    std::vector<Ref<Item>> items;
    for (int32_t at = 0; at < Get(collection, &ado::Collection::get_Count); ++at)
        items.push_back(ItemOf<Item>(collection, Variant::FromInt32(at)));
    return items;
}

// Turns an AdoError into its result code, so that a refusal can be compared like a returned one.
// Other exceptions, such as OdbcError, pass through.
template <class Work>
com::HResult FailureOf(Work work) {
    try {
        work();
        return com::kOk;
    } catch (const AdoError& error) {
        return error.result;
    }
}

inline Variant Int(int32_t number) {
    return Variant::FromInt32(number);
}

inline Variant Digits(std::string_view text) {
    return Variant::FromDecimal(*provider::CDecimalText::Parse(text)->ToDecimal());
}

inline Ref<ado::Field> FieldOf(ado::Recordset& rows, std::string_view name) {
    return ItemOf<ado::Field>(*Get(rows, &ado::Recordset::get_Fields), Text(name));
}

inline Variant ValueOf(ado::Recordset& rows, std::string_view name) {
    return Get(*FieldOf(rows, name), &ado::Field::get_Value);
}

// The type and the exact content.
inline std::string Describe(const Variant& value) {
    // The type number goes in front so that equal digits of different types stay apart: the 32-bit
    // integer 1 gives "3:1", the text "1" gives "8:1".
    const std::string type = std::to_string(static_cast<int>(value.vt)) + ':';
    switch (value.vt) {
        case VarType::Null: return type;
        case VarType::Bstr: return type + ToUtf8(value.GetText());
        case VarType::ByteArray: return type + std::string(com::ArrayData(value.parray).GetBytes());
        case VarType::Decimal: return type + provider::CDecimalText::FromDecimal(value.GetDecimal()).ToText();
        // Days become whole milliseconds, so 1.5 gives 129600000, and rounding hides the noise of
        // the floating-point fraction.
        case VarType::Date: return type + std::to_string(std::llround(value.date * 86'400'000));
        default: return type + std::to_string(value.llVal);
    }
}

using Assignments = std::vector<std::pair<std::string, Variant>>;

// Stops at the first value that is refused. The row is then still being edited, and the caller has
// to call CancelUpdate before going on.
inline void Update(ado::Recordset& rows, const Assignments& values) {
    for (const auto& [name, value] : values)
        Check(FieldOf(rows, name)->put_Value(value));
    Check(rows.Update(Variant::Missing(), Variant::Missing()));
}

inline void Add(ado::Recordset& rows, const Assignments& values) {
    Check(rows.AddNew(Variant::Missing(), Variant::Missing()));
    Update(rows, values);
}

// The column "id" from the current row to the end.
inline std::vector<int32_t> RemainingIds(ado::Recordset& rows) {
    // Leaves the recordset at its end, so a second call without moving back returns nothing.
    std::vector<int32_t> ids;
    for (; !bIsEof(rows); Check(rows.MoveNext()))
        ids.push_back(ValueOf(rows, "id").lVal);
    return ids;
}

inline void CreateNumbers(TestDatabase& database) {
    database.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(10))");
    database.Execute("INSERT INTO t VALUES (1, 'one'), (2, 'two'), (3, 'three'), (4, 'four')");
}

// The base class is built first, so its database exists when the connection opens. Tests use the
// two side by side: the database reports failures as OdbcError, the connection as AdoError.
class AdoOnEachEngine : public OnEachEngine {
protected:
    const Ref<ado::Connection> connection = Connect(database.ConnectionString());
};

}  // namespace ov::test
