#pragma once

#include <span>
#include <vector>

#include "foundation/ref_object.h"
#include "framework/ports/filtered_items.h"
#include "framework/record/data_item.h"
#include "framework/record/record.h"
#include "framework/services/connection_lease.h"
#include "ov/ref.h"

namespace ov {

class CItemFlagSet;
class ILayoutOwner;

using DataItems = std::vector<Ref<CDataItem>>;

// The rows of one open record source: its items, those of them that identify a row, the current
// record that the items read and write, and the saved record against which changes are told.
// Items and records are lent: they live as long as the layout, the records until it remakes them.
class CRecordLayout final : public IFilteredItems {
public:
    // The current record with the state of its memos, kept aside while the row is read again.
    struct Edits {
        Ref<CRecord> record;
        std::vector<CDataItem::MemoEdit> memos;
    };

    // Without an owner the layout is that of a plain table.
    explicit CRecordLayout(ILayoutOwner* owner);
    ~CRecordLayout() override;

    // `columns` is the table as the database describes it, when known.
    bool bBuild(const ITableDescription& table, const CTableDescription* columns, IConnection& connection,
                CErrorContext* errors);
    // For a description whose items changed type or size. Every value goes back to its default.
    bool bRebuildRecords(const ITableDescription& table, CErrorContext* errors);

    ILayoutOwner* pGetOwner() const { return m_owner; }
    void ForgetOwner() { m_owner = nullptr; }
    IConnection* pGetConnection() const { return m_connection.Get(); }
    CQueryDescription* pGetQueryDescription() const;
    bool bIsQuerySource() const;

    // Every item in the order of the description, which puts composite keys last.
    const DataItems& GetItems() const { return m_items; }
    int nGetItemCount() const { return static_cast<int>(m_items.size()); }
    CDataItem* pGetItem(int index) const;  // null out of range
    CDataItem* pFindItem(const IItemDescription& description) const;
    CDataItem* pFindItemByName(TextView name) const override;
    CDataItem* pFindAutoIdItem() const { return m_autoIdItem; }
    CDataItem* pFindUniqueItemWithValue(CErrorContext* errors) const;
    const DataItems& GetMemoItems() const { return m_memoItems; }

    // The items, none of them composite, whose values tell rows apart as well as the table allows.
    const DataItems& GetKeys() const { return m_keys; }
    int nGetKeyCount() const { return static_cast<int>(m_keys.size()); }
    CDataItem* pGetKey(int index) const;  // null out of range
    // Whether these components, thanks to the last of them, cover a unique composite key that cannot
    // be NULL: by `mayBeNull` when it is given, else by the current values.
    bool bKeyPrefixCovered(std::span<CDataItem* const> components, const CItemFlagSet* mayBeNull,
                           CErrorContext* errors) const;

    // Null until the layout is built.
    CRecord* pGetCurrentRecord() const { return m_current.Get(); }
    CRecord* pGetSavedRecord() const { return m_saved.Get(); }
    CRecordImage* pGetCurrentImage() const { return m_current ? m_current->pGetImage() : nullptr; }
    const CRecordImage* pGetTemplateImage() const { return m_template.Get(); }

    // `image` may be the current image itself.
    bool bLoadCurrentImage(const CRecordImage& image, CErrorContext* errors);
    bool bCopyIntoCurrent(const CRecord& record, CErrorContext* errors);
    bool bSaveCurrentRecord(CErrorContext* errors);
    bool bRestoreCurrentRecord(CErrorContext* errors) { return bCopyIntoCurrent(*m_saved, errors); }
    bool bHasSavedRecord() const { return m_hasSavedRecord; }
    bool bCurrentRecordEquals(const CRecord& record) const { return m_current->bEquals(record, false); }
    void MarkCurrentDeleted() { m_current->SetStatus(RowStatus::Deleted); }
    // For whoever puts another row into the current record directly: a file given to a memo must not follow.
    void DropMemoEdits();
    bool bKeepEdits(Edits& edits, CErrorContext* errors) const;
    bool bRestoreEdits(const Edits& edits, CErrorContext* errors);
    CWideString DumpCurrentRecord(CErrorContext* errors) const;

    // How many rows equal to the current one came just before it; the cursor sets it after a move.
    int nGetRepeatCount() const { return m_repeatCount; }
    void SetRepeatCount(int count) { m_repeatCount = count; }

    // Makes a memo item's own buffer that memo's value in the current record.
    void BindMemoValue(const CDataItem& item, CItemValueBuffer& buffer);

private:
    bool bCreateRecords(const ITableDescription& table, CErrorContext* errors);
    void AddItem(CDataItem& item, CItemDescription* column, CErrorContext* errors);
    void LinkAllComponents();
    void ChooseIdentifyingKeys();
    void AddSortKeys();
    CDataItem* pAddNullableUniqueKeys(bool composite);
    void AddIdentifyingKey(CDataItem& item);

    ILayoutOwner* m_owner;
    ConnectionLease m_connection;
    Ref<CRecordImage> m_template;
    Ref<CRecord> m_saved;
    Ref<CRecord> m_current;
    bool m_hasSavedRecord = false;
    int m_repeatCount = 0;

    DataItems m_items;
    DataItems m_keys;
    DataItems m_memoItems;
    DataItems m_uniqueCompositeKeys;
    CDataItem* m_autoIdItem = nullptr;
    CDataItem* m_firstUniqueItem = nullptr;
};

}  // namespace ov
