#include "testbed/ado/catalog/column.h"

#include "testbed/ado/catalog/catalog.h"

namespace ov::testbed::provider {

using adox::ColumnAttribute;

CColumn::CColumn(ErrorListPointer errors, const CSession* session, ColumnSchema schema,
                 std::string relatedColumn)
    : ComObject(std::move(errors)),
      m_schema(std::move(schema)),
      m_relatedColumn(std::move(relatedColumn)),
      m_hasIdentityProperty(session && session->GetPersonality().hasIdentityProperties) {}

HResult CColumn::get_Name(BSTR* name) {
    return Serve("Column.get_Name", [&] { *name = NewBstr(m_schema.name); });
}

HResult CColumn::put_Name(BSTR name) {
    return Serve({"Column.put_Name", TextOf(name)}, [&] { m_schema.name = TextOf(name); });
}

HResult CColumn::get_Attributes(int32_t* attributes) {
    return Serve("Column.get_Attributes", [&] {
        *attributes = (m_schema.nullable ? Number(ColumnAttribute::Nullable) : 0) |
                      (m_schema.type.bIsFixed() ? Number(ColumnAttribute::Fixed) : 0);
    });
}

HResult CColumn::put_Attributes(int32_t attributes) {
    return Serve({"Column.put_Attributes", GetName(), {attributes}},
                 [&] { m_schema.nullable = (attributes & Number(ColumnAttribute::Nullable)) != 0; });
}

HResult CColumn::get_DefinedSize(int32_t* size) {
    return Serve("Column.get_DefinedSize", [&] { *size = m_schema.type.size; });
}

HResult CColumn::put_DefinedSize(int32_t size) {
    return Serve({"Column.put_DefinedSize", GetName(), {size}}, [&] { m_schema.type.size = size; });
}

HResult CColumn::get_NumericScale(uint8_t* decimals) {
    return Serve("Column.get_NumericScale", [&] { *decimals = static_cast<uint8_t>(m_schema.type.scale); });
}

HResult CColumn::put_NumericScale(uint8_t decimals) {
    return Serve({"Column.put_NumericScale", GetName(), {decimals}}, [&] { m_schema.type.scale = decimals; });
}

HResult CColumn::get_Precision(int32_t* digits) {
    return Serve("Column.get_Precision", [&] { *digits = m_schema.type.precision; });
}

HResult CColumn::put_Precision(int32_t digits) {
    return Serve({"Column.put_Precision", GetName(), {digits}}, [&] { m_schema.type.precision = digits; });
}

HResult CColumn::get_Type(ado::DataType* type) {
    return Serve("Column.get_Type", [&] { *type = m_schema.type.type; });
}

HResult CColumn::put_Type(ado::DataType type) {
    return Serve({"Column.put_Type", GetName(), {Number(type)}}, [&] { m_schema.type.type = type; });
}

HResult CColumn::get_RelatedColumn(BSTR* name) {
    return Serve("Column.get_RelatedColumn", [&] { *name = NewBstr(m_relatedColumn); });
}

HResult CColumn::get_Properties(ado::Properties** properties) {
    return Serve("Column.get_Properties", [&] {
        const auto store = [column = Ref(this)](bool identity) { column->m_schema.identity = identity; };
        *properties = pNewProperties(
            m_errors,
            m_hasIdentityProperty ? MakeRef<CProperty>("Autoincrement", m_schema.identity, store) : nullptr);
    });
}

HResult CColumn::putref_ParentCatalog(adox::Catalog* catalog) {
    return Serve("Column.putref_ParentCatalog", [&] {
        const CCatalog* parent = pStandIn<CCatalog>(catalog);
        m_hasIdentityProperty = parent && parent->GetSession()->GetPersonality().hasIdentityProperties;
    });
}

HResult CColumns::Append(VARIANT columnOrName, ado::DataType type, int32_t definedSize) {
    Ref<CColumn> column(pStandIn<CColumn>(columnOrName));
    if (!column)
        column = MakeRef<CColumn>(m_errors, nullptr,
                                  ColumnSchema{TextOf(columnOrName), {type, definedSize}, false});
    return Serve({"Columns.Append", column->GetName(), {Number(column->GetSchema().type.type)}},
                 [&] { Add(column); });
}

void CColumns::Add(const Ref<CColumn>& column) {
    if (column->GetName().empty())
        throw Failure(ado::ErrorNumber::InvalidArgument, "A column must have a name.");
    for (const Ref<CColumn>& other : m_items) {
        if (bEqualAscii(other->GetName(), column->GetName()))
            throw Failure(ado::ErrorNumber::ObjectInCollection, "The collection has a column of that name.");
    }
    m_items.push_back(column);
}

HResult CColumns::Delete(VARIANT index) {
    return Serve({"Columns.Delete", TextOf(index)}, [&] {
        Refresh();
        Remove(Find(index));
    });
}

Ref<CColumns> MakeKeyColumns(const ErrorListPointer& errors, CSession& session, const std::string& table,
                             const std::vector<std::string>& names, const std::vector<std::string>& related) {
    const std::vector<ColumnSchema> all = session.ReadColumns(table);
    CColumns::Items columns;
    for (size_t part = 0; part < names.size(); ++part) {
        const auto found = std::find_if(
            all.begin(), all.end(), [&](const ColumnSchema& column) { return column.name == names[part]; });
        columns.push_back(MakeRef<CColumn>(errors, &session,
                                           found == all.end() ? ColumnSchema{names[part]} : *found,
                                           part < related.size() ? related[part] : ""));
    }
    return MakeRef<CColumns>(errors, std::move(columns));
}

}  // namespace ov::testbed::provider
