#pragma once

#include <vector>

#include "foundation/ref_object.h"
#include "foundation/text/wide_string.h"
#include "framework/description/item_description.h"
#include "ov/ref.h"

namespace ov {

class CErrorContext;
class CItemValueBuffer;
class CQueryDescription;
class CRecordImage;
class CRecordLayout;
class CTypedValue;
class CWideStringBuilder;
class ICursor;
class IConnection;

enum class Match { Exact, Prefix };
enum class NameForm { Column, Item };

// What in an item's type, and in its column's, lets the database behind it turn a present value into NULL.
// Whether that database keeps empty texts at all is the connection's to say.
class CNullForms {
public:
    CNullForms(ItemType item, ItemType column);

    // No database has an empty date, and some have no empty text or binary value.
    bool bEmptyDateIsNull() const { return m_date; }
    bool bEmptyTextIsNull(bool emptyIsNull) const { return m_date || (emptyIsNull && m_text); }
    bool bNoBytesIsNull(bool emptyIsNull) const { return emptyIsNull && m_bytes; }
    // Whether the database's keeping of empty texts matters here.
    bool bHangsOnEmptyRule() const { return m_text || m_bytes; }
    // Whether a column that refuses NULL can be given an empty value in its place.
    bool bCanHoldEmpty() const { return m_text || m_time; }

private:
    bool m_date;
    bool m_text;
    bool m_bytes;
    bool m_time;
};

// One item of an open record source. Its value lives in the current record of the layout that owns
// it: in the image, to which the item's value buffer is bound, or for a memo in the buffer itself. A
// composite key has no value of its own, only components.
class CDataItem : public CRefObject {
public:
    // What was done to a memo since its row was read, beyond the value itself.
    struct MemoEdit {
        CWideString file;  // to be read when the value is first needed; empty for none
        bool changed = false;
    };

    explicit CDataItem(IItemDescription& description);
    ~CDataItem() override;

    // Wiring, done by the layout. `column` is the item as the database describes it, when known.
    void AttachToLayout(CRecordLayout& layout, CItemDescription* column, CErrorContext* errors);
    void DetachFromLayout();
    void SetColumnDescription(CItemDescription* column);
    void BindValueBuffer();
    void AddComponent(CDataItem& component) { m_components.emplace_back(&component); }
    const std::vector<Ref<CDataItem>>& GetComponents() const { return m_components; }
    bool bHasComponent(const CDataItem& item) const;

    // The owner and what it knows. Once the layout is gone these are null or false, and the item has no
    // values.
    CRecordLayout* pGetLayout() const { return m_owner; }
    IConnection* pGetConnection() const;
    CQueryDescription* pGetQueryDescription() const;
    bool bIsQuerySource() const;
    bool bIsQueryExpression() const;
    int nGetMemoIndex() const;  // -1 for an item that is no memo

    // The item as described.
    IItemDescription& GetDescription() const { return *m_description; }
    CItemDescription* pGetColumnDescription() const { return m_column.Get(); }
    TextView pszGetName() const { return m_description->pszGetName(); }
    TextView pszGetColumnName() const;
    TextView pszGetTableQualifier() const { return m_description->pszGetBaseTable(); }
    int nGetIndex() const { return m_description->nGetColumnIndex(); }
    ItemType nGetType() const { return m_description->nGetType(); }
    ValueType nGetValueType() const { return nValueTypeFromItemType(nGetType()); }
    int nGetSize() const { return m_description->nGetSize(); }
    int nGetCapacity() const { return m_description->nGetCapacity(0); }
    int nGetIntegerDigits() const { return m_description->nGetIntegerDigits(); }
    int nGetScale() const { return m_description->nGetScale(); }
    bool bIsComposite() const { return m_description->bIsCompositeKey(); }
    bool bIsMemo() const { return m_description->bIsMemo(); }
    bool bIsDescending() const { return m_description->bIsDescending(kWholeItem); }
    bool bIsLengthPrefixed() const { return nGetType() == ItemType::VarBinary; }
    bool bIsAutoId() const { return bIsAutoIdItemType(nGetType()); }
    bool bIsSelected(bool withMemos) const { return !bIsComposite() && (withMemos || !bIsMemo()); }
    bool bIsWritable(bool withMemos) const { return !bIsQueryExpression() && bIsSelected(withMemos); }

    // The item as the database knows it.
    bool bIsColumnAutoId() const { return m_column && bIsAutoIdItemType(m_column->nGetType()); }
    bool bIsWritableColumn() const { return !m_column || m_column->bIsWritable(); }
    bool bIsMemoColumn() const { return m_column ? m_column->bIsMemo() != 0 : bIsMemo(); }
    ItemType nGetColumnType() const;
    bool bAcceptsNullValue() const;
    // True when either description says so.
    bool bIdentifiesRecord() const;
    bool bIsUniqueKey() const;

    // Names for SQL text, quoted as the connection quotes.
    void BuildSqlNames(CErrorContext* errors);
    void SetTableAlias(TextView alias, TextView quotedAlias);
    TextView pszGetTableAlias() const { return m_tableAlias; }
    TextView pszGetSqlTableAlias() const { return m_sqlTableAlias; }
    TextView pszGetSqlItemName() const { return m_sqlItemName; }
    TextView pszGetSqlColumnName() const { return m_sqlColumnName; }
    TextView pszGetQualifiedName(NameForm form, CErrorContext* errors);

    // Reading. Reading a memo may load its file, which is why these are not const.
    virtual bool bFetchFromQuery(ICursor& query, CErrorContext* errors) = 0;
    bool bGetValue(CTypedValue& value, int element, CErrorContext* errors);
    bool bGetWholeValue(CTypedValue& value, CErrorContext* errors) { return bGetValue(value, 0, errors); }
    bool bHasValue(CErrorContext* errors);
    bool bIsNullValue(CErrorContext* errors);
    // Whether no other row can have the current value: the item is unique, and no part of it is NULL.
    bool bHasUniqueValue(CErrorContext* errors);
    bool bValueEquals(const CTypedValue& value, Match match, CErrorContext* errors);
    bool bDump(CWideStringBuilder& text, bool withName, CErrorContext* errors);
    void* pGetCurrentData() const;

    // Whether the database behind the item would store this value as NULL.
    bool bValueCountsAsNull(const CTypedValue& value) const;
    bool bBufferCountsAsNull(const CItemValueBuffer& buffer) const;

    // Against the layout's saved record: the row as last read or written.
    void GetOriginalValue(CTypedValue& value, int element) const;
    bool bHasOriginalValue() const;
    bool bIsModified(CErrorContext* errors);

    // Writing. bSetValue stores as the image does, dropping what it cannot convert; bAssignValue
    // converts as the connection does, reports a failure, and notes whether a memo changed.
    bool bSetValue(const CTypedValue& value, int element, CErrorContext* errors);
    bool bAssignValue(const CTypedValue& value, CErrorContext* errors);
    void SetPresent(bool present, int element = 0);
    bool bPrepareWrite(CErrorContext* errors);

    // The value buffer; null for a composite key.
    CItemValueBuffer* pGetValueBuffer() const { return m_buffer.Get(); }
    void SyncValueBufferNull(CErrorContext* errors);
    // A caller that has just found the item with a value says so, and the item is not asked again.
    bool bPrepareBoundValue(CErrorContext* errors, bool knownToHaveValue = false);
    bool bCopyValueBuffer(const CItemValueBuffer* source, CErrorContext* errors);
    // Shapes another buffer like this item, for values of the given type or else of the item's.
    void PrepareValueBuffer(CItemValueBuffer& buffer, ValueType type = {}) const;

    // Memos.
    bool bAssignFromFile(TextView path);
    virtual bool bSaveToFile(TextView path, CErrorContext* errors);
    TextView pszGetMemoFile() const { return m_memo.file; }
    void DropMemoFile();
    const MemoEdit& GetMemoEdit() const { return m_memo; }
    void SetMemoEdit(const MemoEdit& edit) { m_memo = edit; }

private:
    CRecordImage& CurrentImage() const;
    CRecordImage& SavedImage() const;
    bool bIsPresent() const;
    bool bEmptyIsNull() const;
    // For an item whose value is in the image: whether it is absent there, or of a form stored as NULL.
    bool bIsNullInImage() const;
    bool bHasMemoFile() const { return !pszGetMemoFile().empty(); }
    bool bLoadMemoFile(CErrorContext* errors);
    bool bGetCompositeValue(CTypedValue& value, CErrorContext* errors);
    bool bSetMemoValue(const CTypedValue& value, CErrorContext* errors);
    bool bStoreInBuffer(const CTypedValue& value, CErrorContext* errors);
    void SetBufferNull(bool null);

    const Ref<IItemDescription> m_description;
    Ref<CItemDescription> m_column;
    CRecordLayout* m_owner = nullptr;
    // Of the two descriptions, learnt again whenever either changes. The item's own type changes only when
    // the records of a query are reshaped for the columns that the database gives, which binds every item's
    // buffer again.
    CNullForms m_nullForms;
    std::vector<Ref<CDataItem>> m_components;
    Ref<CItemValueBuffer> m_buffer;
    MemoEdit m_memo;

    CWideString m_sqlItemName;
    CWideString m_sqlColumnName;
    CWideString m_tableAlias;
    CWideString m_sqlTableAlias;
    CWideString m_qualifiedName;  // built on first use
};

}  // namespace ov
