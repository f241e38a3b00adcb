// Turning a table's indexes into keys.
#include "oledb/description/oledb_table_description.h"

#include "foundation/text/wide_string_builder.h"
#include "framework/record/data_item.h"
#include "framework/services/error_context.h"
#include "framework/source/internal_query.h"
#include "oledb/adox/adox_index.h"
#include "oledb/connection/oledb_connection.h"

namespace ov {
namespace {

KeyFlags nKeyFlags(bool unique) {
    return {unique ? KeyFlag::Unique : KeyFlag::Duplicates, KeyFlag::Ascending};
}

// The dictionary holds names in capitals.
CWideString DictionaryLiteral(CWideString name) {
    // Works on its own copy of the name. Quotes are doubled before the outer ones are added, so
    // o'neil becomes 'O''NEIL' and the literal does not end early.
    name.MakeUpper();
    CWideStringBuilder text;
    text << name;
    text.ReplaceAll(u"'", u"''");
    return Concat(u'\'', text, u'\'');
}

CWideString BuildOracleIndexQuery(const CWideString& table, TextView user) {
    // The last dot parts owner from table: HR.JOBS asks for JOBS of the owner HR, while plain JOBS
    // belongs to the connection's user. A dot in first place marks no owner.
    const size_t dot = table.nFindLastDot();
    const bool hasOwner = dot != kNotFound && dot > 0;
    // The walk over the rows relies on the sort order: it keeps the rows of one index together and
    // its columns in key order.
    return Concat(
        u"SELECT ALL_IND_COLUMNS.INDEX_NAME, ALL_IND_COLUMNS.COLUMN_NAME, ALL_IND_COLUMNS.COLUMN_POSITION, "
        u"ALL_INDEXES.UNIQUENESS FROM  SYS.ALL_IND_COLUMNS, SYS.ALL_INDEXES "
        u"WHERE ALL_IND_COLUMNS.INDEX_NAME=ALL_INDEXES.INDEX_NAME "
        u"AND ALL_IND_COLUMNS.INDEX_OWNER=ALL_INDEXES.OWNER AND ALL_IND_COLUMNS.TABLE_OWNER=",
        DictionaryLiteral(hasOwner ? table.Left(dot) : user), u" AND ALL_IND_COLUMNS.TABLE_NAME=",
        DictionaryLiteral(table.Mid(hasOwner ? dot + 1 : 0)), u" ORDER BY INDEX_NAME, COLUMN_POSITION");
}

}  // namespace

// The catalog's table is looked up when the caller has not done so.
bool COleDbTableDescription::bReadKeys(CAdoxTable* table, CErrorContext* errors) {
    // Here the indexes come from a query, and the table handed in is not used.
    if (OleDbConnection().GetQuirks().readsKeysFromIndexViews)
        return bReadOracleIndexes(errors);
    return bCatchErrors({errors, &Connection()}, [&] {
        const Ref<CAdoxTable> opened = table ? Ref(table) : pOpenCatalogTable();
        // Many providers know nothing of indexes or of automatic columns: what was read until then stays.
        bCatchErrors(nullptr, [&] { ReadIndexes(*opened); });
        // This has a guard of its own, so it still runs over the keys that were read before
        // ReadIndexes() threw.
        bTryQuietly([&] { MarkAutoIdentifiers(*opened); });
    });
}

void COleDbTableDescription::ReadIndexes(CAdoxTable& table) {
    const int32_t count = table.nGetIndexCount();
    for (int32_t position = 0; position < count; ++position) {
        const Ref<CAdoxIndex> index = table.pGetIndex(position);
        // An index that shows no key column matches neither branch and is skipped.
        const int32_t columnCount = index->nGetKeyColumnCount();
        if (columnCount == 1) {
            AddSingleColumnKey(*index, position);
        } else if (columnCount > 1) {
            CWideStringArray columns;
            for (int32_t column = 0; column < columnCount; ++column)
                columns.AddText(index->pGetKeyColumn(column)->pszGetName());
            AddCompositeKey(index->pszGetName(), index->bIsUnique(), columns, position, Site{6});
        }
    }
}

// Never returns without an item: an unknown column throws, which ends the work on the index. The
// site tells which caller asked.
CItemDescription& COleDbTableDescription::IndexedItem(TextView column, int32_t position, Site site) const {
    CItemDescription* item = pFindItemByNameMode(column);
    if (!item)
        ThrowError(ErrorId::IndexColumnUnknown, site, OnItem{pszGetTableName()}, position, pszGetTableName(),
                   column);
    return *item;
}

void COleDbTableDescription::AddSingleColumnKey(CAdoxIndex& index, int32_t position) {
    CItemDescription& item = IndexedItem(index.pGetKeyColumn(0)->pszGetName(), position, Site{1});
    // The first index on a column wins. A later one on the same column changes neither its flags
    // nor its key number.
    if (item.bIsKey())
        return;
    const bool unique = index.bIsUnique();
    // The provider is asked about a primary key only for a unique index.
    const bool primary = unique && index.bIsPrimaryKey();
    // The key number is the count before the key joins the list, so this must come before
    // AppendKey(): with two keys there, the new one gets 2.
    item.SetKeyInfo(nGetKeyCount(),
                    primary ? KeyFlags{KeyFlag::Primary, KeyFlag::Ascending} : nKeyFlags(unique));
    AppendKey(item);
}

void COleDbTableDescription::AddCompositeKey(TextView name, bool unique, const CWideStringArray& columns,
                                             int32_t position, Site site) {
    // The key becomes an item of its own, named after the index, with the columns as its
    // sub-items. Its column index follows those of the items already added.
    const auto key = MakeRef<CItemDescription>();
    key->Fill({.name = name,
               .baseTable = pszGetFileName(),
               .baseColumn = name,
               .type = ItemType::VarBinary,
               .columnIndex = nGetItemCount(),
               .keyNumber = nGetKeyCount(),
               .keyFlags = nKeyFlags(unique) | KeyFlag::Composite});
    // An unknown column throws here, before AddItem(), so a key with only some of its columns does
    // not reach the table.
    for (const CWideString& column : columns)
        key->AddSubItem(IndexedItem(column, position, site));
    AddItem(*key);
}

void COleDbTableDescription::MarkAutoIdentifiers(CAdoxTable& table) {
    // Needs the list of keys, so it runs after the indexes are read. Composite keys are ruled out
    // first, because their name is that of an index and could not be looked up as a column.
    for (const Ref<CItemDescription>& key : Keys()) {
        if (key->bIsCompositeKey() || !key->bIsUniqueKey() ||
            !table.pGetColumnByName(key->pszGetName())->bIsAutoIncrementCached())
            continue;
        // The size picks the type: 4 bytes give AutoId32, 8 bytes AutoId64. A key of another size
        // keeps its type.
        if (key->nGetSize() == sizeof(int32_t))
            key->SetType(ItemType::AutoId32);
        else if (key->nGetSize() == sizeof(int64_t))
            key->SetType(ItemType::AutoId64);
    }
}

bool COleDbTableDescription::bReadOracleIndexes(CErrorContext* errors) {
    const CWideString sql = BuildOracleIndexQuery(pszGetTableName(), OleDbConnection().pszGetUserName());
    if (bWalkOracleIndexes(sql, errors))
        return true;
    // The context may be null. The message adds the table and the query to what the walk recorded.
    if (errors)
        errors->InsertMessage(MessageId::ReadOracleIndexesFailed, pszGetTableName(), sql);
    return false;
}

// An index whose rows could not all be read is left out: part of a unique key is not unique.
bool COleDbTableDescription::bWalkOracleIndexes(TextView sql, CErrorContext* errors) {
    // Positions in the query's select list. Number 2, the column's position, serves only for
    // sorting and is not read.
    constexpr int32_t kIndexName = 0, kColumnName = 1, kUniqueness = 3;
    const auto query = CInternalQuery::pCreate(sql, Connection(), errors);
    if (!query)
        return false;
    const auto read = [&](int32_t column, CWideStringBuilder& text) {
        return query->pGetColumn(column)->bDump(text, false, errors);
    };

    OracleIndex index;
    CWideStringBuilder indexName, columnName, uniqueness;
    for (ReadMode mode = ReadMode::First;; mode = ReadMode::Next) {
        bool atEnd = false;
        if (!query->bFetch(mode, atEnd, errors))
            return false;
        if (atEnd)
            break;
        if (!read(kIndexName, indexName) || !read(kColumnName, columnName) || !read(kUniqueness, uniqueness))
            return false;
        // A new name closes the index collected so far. For the rows A/X, A/Y, B/Z, key A with X
        // and Y is added when B/Z arrives. On the first row nothing is collected yet, and
        // AddOracleKey() does nothing with an empty index.
        if (index.columns.bIsEmpty() || !index.name.bEquals(indexName)) {
            AddOracleKey(index, errors);
            // The columns are left out of the list, so the new index starts with none. Ordinals
            // count from 1.
            index = {index.ordinal + 1, indexName.View(), uniqueness.View() == u"UNIQUE"};
        }
        index.columns.AddText(columnName);
    }
    // No further row closes the last index, so it is added here. Without any rows this adds
    // nothing.
    AddOracleKey(index, errors);
    return true;
}

// A single column only gets its key flags: it does not join the list of keys.
void COleDbTableDescription::AddOracleKey(const OracleIndex& index, CErrorContext* errors) {
    // Each index has its own guard: one that names an unknown column leaves its error in the
    // context, and the walk goes on to the next.
    bCatchErrors({errors, &Connection()}, [&] {
        if (index.columns.nGetCount() == 1)
            IndexedItem(index.columns[0], index.ordinal, Site{4})
                .SetKeyInfo(nGetKeyCount(), nKeyFlags(index.unique));
        else if (index.columns.nGetCount() > 1)
            AddCompositeKey(index.name, index.unique, index.columns, index.ordinal, Site{5});
    });
}

}  // namespace ov
