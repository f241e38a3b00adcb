/*
 * Turns a table description into items that share one current record, and moves rows between that
 * record, the saved one and copies set aside. bBuild makes the records first, then an item for
 * each entry of the description, and links composite keys to their components once all items
 * exist. Copying, saving and dumping work on the records that bBuild makes, so it has to succeed
 * before them. Rows are copied into the current record in place, because the items' buffers point
 * into its block; when the records themselves are remade, the items must be bound again.
 */
#include "framework/record/record_layout.h"

#include <algorithm>

#include "foundation/host/host_services.h"
#include "foundation/text/wide_string_builder.h"
#include "framework/description/table_description.h"
#include "framework/ports/connection.h"
#include "framework/ports/layout_owner.h"
#include "framework/record/item_value_buffer.h"
#include "framework/services/error_context.h"

namespace ov {
namespace {

using LayoutSite = SiteIn<SourceFile::RecordLayout>;

CDataItem* pItemAt(const DataItems& items, int index) {
    return index >= 0 && static_cast<size_t>(index) < items.size() ? items[static_cast<size_t>(index)].Get()
                                                                   : nullptr;
}

// Both names are needed: an item with a base column but no base table counts as having no origin,
// and pFindItem then goes by its name alone.
bool bHasOrigin(const IItemDescription& item) {
    return !TextView(item.pszGetBaseTable()).empty() && !TextView(item.pszGetBaseColumn()).empty();
}

bool bSameOrigin(const IItemDescription& a, const IItemDescription& b) {
    return bEqualNoCase(a.pszGetBaseColumn(), b.pszGetBaseColumn()) &&
           bEqualNoCase(a.pszGetBaseTable(), b.pszGetBaseTable());
}

}  // namespace

CRecordLayout::CRecordLayout(ILayoutOwner* owner) : m_owner(owner) {}

// Conditions and statements may keep an item for a while longer.
CRecordLayout::~CRecordLayout() {
    for (const Ref<CDataItem>& item : m_items)
        item->DetachFromLayout();
}

// Items are appended to lists that are not emptied here, so this is for a layout that has none
// yet. After a failure partway, the records and the items added so far stay.
bool CRecordLayout::bBuild(const ITableDescription& table, const CTableDescription* columns,
                           IConnection& connection, CErrorContext* errors) {
    m_connection = ConnectionLease(connection);
    if (table.nGetItemCount() <= 0)
        return bReport(errors, ErrorId::NoItems, LayoutSite{2}, OnItem{table.pszGetFileName()});
    if (!bCreateRecords(table, errors))
        return false;
    for (int32_t i = 0; i < table.nGetItemCount(); ++i) {
        const Ref<IItemDescription> description = ItemAt(table, i);
        const Ref<CDataItem> item = description ? connection.pNewDataItem(*description) : nullptr;
        if (!item) {
            const TextView name = description ? description->pszGetName() : nullptr;
            return bReport({errors, nullptr, ErrorKind::NotSupported}, ErrorId::NotSupported, LayoutSite{1},
                           OnItem{table.pszGetFileName(), name}, name);
        }
        // Stays null for a composite key, when the database's description is not given, and when
        // it has no column of that name.
        CItemDescription* column = nullptr;
        if (columns && !item->bIsComposite())
            column = columns->pFindItemByNameMode(item->pszGetName(), NameMatch::IgnoreTrailingBlanks);
        AddItem(*item, column, errors);
    }
    // This waits for the end of the loop, since a component is looked up among all the items, by
    // its position or its name.
    LinkAllComponents();
    ChooseIdentifyingKeys();
    return true;
}

// The old records stay when the new ones cannot be made, for the items' buffers point into them.
bool CRecordLayout::bCreateRecords(const ITableDescription& table, CErrorContext* errors) {
    const auto defaults = MakeRef<CRecordImage>(table);
    const auto saved = MakeRef<CRecord>(Ref<CRecordImage>(defaults->pClone()));
    if (saved->pGetImage() && m_owner)
        saved->SetId(m_owner->pCreateRecordId(*saved));
    else if (saved->pGetImage())
        saved->SetId(MakeRef<CRecordIdBytes>(*saved));
    // Without an image no ID was set above, so this one test covers a failed clone of the image as
    // well as a failed ID.
    if (!saved->pGetId())
        return bReportOutOfMemory(errors);
    const Ref<CRecord> current = saved->pClone(kWholeRecord, errors);
    if (!current)
        return false;
    m_template = defaults;
    m_saved = saved;
    m_current = current;
    return true;
}

// The items stay the same objects and are only bound again, to the block of the new current
// record. If the records cannot be made, the old ones and their bindings remain in use.
bool CRecordLayout::bRebuildRecords(const ITableDescription& table, CErrorContext* errors) {
    if (!bCreateRecords(table, errors))
        return false;
    for (const Ref<CDataItem>& item : m_items)
        item->BindValueBuffer();
    return true;
}

// The first unique item and the first auto ID item win, and later ones do not replace them. The
// first unique item may be a composite key. Memos are listed in the order of adding, which
// bKeepEdits and bRestoreEdits rely on to pair their states.
void CRecordLayout::AddItem(CDataItem& item, CItemDescription* column, CErrorContext* errors) {
    const bool unique = item.GetDescription().bIsUniqueKey();
    m_items.emplace_back(&item);
    if (item.bIsMemo())
        m_memoItems.emplace_back(&item);
    if (unique && item.bIsComposite())
        m_uniqueCompositeKeys.emplace_back(&item);
    if (unique && !m_firstUniqueItem)
        m_firstUniqueItem = &item;
    if (item.bIsAutoId() && !m_autoIdItem)
        m_autoIdItem = &item;
    item.AttachToLayout(*this, column, errors);
}

void CRecordLayout::LinkAllComponents() {
    for (const Ref<CDataItem>& item : m_items) {
        for (int32_t i = 0; item->bIsComposite() && i < item->GetDescription().nGetSubItemCount(); ++i) {
            const Ref<IItemDescription> description = ComponentAt(item->GetDescription(), i);
            CDataItem* component = description ? pFindItem(*description) : nullptr;
            // A component that is not found, or is itself composite, is left out, so a key may end
            // up with fewer components than its description has sub-items.
            if (component && !component->bIsComposite())
                item->AddComponent(*component);
        }
    }
}

void CRecordLayout::BindMemoValue(const CDataItem& item, CItemValueBuffer& buffer) {
    // A negative index means that the item has no place among the record's large values, and
    // nothing is bound.
    if (const int index = item.nGetMemoIndex(); index >= 0)
        m_current->GetLargeValues().PutAt(static_cast<size_t>(index), Ref<CItemValueBuffer>(&buffer));
}

CQueryDescription* CRecordLayout::pGetQueryDescription() const {
    return m_owner ? m_owner->pGetQueryDescription() : nullptr;
}

bool CRecordLayout::bIsQuerySource() const {
    return m_owner && m_owner->bIsQuerySource();
}

CDataItem* CRecordLayout::pGetItem(int index) const {
    return pItemAt(m_items, index);
}

CDataItem* CRecordLayout::pGetKey(int index) const {
    return pItemAt(m_keys, index);
}

CDataItem* CRecordLayout::pFindItemByName(TextView name) const {
    const auto found = std::ranges::find_if(
        m_items, [&](const auto& item) { return bEqualNoCase(item->pszGetName(), name); });
    return found == m_items.end() ? nullptr : found->Get();
}

// The columns of a query may share a name, and then differ in where they come from.
CDataItem* CRecordLayout::pFindItem(const IItemDescription& description) const {
    // In a plain table the column index is the position in the list, and the name is not compared,
    // so the description must belong to this same table.
    if (!bIsQuerySource())
        return pGetItem(description.nGetColumnIndex());
    CDataItem* sameOrigin = nullptr;
    for (const Ref<CDataItem>& item : m_items) {
        // Origins are compared only when both sides have one; otherwise the name decides. If
        // ORDERS.ID and CUSTOMERS.ID are both named ID, a search for the second skips the first by
        // its origin. If only the name differs, the item is remembered as a fallback while the
        // search goes on for a full match.
        if (bHasOrigin(description) && bHasOrigin(item->GetDescription())) {
            if (!bSameOrigin(description, item->GetDescription()))
                continue;
            sameOrigin = item.Get();
        }
        if (bEqualNoCase(item->pszGetName(), description.pszGetName()))
            return item.Get();
    }
    return sameOrigin;
}

bool CRecordLayout::bLoadCurrentImage(const CRecordImage& image, CErrorContext* errors) {
    pGetCurrentImage()->CopyFrom(image);
    // The copy replaced the bytes and present bits beneath the buffers, so each item must bring
    // its buffer's null state in line with them.
    for (const Ref<CDataItem>& item : m_items)
        item->SyncValueBufferNull(errors);
    return true;
}

bool CRecordLayout::bCopyIntoCurrent(const CRecord& record, CErrorContext* errors) {
    // Memo files belong to the row being replaced, and they are dropped even if the copy then
    // fails. Copying the current record onto itself keeps them.
    if (&record != m_current.Get())
        DropMemoEdits();
    return m_current->bCopyFrom(record, kWholeRecord, errors);
}

void CRecordLayout::DropMemoEdits() {
    for (const Ref<CDataItem>& memo : m_memoItems)
        memo->DropMemoFile();
}

bool CRecordLayout::bSaveCurrentRecord(CErrorContext* errors) {
    m_hasSavedRecord = true;
    return m_saved->bCopyFrom(*m_current, kWholeRecord, errors);
}

bool CRecordLayout::bKeepEdits(Edits& edits, CErrorContext* errors) const {
    // Whatever edits held before is replaced. The memo states are gathered even when the clone
    // fails, and the answer then is false.
    edits = {m_current->pClone(kWholeRecord, errors), {}};
    for (const Ref<CDataItem>& memo : m_memoItems)
        edits.memos.push_back(memo->GetMemoEdit());
    return static_cast<bool>(edits.record);
}

bool CRecordLayout::bRestoreEdits(const Edits& edits, CErrorContext* errors) {
    if (!edits.record || !bCopyIntoCurrent(*edits.record, errors))
        return false;
    // The memos must follow the copy, because bCopyIntoCurrent drops memo edits and would discard
    // the ones just given back. They are paired by position, as far as both lists reach.
    for (size_t i = 0; i < std::min(m_memoItems.size(), edits.memos.size()); ++i)
        m_memoItems[i]->SetMemoEdit(edits.memos[i]);
    // Loading the image onto itself is done for the second half of that method, which brings the
    // null state of the buffers up to date.
    return bLoadCurrentImage(*pGetCurrentImage(), errors);
}

CWideString CRecordLayout::DumpCurrentRecord(CErrorContext* errors) const {
    const CRecordId* id = m_current->pGetId();
    CWideStringBuilder text;
    text << u"<Record ID> : " << (id ? id->Describe({}, false) : CWideString(u"NULL"));
    text << u"\n<NullValuesFlags (0=NULL)> :";
    // Each byte covers eight items from its highest bit down: column index 10 is in the second
    // byte under mask 0x20, which is 0x80 shifted right by 2.
    for (const char byte : pGetCurrentImage()->Bitmap())
        (text << u' ').AppendBits8(static_cast<uint8_t>(byte));

    CWideStringBuilder line;
    for (const Ref<CDataItem>& item : m_items) {
        // Composite keys come last and have no storage of their own, so the first one ends the
        // list of values.
        if (item->bIsComposite())
            break;
        item->bDump(line, true, errors);
        text << u'\n' << line.View();
    }
    return text.View();
}

}  // namespace ov
