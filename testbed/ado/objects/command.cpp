/*
 * Holds a command's text, its connection and its parameters until a caller asks for the values to
 * send. A parameter is made by CreateParameter, but counts only once it is appended to the
 * collection that get_Parameters hands out. GetValues then walks that collection in order, checks
 * each declared type against what the provider refuses, and converts decimals. Parameters take
 * over the command's error list when they are made, so the connection must be set before them if
 * their failures are to reach its Errors collection.
 */
#include "testbed/ado/objects/command.h"

#include <algorithm>

#include "testbed/ado/database/decimal_text.h"

namespace ov::testbed::provider {

using ado::ErrorNumber;

// Its value travels by its own VARIANT type; the declared type only decides whether the provider takes it.
class CParameter : public PlainObject<ado::Parameter> {
public:
    // A value of type Error is how COM passes an argument that was left out, so it is stored as an
    // empty VARIANT.
    CParameter(ErrorListPointer errors, std::string name, ado::DataType type, const VARIANT& value)
        : PlainObject(std::move(errors)),
          m_name(std::move(name)),
          m_type(type),
          m_value(value.vt == com::VarType::Error ? VARIANT{} : value) {}

    const std::string& GetName() const { return m_name; }
    ado::DataType eGetType() const { return m_type; }

    // A decimal keeps only the decimals that were declared.
    com::Variant GetValueAsSent() const {
        // Precision and scale matter only when a decimal was declared and a decimal is held. They
        // are applied here and not when they are set, because they may be set after the value.
        if (m_type != ado::DataType::Decimal || m_value.vt != com::VarType::Decimal)
            return m_value;
        CDecimalText number = CDecimalText::FromDecimal(m_value.GetDecimal());
        number.Rescale(m_scale);
        const std::optional<com::DECIMAL> decimal = number.ToDecimal();
        // A precision of 0 means that none was set, and then only the conversion itself can fail.
        // With precision 2 and scale 3 every decimal is refused; otherwise the digits are counted
        // after rescaling.
        if (!decimal ||
            (m_precision != 0 && (m_scale > m_precision || number.nGetDigitCount() > m_precision)))
            throw Failure(oledb::kBadPrecision, "The precision of a parameter is invalid.", "HY104");
        return com::Variant::FromDecimal(*decimal);
    }

    HResult OV_STDCALL get_Value(VARIANT* value) override {
        // The caller gets a copy that it must clear, and the parameter keeps its own.
        return Serve("Parameter.get_Value", [&] { *value = com::Variant(m_value).Detach(); });
    }
    HResult OV_STDCALL put_Value(VARIANT value) override {
        return Serve("Parameter.put_Value", [&] { m_value = com::Variant(value); });
    }
    HResult OV_STDCALL get_Type(ado::DataType* type) override {
        return Serve("Parameter.get_Type", [&] { *type = m_type; });
    }
    HResult OV_STDCALL put_Precision(uint8_t digits) override {
        return Serve({"Parameter.put_Precision", {}, {digits}}, [&] { m_precision = digits; });
    }
    HResult OV_STDCALL put_NumericScale(uint8_t decimals) override {
        return Serve({"Parameter.put_NumericScale", {}, {decimals}}, [&] { m_scale = decimals; });
    }

private:
    const std::string m_name;
    const ado::DataType m_type;
    com::Variant m_value;
    uint8_t m_precision = 0;
    uint8_t m_scale = 0;
};

class CParameters : public Collection<ado::Parameters, ado::Parameter, CParameter> {
public:
    // Has no error list, so its failures reach only the thread's error information.
    CParameters() : Collection("Parameters", nullptr) {}

    HResult OV_STDCALL Append(com::IDispatch* object) override {
        return Serve("Parameters.Append", [&] {
            CParameter* parameter = pStandIn<CParameter>(object);
            if (!parameter)
                throw Failure(ErrorNumber::InvalidArgument, "Only a parameter can be appended.");
            // The order of appending is the order of binding. Nothing stops a parameter from being
            // appended twice, and it is then sent twice.
            m_items.emplace_back(parameter);
        });
    }
};

CCommand::CCommand() : m_parameters(MakeRef<CParameters>()) {}

// Defined here because releasing the parameters needs the complete CParameters, which only this
// file has.
CCommand::~CCommand() = default;

// Throws at the first parameter that cannot be sent, so a caller gets all values or none. The
// declared type is checked before the value is looked at, so even an empty value of a refused type
// fails.
std::vector<com::Variant> CCommand::GetValues(const Personality& personality) const {
    const std::vector<ado::DataType>& refused = personality.refusedParameterTypes;
    std::vector<com::Variant> values;
    for (const Ref<CParameter>& parameter : m_parameters->GetItems()) {
        if (std::find(refused.begin(), refused.end(), parameter->eGetType()) != refused.end())
            throw Failure(personality.refusedParameterResult, "The type of a parameter is not supported.",
                          "HY004");
        values.push_back(parameter->GetValueAsSent());
    }
    return values;
}

HResult CCommand::putref_ActiveConnection(ado::Connection* connection) {
    return Serve("Command.putref_ActiveConnection", [&] {
        m_connection = Ref(pStandIn<CConnection>(connection));
        m_errors = m_connection ? m_connection->GetErrorList() : nullptr;
    });
}

HResult CCommand::get_CommandText(BSTR* text) {
    // Gives null until a text has been put, which differs from a text that is empty.
    return Serve("Command.get_CommandText", [&] { *text = m_text ? NewBstr(*m_text) : nullptr; });
}

HResult CCommand::put_CommandText(BSTR text) {
    // Converted before Serve, because the watchers are told the text as well.
    const std::string sql = TextOf(text);
    return Serve({"Command.put_CommandText", sql}, [&] { m_text = sql; });
}

// Accepted and shown to the watchers, but it changes nothing in the command.
HResult CCommand::put_Prepared(VARIANT_BOOL prepared) {
    return Serve({"Command.put_Prepared", {}, {prepared}}, [] {});
}

HResult CCommand::put_CommandType(ado::CommandType type) {
    using enum ado::CommandType;
    return Serve({"Command.put_CommandType", {}, {Number(type)}}, [&] {
        // The values have gaps between them, so they are compared one by one: Text and Table added
        // together are no type. The type is checked but not stored.
        constexpr ado::CommandType kTypes[] = {Unspecified, Text, Table,      StoredProcedure,
                                               Unknown,     File, TableDirect};
        if (std::find(std::begin(kTypes), std::end(kTypes), type) == std::end(kTypes))
            throw Failure(ErrorNumber::InvalidArgument, "That is no type of command.");
    });
}

HResult CCommand::put_NamedParameters(VARIANT_BOOL named) {
    return Serve({"Command.put_NamedParameters", {}, {named}}, [&] {
        if (named)
            throw Failure(com::kNotImplemented, "Parameters are bound by position only.");
    });
}

HResult CCommand::CreateParameter(BSTR name, ado::DataType type, ado::ParameterDirection direction,
                                  int32_t size, VARIANT value, ado::Parameter** parameter) {
    // The size is shown to the watchers and not used otherwise.
    return Serve({"Command.CreateParameter", {}, {Number(type), size}}, [&] {
        if (direction != ado::ParameterDirection::Input)
            throw Failure(com::kNotImplemented, "Only input parameters are served.");
        *parameter = pNewObject<CParameter>(m_errors, TextOf(name), type, value);
    });
}

HResult CCommand::get_Parameters(ado::Parameters** parameters) {
    // Hands out the same collection each time with a new reference, so what a caller appends is
    // seen by GetValues.
    return Serve("Command.get_Parameters", [&] { *parameters = Ref(m_parameters).Detach(); });
}

}  // namespace ov::testbed::provider
