// Bringing the description, the database's columns and the record layout together.
#include "framework/source/source_structure.h"
#include "framework/source/source_query.h"

#include "framework/description/query_description.h"
#include "framework/ports/connection.h"
#include "framework/record/item_value_buffer.h"
#include "framework/record/record_layout.h"

namespace ov {

CSourceStructure::CSourceStructure(CSourceContext& context, ILayoutOwner& owner, CSourceQuery& queries,
                                   IRecordKeepers& keepers)
    : CSourcePart(context), m_owner(owner), m_queries(queries), m_keepers(keepers) {}

CSourceStructure::~CSourceStructure() = default;

void CSourceStructure::ForgetLayout() {
    // The layout is counted by reference and may outlive this release, so it is first made to let
    // go of the owner it was built with.
    if (m_layout)
        m_layout->ForgetOwner();
    m_layout.Reset();
    m_context.ForgetTableDescription();
}

bool CSourceStructure::bCheckDescription() const {
    return m_context.pGetTableDescription() || m_context.bFail(ErrorId::NoItems, Site{30});
}

bool CSourceStructure::bCheckLayout() const {
    return m_layout || m_context.bFail(ErrorId::FileNotOpen, Site{29}, {}, m_context.pszGetFileName());
}

// The caller must have a layout, which bCheckLayout can establish; it is used here without a test.
bool CSourceStructure::bIsCurrentRecordDeleted() const {
    return m_layout->pGetCurrentRecord()->eGetStatus() == RowStatus::Deleted;
}

Ref<CTableDescription> CSourceStructure::pCreateTableDescription() const {
    return m_context.Connection().pNewTableDescription();
}

// The columns of our table as the database has them; null when it has no such table.
Ref<CTableDescription> CSourceStructure::pDescribeTable(CErrorContext* errors) const {
    // Null also stands for a connection that could not be opened, so a caller that must tell the
    // two cases apart has to look at the errors.
    if (!m_context.Connection().bOpen(errors))
        return nullptr;
    Ref<CTableDescription> columns = pCreateTableDescription();
    return columns->bLoadByName(m_context.pszGetTableName(), LoadDepth::ExistenceOnly, errors) ? columns
                                                                                               : nullptr;
}

bool CSourceStructure::bDescribeFromCursor(ICursor& cursor) {
    const Ref<CTableDescription> columns = pCreateTableDescription();
    // A result is described under the file name, which serves as its table name too.
    columns->SetFileName(m_context.pszGetFileName());
    columns->SetTableName(m_context.pszGetFileName());
    if (!cursor.bDescribeResultAndMarkKind(*columns, m_context.pGetErrorContext()))
        return false;
    // The structure keeps a reference of its own to these columns, so they outlive this method.
    TakeDatabaseDescription(*columns, m_context.pGetErrorContext());
    return true;
}

// Built from the same description and columns as the source's own layout, but not stored here: the
// caller owns it. Null when it cannot be built.
Ref<CRecordLayout> CSourceStructure::pCreateScratchLayout(CErrorContext* errors) {
    Ref<CRecordLayout> layout = MakeRef<CRecordLayout>(&m_owner);
    return layout->bBuild(*pTable(), m_columns.Get(), m_context.Connection(), errors) ? layout : nullptr;
}

bool CSourceStructure::bBuildRecordLayout(CErrorContext* errors) {
    if (!bCheckDescription())
        return false;
    // Not earlier: only an open connection knows its quotes.
    m_sqlTableName = m_context.Connection().QuoteIdentifier(m_context.pszGetTableName(), errors);

    // A layout that exists is kept and only bound to the new columns, so whoever holds it or its
    // items goes on with the same objects.
    if (m_layout)
        BindColumns();
    else
        m_layout = pCreateScratchLayout(errors);
    if (!m_layout)
        return false;

    // This is repeated after each build, since the query must know the present layout. An unparsed
    // query is bound too, but its items get no table aliases.
    if (m_queries.pGetDescription()) {
        m_queries.pGetDescription()->BindLayout(m_layout.Get());
        if (!m_queries.bIsUnparsed())
            m_queries.ResolveItemQualifiers(*pTable(), *m_layout, errors);
    }
    return true;
}

void CSourceStructure::BindColumns() {
    // Until the database's columns are known there is nothing to bind, and the items stay as they
    // are.
    if (!m_columns)
        return;
    for (const Ref<CDataItem>& item : m_layout->GetItems()) {
        if (item->bIsComposite())
            continue;
        if (CItemDescription* column =
                m_columns->pFindItemByNameMode(item->pszGetName(), NameMatch::IgnoreTrailingBlanks)) {
            // The item and its value buffer must name the same column, so the two are changed
            // together.
            item->SetColumnDescription(column);
            item->pGetValueBuffer()->SetDescriptions(&item->GetDescription(), column);
        }
    }
}

void CSourceStructure::TakeDatabaseDescription(CTableDescription& columns, CErrorContext* errors) {
    // The columns are stored first because building the layout, at the end, reads them from the
    // member.
    m_columns = Ref<CTableDescription>(&columns);

    bool reshaped = false;
    // When the table's description is the very one passed in, there is nothing to adapt.
    if (pTable() && pTable() != m_columns.Get()) {
        for (size_t index = 0; index < columns.Items().size(); ++index)
            reshaped |= bAdaptItemToColumn(index, *columns.Items()[index], errors);
    }
    // The offsets must fit the new types before the records are rebuilt from this description.
    if (reshaped)
        pTable()->ComputeOffsets();
    // If the shape is unchanged, the layout is only bound again. If it changed, the records are
    // rebuilt first, and when that fails the binding is left out.
    if (m_layout && (!reshaped || bRebuildRecords(errors)))
        bBuildRecordLayout(errors);
}

// Answers whether the item's storage may have changed.
bool CSourceStructure::bAdaptItemToColumn(size_t index, CItemDescription& column, CErrorContext* errors) {
    // The name decides first, and position only for a query: an unknown column at index 2 is
    // matched with the third item, which takes over its name.
    CItemDescription* item = m_context.pFindKey(column.pszGetName());
    if (!item) {
        // The database names a query's computed columns as it likes, but keeps their order.
        if (!m_queries.bIsQuery() || index >= pTable()->Items().size())
            return false;
        item = pTable()->Items()[index].Get();
        item->SetName(column.pszGetName());
        // The layout's item has SQL names made from the old name, so they are built again.
        if (CDataItem* renamed = m_layout ? m_layout->pGetItem(static_cast<int>(index)) : nullptr)
            renamed->BuildSqlNames(errors);
    }
    // This only takes the right to write away; a writable column does not give it back to an item
    // that lacks it.
    if (!column.bIsWritable())
        item->SetWritable(false);

    // The type of a computed column was only a guess.
    if (!m_queries.bIsQuery() || item->nGetQueryColumnKind() == 0 || item->bIsMemo() != column.bIsMemo())
        return false;
    // Only an item that cannot hold the column even with text widths normalised takes over its
    // type.
    if (!item->bCanHold(column, TextWidth::Normalise)) {
        item->TakeColumnType(column);
        return true;
    }
    // Here the item keeps its type, but if it cannot hold the column once text widths are told
    // apart, the answer is still yes, and the records are rebuilt.
    return !item->bCanHold(column, TextWidth::Distinguish);
}

// No record of the old shape may survive, wherever it is kept.
bool CSourceStructure::bRebuildRecords(CErrorContext* errors) {
    // The keepers let go first, while the layout still has its old records.
    m_keepers.ForgetRecordsOfOldShape();
    return m_layout->bRebuildRecords(*pTable(), errors);
}

// A table is answered with its own description. A query gets a clone in which every item is a key,
// made at the first call and kept for the later ones.
CTableDescription* CSourceStructure::pGetHostDescription(CErrorContext* errors) {
    if (!pTable() || !m_queries.bIsQuery())
        return pTable();
    if (!m_hostTable)
        m_hostTable = pTable()->pClone(CloneOption::EveryItemAKey, errors);
    return m_hostTable.Get();
}

}  // namespace ov
