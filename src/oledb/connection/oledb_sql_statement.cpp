/*
 * Turns a statement into an ADO command: a value goes into the text as a literal or leaves a
 * marker there and travels as a parameter. The caller's type classes decide which, so one set of
 * classes has to serve for both the text and its parameters. Failures that the framework records
 * are thrown on here, because the ADO side works with exceptions.
 */
#include "oledb/connection/oledb_sql_statement.h"

#include "framework/record/item_value_buffer.h"
#include "framework/services/error_context.h"
#include "oledb/ado/ado_command.h"
#include "oledb/ado/variant_value_buffer.h"

namespace ov {

namespace {

// Runs a step that records its failure, for a caller who wants it thrown.
template <class Step>
void ThrowOnFailure(uint32_t site, Step step) {
    // The step gets a context of its own, so an error found there comes from this step. One that
    // fails without recording anything still ends in an exception, ParameterBindingFailed.
    const auto errors = MakeRef<CErrorContext>();
    if (step(errors.Get()))
        return;
    if (!errors->bHasError())
        ThrowError(ErrorId::ParameterBindingFailed, {SourceFile::AdoCommand, site});
    throw _CXErrorModule17(*errors->pGetError());
}

// Such a number could only be bound as a text, which databases refuse or compare as a real.
bool bIsTooLongForDecimal(const CTypedValue& value) {
    com::Variant exported;
    // Tells by trying: the value is exported, and a string in the variant instead of a number
    // means too long. A failed export answers false, so the value goes as a parameter.
    return value.eGetType() == ValueType::Numeric && bSucceeded(nTypedValueToVariant(value, exported)) &&
           exported.vt == com::VarType::Bstr;
}

}  // namespace

bool COleDbSqlStatement::bWriteValueLiteral(CSqlValueRef& reference, TypeClasses literalClasses,
                                            CErrorContext* errors) {
    const CTypedValue value = reference.GetValue();
    if (bValueFitsTypeClasses(value, literalClasses) || bIsTooLongForDecimal(value))
        return CSqlStatement::bWriteValueLiteral(reference, literalClasses, errors);
    AppendMarker(m_oleDbConnection.GetQuirks().bracketsParameterMarkers ? u"( ? )" : u"? ", reference);
    return true;
}

TypeClasses COleDbSqlStatement::nGetValueTypeClasses() const {
    TypeClasses classes;
    // The result is the union over all values; a statement without values gives the empty set.
    for (const Ref<CSqlValueRef>& reference : GetValueRefs())
        classes |= TypeClassOfValue(reference->GetBuffer().GetHeldValue());
    return classes;
}

TextView COleDbSqlStatement::GetTextToSend(TypeClasses literalClasses) {
    const char16_t* text = nullptr;
    ThrowOnFailure(5, [&](CErrorContext* errors) {
        text = pszGetFinalText(literalClasses, errors);
        return text != nullptr;
    });
    return text;
}

std::unique_ptr<CAdoCommand> COleDbSqlStatement::pBuildAdoParameters(TypeClasses literalClasses) {
    CAdoConnection& connection = m_oleDbConnection.GetAdoConnection();
    auto command = std::make_unique<CAdoCommand>(connection, GetTextToSend(literalClasses));
    // ADO matches question marks to parameters by position, so the order of this list has to be
    // that of the markers in the text.
    for (const Ref<CSqlValueRef>& parameter : GetParameters()) {
        CItemValueBuffer& value = parameter->GetBuffer();
        // The pointer is taken before the export fills what it points to, so the variant and shape
        // may be read only after the step. A null form fails the step before any export.
        const SourceForm* exported = value.pGetSourceForm();
        ThrowOnFailure(6, [&](CErrorContext* errors) { return exported && value.bExportToSource(errors); });
        command->AddParameter(exported->variant, exported->shape);
    }
    return command;
}

}  // namespace ov
