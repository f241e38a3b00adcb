/*
 * Asks the ADO field for its properties and writes its value, turning failures into module errors
 * that carry a site number. Property reads go through GetProperty or a guard of their own, while
 * SetValue and AppendChunk share Write. The in-line GetValue leaves its failures to
 * ThrowValueFailure. In bIsAutoIncrement a failure becomes the answer false.
 */
#include "oledb/ado/ado_field.h"

#include "oledb/ado/ado_recordset.h"
#include "oledb/ado/error_details.h"

namespace ov {

using ado::Field;

CAdoField::CAdoField(const CAdoRecordset& owner, Ref<Field> field)
    : m_connection(owner.GetAdoConnection()), m_ownerName(owner.pszGetName()), m_field(std::move(field)) {}

CWideString CAdoField::ReadName() {
    AdoSite where = Where(1);
    where.column = nullptr;  // its error cannot have the name
    return Guard(
        where, [this] { return Get(m_field, &Field::get_Name); }, ErrorId::PropertyAccessFailed, m_ownerName);
}

ado::DataType CAdoField::nGetAdoType() {
    return GetProperty(2, &Field::get_Type);
}

int32_t CAdoField::nGetDefinedSize() {
    return GetProperty(3, &Field::get_DefinedSize);
}

int32_t CAdoField::nGetNumericScale() {
    return GetProperty(4, &Field::get_NumericScale);
}

int32_t CAdoField::nGetPrecision() {
    return GetProperty(5, &Field::get_Precision);
}

FieldAttributes CAdoField::nGetAttributes() {
    return FieldAttributes::FromBits(GetProperty(6, &Field::get_Attributes));
}

int32_t CAdoField::nGetActualSize() {
    return GetProperty(7, &Field::get_ActualSize);
}

// A provider that does not know the property has no such columns.
bool CAdoField::bIsAutoIncrement() {
    // The answer is converted in place to Bool before boolVal is read, because a provider may give
    // another variant type and boolVal would then read the wrong union member.
    com::Variant answer;
    return bTryQuietly([&] {
               answer = Get(GetItem(Get(m_field, &Field::get_Properties), u"ISAUTOINCREMENT"),
                            &ado::Property::get_Value);
               CheckResult(com::VariantChangeType(&answer, &answer, com::VarType::Bool));
           }) &&
           answer.boolVal != com::kVariantFalse;
}

void CAdoField::ThrowValueFailure() {
    // The bare throw passes on the exception that GetValue is handling, so that the guard can sort
    // it. Outside a handler it would end the process.
    GuardWith(
        m_valueSite, [] { throw; },
        [this](const ComError& failure) {
            return MakeAdoError(m_valueSite, failure, ErrorId::GetFieldFailed, m_ownerName,
                                pszGetNameNoThrow(), pszGetTypeNameNoThrow());
        });
}

template <class Method>
void CAdoField::Write(const AdoSite& where, Method method, const com::VARIANT& value) {
    GuardWith(
        where, [&] { Call(m_field, method, value); },
        [&](const ComError& failure) {
            return MakeAdoError(where, failure, ErrorId::SetFieldFailed, m_ownerName, pszGetNameNoThrow(),
                                pszGetTypeNameNoThrow(), VariantToText(value, kMaxValueTextLength));
        });
}

void CAdoField::SetValue(const com::VARIANT& value) {
    Write(m_setValueSite, &Field::put_Value, value);
}

void CAdoField::AppendChunk(ByteView bytes) {
    Write(Where(11), &Field::AppendChunk, com::Variant::FromBytes(bytes));
}

}  // namespace ov
