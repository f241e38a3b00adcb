/*
 * Wraps the ADO interfaces in functions that throw instead of returning failure codes. Connect
 * gives a connection, Open runs a statement on it and returns the recordset, and FieldsOf and
 * bIsEof help to read it. Each call goes through Check, which turns a failed result into an
 * AdoError with the thread's error description. Texts are UTF-8 outside and UTF-16 towards ADO.
 */
#include "testbed/ado/client.h"

#include "testbed/ado/utf8.h"

namespace ov::testbed::client {
namespace {

using com::Variant;

// Parameters are unnamed and are appended in the order of the values, so the values must be in the
// order in which the statement uses them. Byte arrays need a type of their own because their
// VARIANT type is a combination of flags.
Ref<ado::Command> MakeCommand(ado::Connection& connection, std::string_view sql,
                              const std::vector<Variant>& values) {
    auto command = Create<ado::Command>(ado::kCommandClass);
    Check(command->putref_ActiveConnection(&connection));
    Check(command->put_CommandText(Bstr(sql).Get()));
    Ref<ado::Parameters> parameters;
    Check(command->get_Parameters(parameters.Out()));
    for (const Variant& value : values) {
        // The plain VARIANT types have the numbers of their ADO types.
        const auto type = value.vt == com::VarType::ByteArray ? ado::DataType::LongVarBinary
                                                              : static_cast<ado::DataType>(value.vt);
        Ref<ado::Parameter> parameter;
        Check(command->CreateParameter(nullptr, type, ado::ParameterDirection::Input, 0, value,
                                       parameter.Out()));
        // A DECIMAL holds an integer and a scale, 12.34 being 1234 with scale 2, and the parameter
        // has to be told the scale separately.
        if (value.vt == com::VarType::Decimal)
            Check(parameter->put_NumericScale(value.GetDecimal().scale));
        Check(parameters->Append(parameter.Get()));
    }
    return command;
}

}  // namespace

void Throw(com::HResult result) {
    // Stays empty when the thread has no error information; the result code is thrown in any case.
    com::Bstr description;
    if (const Ref<com::IErrorInfo> info = com::TakeErrorInfo())
        info->GetDescription(description.Out());
    throw AdoError(result, ToUtf8(description.View()));
}

// The returned object owns the string. Used as Bstr(sql).Get() in an argument, it lives until the
// call has returned.
com::Bstr Bstr(std::string_view utf8) {
    return com::Bstr(FromUtf8(utf8));
}

Variant Text(std::string_view utf8) {
    return Variant::FromText(FromUtf8(utf8));
}

// User and password are passed as null, so they have to be in the connection string.
Ref<ado::Connection> Connect(std::string_view connectionString) {
    auto connection = Create<ado::Connection>(ado::kConnectionClass);
    Check(connection->Open(Bstr(connectionString).Get(), nullptr, nullptr, ado::kOptionUnspecified));
    return connection;
}

Ref<ado::Recordset> Open(ado::Connection& connection, std::string_view sql, const OpenOptions& options) {
    auto rows = Create<ado::Recordset>(ado::kRecordsetClass);
    // ADO takes the cursor's location only while the recordset is closed, so it is set before
    // Open.
    Check(rows->put_CursorLocation(options.location));
    Check(rows->put_MaxRecords(options.maxRecords));
    if (options.parameters.empty()) {
        Check(rows->Open(Text(sql), Variant::FromObject(&connection), options.type, options.lock,
                         ado::CommandType::Text));
    } else {
        // The command already has its connection, and ADO rejects a recordset that is given both a
        // command and a connection.
        const Variant command = Variant::FromObject(MakeCommand(connection, sql, options.parameters).Get());
        Check(rows->Open(command, Variant::Missing(), options.type, options.lock,
                         ado::CommandType::Unspecified));
    }
    return rows;
}

std::vector<Ref<ado::Field>> FieldsOf(ado::Recordset& rows) {
    Ref<ado::Fields> collection;
    Check(rows.get_Fields(collection.Out()));
    int32_t count = 0;
    Check(collection->get_Count(&count));
    std::vector<Ref<ado::Field>> fields(count);
    for (int32_t column = 0; column < count; ++column)
        Check(collection->get_Item(Variant::FromInt32(column), fields[column].Out()));
    return fields;
}

// VARIANT_BOOL's true is -1, so it is compared with 0 and not with 1.
bool bIsEof(ado::Recordset& rows) {
    com::VARIANT_BOOL afterLast = 0;
    Check(rows.get_EOF(&afterLast));
    return afterLast != 0;
}

}  // namespace ov::testbed::client
