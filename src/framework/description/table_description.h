// The structure of one table or query, as the module finds it on a connection.
#pragma once

#include <span>
#include <vector>

#include "foundation/ref_object.h"
#include "foundation/text/wide_string.h"
#include "framework/description/item_description.h"
#include "framework/services/connection_lease.h"
#include "framework/services/host_counted.h"
#include "ov/table_description.h"

namespace ov {

class CErrorContext;
class CQueryDescription;
class ISqlColumn;
class IResult;

// The name of a column that has none: "Expr1000" for the first.
CWideString FormatExprName(int32_t index);

// How much of a table to read from the database.
enum class LoadDepth { Structure, ExistenceOnly };

// Ref<CTableDescription> holds the module's count and Ref<ITableDescription> the host's: either keeps it.
class CTableDescription : public CHostCounted<CTableDescription, ITableDescription>, public CRefObject {
public:
    using ItemList = std::span<const Ref<CItemDescription>>;

    explicit CTableDescription(IConnection& connection);
    ~CTableDescription() override;

    // The module's description behind an interface; null for null, and for one that the host made.
    static const CTableDescription* pFromInterface(const ITableDescription* table);
    // The description itself when the module made it, else a copy of the host's with the same offsets and
    // indexes, so that the items of either can address a record image. Null when it contradicts itself.
    static Ref<CTableDescription> pImport(ITableDescription& table, IConnection& connection,
                                          CErrorContext* errors);

    bool bLoadByName(TextView name, LoadDepth depth, CErrorContext* errors);
    bool bBuildFromColumns(IResult& result, CErrorContext* errors = nullptr);
    // Adds the query's columns, or brings the items that are already there in line with them.
    bool bBuildFromQueryColumns(CQueryDescription& query, CErrorContext* errors);
    Ref<CTableDescription> pClone(CloneOptions options, CErrorContext* errors) const;

    // Gives the item a name no other has, and lists it as a key or a memo if it is one. Column index 0 puts
    // it first and any other last; likewise its key number among the keys. Call ComputeOffsets after the
    // last.
    void AddItem(CItemDescription& item);
    void AddKey(CItemDescription& key);
    // Puts a key last without touching its number.
    void AppendKey(CItemDescription& key) { m_keys.emplace_back(&key); }
    void ComputeOffsets();
    void SetIdentifyingKey(CItemDescription* key) { m_identifyingKey = Ref<CItemDescription>(key); }
    void SetFileName(TextView name) { m_fileName = name; }
    void SetTableName(TextView name) { m_tableName = name; }
    void SetTableType(TextView type) { m_tableType = type; }

    // These lend their items, where the host's positions give a reference.
    ItemList Items() const { return m_items; }
    ItemList Keys() const { return m_keys; }
    ItemList Memos() const { return m_memos; }
    CItemDescription* pIdentifyingKey() const;
    CItemDescription* pFindItemByNameMode(TextView name, NameMatch match = NameMatch::Whole) const;
    CItemDescription* pFindItemOrReport(TextView name, CErrorContext* errors) const;

    // Whether this table has a column for every item of the other, composite keys aside.
    bool bCheckItemsPresent(const ITableDescription& other, CErrorContext* errors) const;
    IConnection& Connection() const { return *m_connection; }

    int32_t nGetInterfaceKind() final { return kKind; }
    int32_t nGetInterfaceRevision() final { return kRevision; }
    const char16_t* pszGetFileName() const final { return m_fileName.pszGetText(); }
    const char16_t* pszGetTableName() const final { return m_tableName.pszGetText(); }
    const char16_t* pszGetAuxText1() const final { return u""; }
    const char16_t* pszGetTableType() const final { return m_tableType.pszGetText(); }
    const char16_t* pszGetAuxText3() const final { return u""; }
    const char16_t* pszGetDatabaseName() const final;
    int32_t nGetRecordSize() const final { return m_recordSize; }
    int32_t nGetFullRecordSize() const final { return m_fullRecordSize; }
    int32_t nGetItemCount() const final { return static_cast<int32_t>(m_items.size()); }
    int32_t nGetKeyCount() const final { return static_cast<int32_t>(m_keys.size()); }
    int32_t nGetMemoCount() const final { return static_cast<int32_t>(m_memos.size()); }
    IItemDescription* pGetItem(int32_t index) const final;
    IItemDescription* pGetKey(int32_t index) const final;
    IItemDescription* pGetMemoItem(int32_t index) const final;
    IItemDescription* pFindItemByName(const char16_t* name) const final;
    IItemDescription* pFindItem(const char16_t* name, NameMatch match) const final;
    IItemDescription* pGetIdentifyingKey() const final;
    Flag bHasItemsOf(const ITableDescription* other, IErrorContext* errors) const final;
    void FormatNumberedName(TextHolder* name, const char16_t* base, int32_t number) final;
    ITableDescription* pCloneTable(uint32_t options, IErrorContext* errors) const final;
    Flag bCheckInDatabase(Flag existenceOnly, IErrorContext* errors) const final;

protected:
    // Reads the table that pszGetTableName names from the database's catalogue. This form knows no catalogue,
    // and fails without an error.
    virtual bool bLoadFromDatabase(LoadDepth /*depth*/, CErrorContext* /*errors*/) { return false; }

private:
    bool bCopyHostTable(const ITableDescription& table, CErrorContext* errors);
    void GiveUniqueName(CItemDescription& item) const;
    CItemDescription* pChooseIdentifyingKey() const;

    CItemDescription& AddItemFromHostItem(const IItemDescription& source, ISqlColumn& column,
                                          Uniqueness uniqueness);
    CItemDescription& AddComputedItem(ISqlColumn& column);
    void UpdateItem(CItemDescription& item, const IItemDescription* source, ISqlColumn& column,
                    Uniqueness uniqueness);

    ConnectionLease m_connection;
    CWideString m_fileName;
    CWideString m_tableName;
    CWideString m_tableType;
    CWideString m_numberedName;  // lent to the host by FormatNumberedName
    int32_t m_recordSize = 0;
    int32_t m_fullRecordSize = 0;
    int32_t m_valueCount = 0;
    std::vector<Ref<CItemDescription>> m_items;
    std::vector<Ref<CItemDescription>> m_keys;
    std::vector<Ref<CItemDescription>> m_memos;
    mutable Ref<CItemDescription> m_identifyingKey;  // chosen when first asked for
};

}  // namespace ov
