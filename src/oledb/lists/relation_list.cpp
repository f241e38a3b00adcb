/*
 * Writes the foreign keys that touch a table as lines of text. A key is kept with the table that
 * holds it, so ListRelations has to visit every table of the catalogue to find those that reach
 * the wanted one. For each table, ListTableRelations picks the keys and AppendRelation adds their
 * lines to one shared builder.
 */
#include "oledb/lists/relation_list.h"

#include "foundation/host/host_services.h"
#include "foundation/text/text_helpers.h"
#include "framework/driver/relation_line.h"
#include "oledb/adox/adox_table.h"

namespace ov {
namespace {

// SetDefault and SetNull cannot be told apart in the list, and any rule without a case of its own
// is shown as Restrict.
RelationRule eRuleOf(adox::Rule rule) {
    switch (rule) {
        case adox::Rule::Cascade: return RelationRule::Cascade;
        case adox::Rule::SetNull:
        case adox::Rule::SetDefault: return RelationRule::SetNull;
        default: return RelationRule::Restrict;
    }
}

void AppendRelation(CWideStringBuilder& lines, const Ref<adox::Key>& key, TextView holder, TextView related,
                    bool withRules) {
    // Both lists are filled in the same pass, so that columns at the same place belong together: a
    // key on A and B that refers to X and Y gives A, B on one side and X, Y on the other.
    CWideStringBuilder ownColumns, relatedColumns;
    const Ref<adox::Columns> columns = Get(key, &adox::Key::get_Columns);
    const int32_t count = nGetCount(columns);
    for (int32_t position = 0; position < count; ++position) {
        const Ref<adox::Column> column = GetItem(columns, position);
        ownColumns.AppendListItem(Get(column, &adox::Column::get_Name));
        relatedColumns.AppendListItem(Get(column, &adox::Column::get_RelatedColumn));
    }

    std::optional<RelationRules> rules;
    if (withRules)
        rules = {eRuleOf(Get(key, &adox::Key::get_UpdateRule)),
                 eRuleOf(Get(key, &adox::Key::get_DeleteRule))};
    // The builder is shared by all tables, so this separates the lines across tables as well as
    // within one, and leaves no line break at either end.
    if (!lines.bIsEmpty())
        lines << kNewLine;
    // The table that is referred to comes first and the holder of the key second, the reverse of
    // this function's parameters.
    lines << RelationLine(Get(key, &adox::Key::get_Name), {related, relatedColumns}, {holder, ownColumns},
                          rules);
}

void ListTableRelations(CWideStringBuilder& lines, const Ref<adox::Table>& table, TextView wanted,
                        bool withRules) {
    const Ref<adox::Keys> keys = Get(table, &adox::Table::get_Keys);
    const int32_t count = nGetCount(keys);
    for (int32_t position = 0; position < count; ++position) {
        const Ref<adox::Key> key = GetItem(keys, position);
        // Primary and unique keys are in the same collection, but refer to no other table.
        if (Get(key, &adox::Key::get_Type) != adox::KeyType::Foreign)
            continue;
        const CWideString holder = Get(table, &adox::Table::get_Name);
        const CWideString related = Get(key, &adox::Key::get_RelatedTable);
        // A table whose key refers to itself matches on both sides and still gets one line, since
        // the tests are joined in one condition.
        if (wanted == u"*" || bEqualNoCase(wanted, related) || bEqualNoCase(wanted, holder))
            AppendRelation(lines, key, holder, related, withRules);
    }
}

}  // namespace

CWideString ListRelations(CAdoConnection& connection, TextView table, TableListOptions options) {
    const auto catalog = MakeRef<CAdoxCatalog>();
    catalog->Open(connection);

    CWideStringBuilder lines;
    const int32_t count = catalog->nGetTableCount();
    for (int32_t position = 0; position < count; ++position) {
        const Ref<CAdoxTable> holder = catalog->pGetTable(position);
        const auto list = [&] {
            ListTableRelations(lines, holder->GetInterface(), table, options.bHas(TableListOption::Extended));
        };
        // A failure on one table ends the whole list: the error leaves this function, and the
        // lines gathered so far go with it.
        Guard({&connection, {SourceFile::RelationList, 1}}, list, ErrorId::ListRelationsFailed);
    }
    return lines.View();
}

}  // namespace ov
