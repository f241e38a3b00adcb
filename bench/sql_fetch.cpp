// Reading a whole result through the SQL functions, which give every value as a text of the host's.
//
// sql_fetch_vs_ado_texts, which has the limit, compares with a loop that makes the same texts in the host's
// values. sql_fetch_vs_ado compares with a bare ADO loop, one that only takes the VARIANTs, for information:
// much of that difference is the host's own work of making texts.
#include <algorithm>
#include <charconv>

#include "bench/sql_fetch.h"

#include "bench/bench.h"
#include "foundation/values/variant_conversion.h"
#include "testbed/host/host.h"
#include "testbed/host/sql_connection.h"

namespace ov::bench {

namespace client = testbed::client;

size_t nFetchAll(testbed::SqlConnection& sql) {
    testbed::SqlResult result = sql.Execute(kSqlFetchQuery);
    std::vector<testbed::Value> variables(result.ColumnCount());
    size_t count = 0;
    for (; result.Fetch(); ++count) {
        int32_t column = 0;
        for (testbed::Value& variable : variables) {
            if (!sql.Functions().bGetColumnText(variable.Typed(), 0, result.Id(), ++column, 0))
                throw sql.LastError();
        }
    }
    return count;
}

namespace {

void SetDigits(CTypedValue& text, int32_t number) {
    char digits[sizeof "-2147483648"];
    char16_t wide[sizeof digits];
    const char16_t* end = std::copy(digits, std::to_chars(digits, std::end(digits), number).ptr, wide);
    text.SetText({wide, static_cast<size_t>(end - wide)});
}

// The baseline goes to the host only for the types that the module takes there too.
void MakeText(const com::Variant& value, CTypedValue& typed, CTypedValue& text) {
    switch (value.vt) {
        case com::VarType::Null: return text.SetNullKeepType();
        case com::VarType::Bstr: return text.SetText(value.bstrVal);
        case com::VarType::I2: return SetDigits(text, value.iVal);
        case com::VarType::I4: return SetDigits(text, value.lVal);
        case com::VarType::Bool: return text.SetText(value.boolVal != com::kVariantFalse ? u"1" : u"0");
        default:
            if (bFailed(nVariantToTypedValue(value, typed)) ||
                bFailed(typed.nConvertTo(ValueType::RefText, text)))
                throw std::runtime_error("A value has no text");
    }
}

}  // namespace

size_t nFetchTextsByAdo(ado::Connection& connection, const AdoQuery& query) {
    const Ref<ado::Recordset> rows = client::Open(connection, query.sql, query.options);
    const std::vector<Ref<ado::Field>> fields = client::FieldsOf(*rows);
    std::vector<CTypedValue> typed(fields.size());
    std::vector<CTypedValue> texts(fields.size());
    com::Variant value;
    size_t count = 0;
    for (; !client::bIsEof(*rows); client::Check(rows->MoveNext()), ++count) {
        for (size_t column = 0; column < fields.size(); ++column) {
            client::Check(fields[column]->get_Value(value.Out()));
            MakeText(value, typed[column], texts[column]);
        }
    }
    return count;
}

namespace {

double RatioTo(size_t (*nFetchByAdo)(ado::Connection&, const AdoQuery&)) {
    const SampleDatabase database;
    const testbed::Host host;
    testbed::SqlConnection sql(host.Driver(), database.Settings());
    const Ref<ado::Connection> connection = database.Connect();
    const AdoQuery query = QueriesOf([&] { sql.Execute(kSqlFetchQuery); }).back();
    return Ratio([&] { RequireRows(nFetchAll(sql), nSampleRows()); },
                 [&] { RequireRows(nFetchByAdo(*connection, query), nSampleRows()); });
}

const Measure kAgainstBareLoop("sql_fetch_vs_ado", AtMost{}, [] { return RatioTo(nScanByAdo); });
const Measure kAgainstTexts("sql_fetch_vs_ado_texts", AtMost{1.10}, [] { return RatioTo(nFetchTextsByAdo); });

}  // namespace
}  // namespace ov::bench
