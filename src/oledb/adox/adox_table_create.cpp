// Defining a new table: its columns, each with the first type that the provider takes, and its indexes.
#include "oledb/adox/adox_table.h"

#include "oledb/adox/adox_column.h"
#include "oledb/adox/column_types.h"
#include "ov/item_description.h"

namespace ov {
namespace {

constexpr ErrorId kDefinitionFailed = ErrorId::TableDefinitionFailed;

// Runs `step`, and adds a debug message to any error that it throws.
template <class Step, class... Args>
void WithDetail(Step step, MessageId detail, const Args&... args) {
    // Caught by reference and thrown on with a bare throw, so the message travels with the same
    // error.
    try {
        step();
    } catch (_CXErrorModule17& error) {
        error.AppendDebugMessage(detail, args...);
        throw;
    }
}

// For settings that some providers lack and that nothing depends on.
template <class Calls>
void IgnoringRefusal(const AdoSite& where, Calls calls) {
    GuardOr(where.WithoutLocaleReset(), calls, [](const ComError&) {});
}

// A refusal of the type itself, or of its precision, scale or append, sends AddColumn on to its
// next candidate; any other error ends the definition.
bool bIsTypeRefusal(const CXError& error) {
    return error.nGetErrorId() == ErrorId::ColumnTypeRefused ||
           error.nGetErrorId() == ErrorId::AppendColumnFailed;
}

}  // namespace

void CAdoxTable::Create(TextView name) {
    constexpr ErrorId kFailure = ErrorId::PropertyAccessFailed;
    // The name is set before anything asks for it: pszGetName then answers from memory, where an
    // empty name would send ReadName to an interface that is not there yet.
    SetName(name);
    m_table.Reset();
    const AdoSite creation{pGetConnection(), Site{1}, {name}}, naming{pGetConnection(), Site{2}, {name}};
    m_table = pCreateObject<adox::Table>(creation, adox::kTableClass, kFailure, DataSource());
    Guard(
        naming, [&] { Call(m_table, &adox::Table::put_Name, com::Bstr(name).Get()); }, kFailure,
        DataSource());
    IgnoringRefusal(naming,
                    [&] { Call(m_table, &adox::Table::putref_ParentCatalog, Catalog().GetCatalog().Get()); });
}

void CAdoxTable::AddColumn(const IItemDescription& item) {
    const AdoSite where = Where(10, item.pszGetName());
    const auto column =
        pCreateObject<adox::Column>(where, adox::kColumnClass, kDefinitionFailed, pszGetName());
    // Only a column that knows its catalog has the provider's properties.
    IgnoringRefusal(where,
                    [&] { Call(column, &adox::Column::putref_ParentCatalog, Catalog().GetCatalog().Get()); });
    DefineColumn(column, item);

    const std::span<const ado::DataType> candidates = GetTypeCandidates(item.nGetType(), where.names);
    // Each attempt uses the same column object and puts the type settings anew. For an Int64 item
    // BigInt comes first, and if that is refused Decimal is next.
    for (const ado::DataType candidate : candidates) {
        try {
            AppendColumnAs(column, candidate, item);
            return;
        } catch (const _CXErrorModule17& error) {
            if (!bIsTypeRefusal(error))
                throw;
        }
    }
    // The refusal of the type that fits best is the one worth showing.
    AppendColumnAs(column, candidates.front(), item);
}

void CAdoxTable::DefineColumn(const Ref<adox::Column>& column, const IItemDescription& item) {
    const TextView name = item.pszGetName();
    const auto set = [&](uint32_t site, auto property, auto value) {
        Guard(
            Where(site, name), [&] { Call(column, property, value); }, kDefinitionFailed, pszGetName());
    };

    set(11, &adox::Column::put_Name, com::Bstr(name).Get());
    // An item made of two or more parts has no single column to go into; one with a single part or
    // none passes.
    if (item.nGetSubItemCount() > 1)
        ThrowError(ErrorId::CompositeColumn, Site{12}, pszGetName(), name);
    const int32_t size = item.nGetCapacity(0);
    WithDetail([&] { set(13, &adox::Column::put_DefinedSize, size); }, MessageId::ColumnSizeDetail, name,
               size);
    if (bIsAutoIdItemType(item.nGetType()))
        SetAutoIncrement(column, item);
    set(15, &adox::Column::put_Attributes, static_cast<int32_t>(adox::ColumnAttribute::Nullable));
}

// Must follow the setting of the parent catalog in AddColumn, since the property is the
// provider's. A provider without it answers ItemNotFound, which is let pass, and the column is
// then made without automatic numbering. Any other failure stops the definition.
void CAdoxTable::SetAutoIncrement(const Ref<adox::Column>& column, const IItemDescription& item) {
    const AdoSite where = Where(14, item.pszGetName());
    const auto switchOn = [&] {
        if (const Ref<ado::Property> property = pGetAutoIncrementProperty(column))
            Call(property, &ado::Property::put_Value, com::Variant::FromInt16(com::kVariantTrue));
    };
    GuardOr(where, switchOn, [&](const ComError& failure) {
        if (!ado::bIsError(failure.code, ado::ErrorNumber::ItemNotFound))
            throw MakeAdoError(where, failure, kDefinitionFailed, pszGetName());
    });
}

// Sets the type, completes it for a decimal type, and adds the column to the table's collection.
// Until the table is in the catalog that changes only the object in memory, so the first column to
// get this far also takes the table to the database.
void CAdoxTable::AppendColumnAs(const Ref<adox::Column>& column, ado::DataType type,
                                const IItemDescription& item) {
    const TextView name = item.pszGetName();
    const auto set = [&](uint32_t site, ErrorId failure, auto property, auto value) {
        const auto call = [&] { Call(column, property, value); };
        WithDetail([&] { Guard(Where(site, name), call, failure, pszGetName(), name); },
                   MessageId::ColumnTypeDetail, name, type);
    };

    set(16, ErrorId::ColumnTypeRefused, &adox::Column::put_Type, type);
    // VarNumeric is appended without a precision. An Int32 item tried as Decimal gets precision 10
    // and no scale, a Currency item precision 24 and scale 6.
    if (type == ado::DataType::Numeric || type == ado::DataType::Decimal) {
        const DecimalShape shape = GetDecimalShape(item);
        set(17, ErrorId::AppendColumnFailed, &adox::Column::put_Precision, shape.precision);
        if (shape.scale)
            set(18, ErrorId::AppendColumnFailed, &adox::Column::put_NumericScale, *shape.scale);
    }

    const auto append = [&] {
        Call(Get(m_table, &adox::Table::get_Columns), &adox::Columns::Append,
             com::Variant::FromObject(column.Get()), type, 0);
    };
    WithDetail([&] { Guard(Where(19, name), append, ErrorId::AppendColumnFailed, pszGetName(), name); },
               MessageId::ColumnDefinition, pszGetName(), name, item.nGetType(), type);
    if (!m_appended)
        AppendToCatalog(item);
}

void CAdoxTable::AppendToCatalog(const IItemDescription& item) {
    try {
        Catalog().AppendTable(*this, item.pszGetName(), item.nGetType());
        // Set only once the catalog has taken the table: later columns then skip this method, and
        // CAdoxCatalogEx::bCreateTable may drop the table when a later step fails.
        m_appended = true;
    } catch (...) {
        // The column is taken out again, so that it can come back with another type.
        const auto remove = [&] {
            // Position 0 is the column just added, because no second one comes in before the table
            // has been appended.
            Call(Get(m_table, &adox::Table::get_Columns), &adox::Columns::Delete, com::Variant::FromInt32(0));
        };
        // Should the removal fail, its own error leaves here in place of the first one, and being
        // a definition failure it ends the attempts in AddColumn.
        Guard(Where(20), remove, kDefinitionFailed, pszGetName());
        throw;
    }
}

// The index is put together as a free object and reaches the table only with the append at the
// end, so a failure on the way leaves the table without it.
void CAdoxTable::CreateIndex(const IItemDescription& key) {
    const TextView name = key.pszGetName();
    const auto index =
        pCreateObject<adox::Index>(Where(21, name), adox::kIndexClass, kDefinitionFailed, pszGetName());
    const auto setName = [&] { Call(index, &adox::Index::put_Name, com::Bstr(name).Get()); };
    WithDetail([&] { Guard(Where(22, name), setName, kDefinitionFailed, pszGetName()); },
               MessageId::IndexNameDetail, name);

    // A key without parts is an item that is its own key, so one name serves for both the index
    // and the column.
    if (key.nGetSubItemCount() == 0)
        AddIndexColumn(index, name, name);
    for (int32_t number = 1; number <= key.nGetSubItemCount(); ++number) {
        const auto component = Ref<IItemDescription>::Adopt(key.pGetSubItem(number));
        AddIndexColumn(index, name, component ? component->pszGetName() : nullptr);
    }
    // ADOX lets Unique be changed only until the index is appended, so this has to come first.
    if (key.bIsUniqueKey()) {
        const auto makeUnique = [&] { Call(index, &adox::Index::put_Unique, com::kVariantTrue); };
        Guard(Where(25, name), makeUnique, ErrorId::AppendIndexFailed, pszGetName(), name);
    }

    const auto append = [&] {
        Call(Get(m_table, &adox::Table::get_Indexes), &adox::Indexes::Append,
             com::Variant::FromObject(index.Get()), com::Variant::Missing());
    };
    Guard(Where(26, name), append, ErrorId::AppendIndexFailed, pszGetName(), name);
}

void CAdoxTable::AddIndexColumn(const Ref<adox::Index>& index, TextView indexName, TextView columnName) {
    const auto read = [&](auto property) {
        const auto call = [&] {
            return Get(GetItem(Get(m_table, &adox::Table::get_Columns), columnName), property);
        };
        return Guard(Where(23, indexName), call, kDefinitionFailed, pszGetName());
    };
    // Type and size come from the table's column and not from the item, because the provider may
    // have refused the best type: an Int64 item that ended as Decimal is indexed as Decimal. The
    // column must therefore be in the table already.
    const ado::DataType type = read(&adox::Column::get_Type);
    const int32_t size = read(&adox::Column::get_DefinedSize);
    const auto append = [&] {
        Call(Get(index, &adox::Index::get_Columns), &adox::Columns::Append,
             com::Variant::FromText(columnName), type, size);
    };
    Guard(Where(24, indexName), append, ErrorId::AppendIndexColumnFailed, indexName, columnName);
}

}  // namespace ov
