#include "testbed/host/host_table.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/host/host_services.h"

namespace ov::testbed {
namespace {

using Items = std::vector<Ref<IItemDescription>>;

IItemDescription* pGive(const Items& items, int32_t index) {
    const auto position = static_cast<size_t>(index);
    return position < items.size() ? Ref(items[position]).Detach() : nullptr;
}

template <class Test>
IItemDescription* pGiveFirst(const Items& items, Test test) {
    const auto found = std::find_if(items.begin(), items.end(), test);
    return pGive(items, static_cast<int32_t>(found - items.begin()));
}

class HostTable final : public Counted<ITableDescription> {
public:
    HostTable(std::string_view tableName, std::string_view fileName)
        : Counted(kKind), m_tableName(Widen(tableName)), m_fileName(Widen(fileName)) {}

    void Add(const ItemDeclaration& declaration) {
        const HostItem::Place place{m_tableName, nGetItemCount(), nGetKeyCount(), m_fullSize, m_valueCount};
        const Ref<IItemDescription> item = MakeRef<HostItem>(declaration, place, ComponentsOf(declaration));
        m_items.push_back(item);
        if (item->bIsKey())
            m_keys.push_back(item);
        if (item->bIsMemo())
            m_memos.push_back(item);
        m_valueCount += item->nGetDimension();
        m_fullSize += item->nGetTotalSize();
        if (!item->bIsCompositeKey())
            m_recordSize = m_fullSize;
    }

    const char16_t* pszGetFileName() const override { return m_fileName.pszGetText(); }
    const char16_t* pszGetTableName() const override { return m_tableName.pszGetText(); }
    const char16_t* pszGetAuxText1() const override { return u""; }
    const char16_t* pszGetTableType() const override { return u""; }
    const char16_t* pszGetAuxText3() const override { return u""; }
    const char16_t* pszGetDatabaseName() const override { return u""; }
    int32_t nGetRecordSize() const override { return m_recordSize; }
    int32_t nGetFullRecordSize() const override { return m_fullSize; }
    int32_t nGetItemCount() const override { return static_cast<int32_t>(m_items.size()); }
    int32_t nGetKeyCount() const override { return static_cast<int32_t>(m_keys.size()); }
    int32_t nGetMemoCount() const override { return static_cast<int32_t>(m_memos.size()); }
    IItemDescription* pGetItem(int32_t index) const override { return pGive(m_items, index); }
    IItemDescription* pGetKey(int32_t index) const override { return pGive(m_keys, index); }
    IItemDescription* pGetMemoItem(int32_t index) const override { return pGive(m_memos, index); }
    IItemDescription* pFindItem(const char16_t* name, NameMatch) const override {
        return pFindItemByName(name);
    }
    void* pDestroy(uint32_t) override { throw std::logic_error("only the host destroys its tables"); }

    IItemDescription* pFindItemByName(const char16_t* name) const override {
        return pGiveFirst(m_items, [&](const auto& item) { return bEqualNoCase(item->pszGetName(), name); });
    }

    IItemDescription* pGetIdentifyingKey() const override {
        if (auto* key = pGiveFirst(m_keys, [](const auto& item) { return item->bIsPrimaryKey(); }))
            return key;
        if (auto* key = pGiveFirst(m_keys, [](const auto& item) { return item->bIsUniqueKey(); }))
            return key;
        return pGive(m_keys.empty() ? m_items : m_keys, 0);
    }

private:
    Items ComponentsOf(const ItemDeclaration& declaration) const {
        Items components;
        for (const std::string& name : declaration.components) {
            components.push_back(ItemNamed(*this, Widen(name.substr(name.starts_with('-'))).pszGetText()));
            if (!components.back())
                throw std::logic_error("the key " + declaration.name + " comes before its component " + name);
        }
        return components;
    }

    const CWideString m_tableName;
    const CWideString m_fileName;
    Items m_items;
    Items m_keys;
    Items m_memos;
    int32_t m_recordSize = 0;
    int32_t m_fullSize = 0;
    int32_t m_valueCount = 0;
};

}  // namespace

Ref<ITableDescription> DeclareTable(std::string_view tableName, const std::vector<ItemDeclaration>& items,
                                    std::string_view fileName) {
    const auto table = MakeRef<HostTable>(tableName, fileName.empty() ? tableName : fileName);
    for (const ItemDeclaration& item : items)
        table->Add(item);
    return table;
}

}  // namespace ov::testbed
