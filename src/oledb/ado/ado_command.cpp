/*
 * Builds an ADO command in steps: the constructor creates and configures the object, AddParameter
 * appends input parameters one by one, and GetCommandVariant hands the finished command over. The
 * steps share m_command, and the parameters have to be added before GetCommandVariant, because
 * that call sets the text. Creating and filling the command runs under guards that turn a failure
 * into a module error carrying a site number. Describe reads everything back from ADO, so an error
 * shows what ADO holds.
 */
#include "oledb/ado/ado_command.h"

#include <algorithm>

#include "foundation/text/text_helpers.h"
#include "framework/driver/captions.h"
#include "oledb/ado/ado_types.h"
#include "oledb/ado/error_details.h"
#include "sql/connection/connection_base.h"

namespace ov {

using ado::Command;
using ado::Parameter;

namespace {

// A provider brings the value to the scale that its parameter declares, which is 0 unless it is told.
void DeclareDigits(const Ref<Parameter>& parameter, int32_t precision, uint8_t scale) {
    // The precision is raised to the scale when it is smaller: precision 2 with scale 5 is
    // declared as 5. A precision of 0 is not declared at all.
    if (precision != 0)
        Call(parameter, &Parameter::put_Precision, std::max(static_cast<uint8_t>(precision), scale));
    if (scale != 0)
        Call(parameter, &Parameter::put_NumericScale, scale);
}

}  // namespace

CAdoCommand::CAdoCommand(CAdoConnection& connection, TextView text)
    : m_connection(&connection), m_text(text) {
    AmendErrors([this] { CreateCommand(); },
                [](CXError& error) {
                    // Only the general error is renamed to a binding failure; an error with a more
                    // specific id passes through as it is.
                    if (error.nGetErrorId() == ErrorId::InternalError)
                        error.SetErrorNoReset(ErrorId::ParameterBindingFailed);
                });
}

void CAdoCommand::CreateCommand() {
    m_command = pCreateObject<Command>(Where(1), ado::kCommandClass, ErrorId::InternalError,
                                       SourceFile::AdoCommand, 1);
    const auto configure = [this] {
        Call(m_command, &Command::put_NamedParameters, com::kVariantFalse);
        Call(m_command, &Command::put_Prepared, com::kVariantFalse);
        Call(m_command, &Command::put_CommandType, ado::CommandType::Text);
        // The connection's ADO object is null until its first connect, so the connection has to be
        // made before a command is built on it.
        Call(m_command, &Command::putref_ActiveConnection, m_connection->GetConnection().Get());
    };
    Guard(Where(2), configure, ErrorId::InternalError, SourceFile::AdoCommand, 2);
}

void CAdoCommand::AddParameter(const com::VARIANT& value, VariantShape shape) {
    const ado::DataType type = nAdoTypeFromVarType(value.vt);
    const com::Bstr noName(u"");
    const auto add = [&] {
        const Ref<Parameter> parameter =
            Get(m_command, &Command::CreateParameter, noName.Get(), type, ado::ParameterDirection::Input,
                shape.size, com::Variant::Missing());
        Call(parameter, &Parameter::put_Value, value);
        // The scale comes from the value itself, 3 for 12.345, while the precision comes from the
        // caller's shape. Both are declared before Append, so the collection receives a complete
        // parameter.
        if (type == ado::DataType::Decimal)
            DeclareDigits(parameter, shape.precision, value.GetDecimal().scale);
        Call(Get(m_command, &Command::get_Parameters), &ado::Parameters::Append, parameter.Get());
    };
    Guard(Where(3), add, ErrorId::ParameterBindingFailed);
}

// The text comes last: with it, ADO would ask the provider for parameters of its own as soon as the empty
// collection is touched.
com::Variant CAdoCommand::GetCommandVariant() {
    if (!m_textGiven) {
        const com::Bstr text(m_text.View());
        Guard(
            Where(4), [&] { Call(m_command, &Command::put_CommandText, text.Get()); },
            ErrorId::ParameterBindingFailed);
        // Set only after the guarded call has succeeded, so a failed attempt can be repeated;
        // later calls return the same command untouched.
        m_textGiven = true;
    }
    return com::Variant::FromObject(m_command.Get());
}

CWideString CAdoCommand::Describe(const CConnectionBase& connection) const {
    const auto caption = [&](Caption which) { return connection.GetCaption(which); };
    CWideString text;
    // The text grows piece by piece outside the lambda, so whatever was read before a failure is
    // still returned.
    bTryQuietly([&] {
        text = Concat(caption(Caption::QueryText), Get(m_command, &Command::get_CommandText), kNewLine);
        const Ref<ado::Parameters> parameters = Get(m_command, &Command::get_Parameters);
        const int32_t count = nGetCount(parameters);
        text += Format(u"%s%d", caption(Caption::ParameterCount), count);
        for (int32_t index = 0; index < count; ++index) {
            const Ref<Parameter> parameter = GetItem(parameters, index);
            const ado::DataType type = Get(parameter, &Parameter::get_Type);
            text += Format(u"\r\n%s%d", caption(Caption::Parameter), index);
            text += Format(u"\r\n\t%s : <%d> = <%s>", caption(Caption::AdoType), type, pszAdoTypeName(type));
            text += Format(u"\r\n\t%s : <%s>", caption(Caption::Value),
                           VariantToText(Get(parameter, &Parameter::get_Value), kMaxValueTextLength));
        }
    });
    // The reads above do not go through Guard, so the locale is reset here, after a failure as
    // well.
    ResetLocaleFor(m_connection.Get());
    return text;
}

}  // namespace ov
