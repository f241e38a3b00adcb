/*
 * Answers the questions that a column description asks, by reading a property of the ADOX column
 * at each call and keeping no answer. The reads go through the owning table's guarded Read, so
 * that an error is about that table. The auto-increment question is asked without that guard, and
 * its failure counts as a no.
 */
#include "oledb/adox/adox_column.h"

namespace ov {

Ref<ado::Property> pGetAutoIncrementProperty(const Ref<adox::Column>& column) {
    return GetItem(Get(column, &adox::Column::get_Properties), u"AutoIncrement");
}

template <class Method>
auto CAdoxColumn::Read(uint32_t site, Method method, CColumnInfo* named) {
    return m_table->Read(
        {SourceFile::AdoxColumn, site}, [&] { return Get(m_column, method); }, named);
}

CWideString CAdoxColumn::ReadName() {
    return Read(2, &adox::Column::get_Name);
}

ado::DataType CAdoxColumn::nGetAdoType() {
    return Read(3, &adox::Column::get_Type, this);
}

int32_t CAdoxColumn::nGetDefinedSize() {
    return Read(4, &adox::Column::get_DefinedSize, this);
}

int32_t CAdoxColumn::nGetNumericScale() {
    return Read(6, &adox::Column::get_NumericScale);
}

int32_t CAdoxColumn::nGetPrecision() {
    return Read(7, &adox::Column::get_Precision);
}

FieldAttributes CAdoxColumn::nGetAttributes() {
    const auto own = Flags<adox::ColumnAttribute>::FromBits(Read(8, &adox::Column::get_Attributes, this));
    // ADOX tells only whether a column is nullable or fixed, so UnknownUpdatable is set for every
    // column.
    FieldAttributes attributes = ado::FieldAttribute::UnknownUpdatable;
    attributes.Set(ado::FieldAttribute::IsNullable, own.bHas(adox::ColumnAttribute::Nullable));
    attributes.Set(ado::FieldAttribute::Fixed, own.bHas(adox::ColumnAttribute::Fixed));
    return attributes;
}

bool CAdoxColumn::bIsAutoIncrement() {
    com::Variant answer;
    const bool known = bTryQuietly([&] {
        answer = Get(pGetAutoIncrementProperty(m_column), &ado::Property::get_Value);
        // The value is coerced in place before iVal is read. A true Boolean becomes -1, hence the
        // test against 0 and not 1.
        CheckResult(com::VariantChangeType(&answer, &answer, com::VarType::I2));
    });
    return known && answer.iVal != 0;
}

}  // namespace ov
