// The ways to fill a table description: from the database, the host's own, a result or a parsed query.
#include <algorithm>

#include "foundation/host/host_services.h"
#include "foundation/text/format.h"
#include "framework/description/item_storage.h"
#include "framework/description/query_description.h"
#include "framework/description/table_description.h"
#include "framework/ports/connection.h"
#include "framework/ports/result.h"
#include "framework/services/error_context.h"

namespace ov {
namespace {

using Here = SiteIn<SourceFile::TableDescription>;

TextView FirstNotEmpty(TextView preferred, TextView fallback) {
    return preferred.empty() ? fallback : preferred;
}

// What qualifies a plain column in SQL text: its alias, or else its table's name in the database.
CWideString SourceTableOf(ISqlColumn& column, const CQueryDescription& query) {
    const TextView qualifier = column.pszGetQualifier();
    if (!bEqualNoCase(column.pszGetTableName(), qualifier))
        return qualifier;
    if (CWideString resolved = query.ResolveName(qualifier); !resolved.bIsEmpty())
        return resolved;
    ITableDescription* table = nullptr;
    query.bIsFileAlias(qualifier, &table);
    return table ? TextView(table->pszGetTableName()) : qualifier;
}

void SetListed(std::vector<Ref<CItemDescription>>& list, CItemDescription& item, bool listed) {
    const auto found = std::find(list.begin(), list.end(), &item);
    if (listed && found == list.end())
        list.emplace_back(&item);
    else if (!listed && found != list.end())
        list.erase(found);
}

}  // namespace

bool CTableDescription::bLoadByName(TextView name, LoadDepth depth, CErrorContext* errors) {
    m_fileName = name;
    m_tableName = m_fileName;
    return bLoadFromDatabase(depth, errors);
}

bool CTableDescription::bCopyHostTable(const ITableDescription& table, CErrorContext* errors) {
    m_fileName = table.pszGetFileName();
    m_tableName = table.pszGetTableName();
    m_recordSize = table.nGetRecordSize();
    std::vector<Ref<IItemDescription>> sources;
    for (int32_t i = 0; i < table.nGetItemCount(); ++i) {
        CItemDescription& item = *m_items.emplace_back(MakeRef<CItemDescription>());
        item.Import(*sources.emplace_back(ItemAt(table, i)), m_valueCount);
        m_valueCount += item.nGetDimension();
        m_fullRecordSize += item.nGetTotalSize();
    }

    bool complete = true;
    const auto pCopyOf = [&](const Ref<IItemDescription>& source) {
        Ref<CItemDescription> copy(pFindItemOrReport(source ? source->pszGetName() : u"", errors));
        complete = complete && copy;
        return copy;
    };
    for (size_t i = 0; i < sources.size(); ++i) {
        for (int32_t index = 0; index < sources[i]->nGetSubItemCount(); ++index) {
            if (const Ref<CItemDescription> component = pCopyOf(ComponentAt(*sources[i], index)))
                m_items[i]->LinkComponent(*component, sources[i]->bIsDescending(index + 1));
        }
    }
    for (int32_t i = 0; i < table.nGetKeyCount(); ++i)
        m_keys.push_back(pCopyOf(KeyAt(table, i)));
    for (int32_t i = 0; i < table.nGetMemoCount(); ++i)
        m_memos.push_back(pCopyOf(MemoAt(table, i)));
    if (const Ref<IItemDescription> key = IdentifyingKeyOf(table))
        m_identifyingKey = pCopyOf(key);
    return complete;
}

bool CTableDescription::bBuildFromColumns(IResult& result, CErrorContext* errors) {
    if (m_fileName.bIsEmpty())
        m_tableName = m_fileName = Format(u"%u", reinterpret_cast<uintptr_t>(&result));

    int32_t keyCount = 0;
    for (int32_t i = 0; i < result.nGetColumnCount(); ++i) {
        const CResultColumn* column = result.pGetColumn(i, errors);
        if (!column)
            return false;
        const auto item = MakeRef<CItemDescription>();
        item->Fill({.name = column->name,
                    .baseTable = FirstNotEmpty(column->baseTable, m_fileName),
                    .baseColumn = FirstNotEmpty(column->baseColumn, column->name),
                    .size = column->size,
                    .type = column->itemType,
                    .columnIndex = i,
                    .keyNumber = column->keyFlags.bIsEmpty() ? -1 : keyCount++,
                    .keyFlags = column->keyFlags,
                    .integerDigits = column->integerDigits,
                    .scale = column->scale});
        item->SetNativeType(column->nativeTypeName, column->nativeType);
        AddItem(*item);
    }
    ComputeOffsets();
    return true;
}

bool CTableDescription::bBuildFromQueryColumns(CQueryDescription& query, CErrorContext* errors) {
    const Uniqueness uniqueness = query.nGetFileCount() <= 1 ? Uniqueness::Keep : Uniqueness::Drop;

    for (const Ref<ISqlColumn>& column : query.Items()) {
        const IItemDescription* source = query.pGetHostItem(*column);
        if (!source && column->nGetColumnKind() == 0) {
            return bReport({errors, m_connection.Get()}, ErrorId::UnknownItem, Here{2},
                           TextView(column->pszGetTableName()), TextView(column->pszGetColumnName()));
        }
        const int32_t index = query.nGetItemIndex(column.Get());
        if (index < 0)
            continue;
        CItemDescription* item = nullptr;
        if (index < nGetItemCount()) {
            item = m_items[static_cast<size_t>(index)].Get();
            UpdateItem(*item, source, *column, uniqueness);
        } else {
            item = source ? &AddItemFromHostItem(*source, *column, uniqueness) : &AddComputedItem(*column);
        }
        if (source)
            item->SetQueryTable(SourceTableOf(*column, query));
    }

    for (const Ref<ISqlSortEntry>& entry : query.SortEntries()) {
        const int32_t index = query.nGetItemIndex(query.pGetItem(entry->nGetColumnIndex()));
        if (index < 0)
            continue;
        CItemDescription& item = *m_items[static_cast<size_t>(index)];
        item.SetDescending(entry->bIsDescending());
        if (entry == query.SortEntries().front())
            SetIdentifyingKey(&item);
    }
    ComputeOffsets();
    return true;
}

CItemDescription& CTableDescription::AddItemFromHostItem(const IItemDescription& source, ISqlColumn& column,
                                                         Uniqueness uniqueness) {
    const auto item = MakeRef<CItemDescription>();
    item->Fill({.name = FirstNotEmpty(column.pszGetName(), source.pszGetName()),
                .baseTable = source.pszGetBaseTable(),
                .baseColumn = source.pszGetBaseColumn(),
                .dimension = source.nGetDimension(),
                .size = source.nGetSize(),
                .type = source.nGetType(),
                .keyFlags = KeyFlagsOf(source, uniqueness),
                .integerDigits = source.nGetIntegerDigits(),
                .scale = source.nGetScale(),
                .link1 = source.pGetLink1(),
                .link2 = source.pGetLink2()});
    item->SetAuxText2(source.pszGetAuxText2());
    AddItem(*item);
    return *m_items.back();
}

CItemDescription& CTableDescription::AddComputedItem(ISqlColumn& column) {
    const auto item = MakeRef<CItemDescription>();
    item->Fill({.name = column.pszGetName(),
                .size = column.nGetSize(),
                .type = nItemTypeFromColumnType(column.nGetColumnType())});
    item->SetQueryColumnKind(column.nGetColumnKind());
    AddItem(*item);
    return *m_items.back();
}

void CTableDescription::UpdateItem(CItemDescription& item, const IItemDescription* source, ISqlColumn& column,
                                   Uniqueness uniqueness) {
    item.SetQueryColumnKind(column.nGetColumnKind());
    if (source)
        item.CopyFromItem(*source, uniqueness, nGetKeyCount());
    else
        item.UpdateFromQueryColumn(column);

    SetListed(m_memos, item, item.bIsMemo());
    SetListed(m_keys, item, item.bIsKey());
    for (size_t i = 0; i < m_keys.size(); ++i)
        m_keys[i]->SetKeyNumber(static_cast<int32_t>(i));
}

}  // namespace ov
